#include <QDir>
#include <QRegularExpression>

#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "notifications/LocalNotificationEntry.h"
#include "notifications/MokuNotificationJournal.h"
#include "notifications/MokuNotificationRow.h"
#include "voice/ConversationLanguage.h"
#include "voice/MokuVoice.h"

// The server-side chat history, the notification history of the signed-in
// account, and what sign-in and sign-out change.
namespace tavlo::voice {

namespace {

constexpr qint64 kLanguageRecencySeconds = 600;
constexpr int kLanguageMinimumLength = 12;

}  // namespace

void MokuVoice::syncHistory(bool force) {
    if (!environment_.keyAvailable() || isBusy()) return;
    if (!force && historyLoaded_) return;
    historyLoaded_ = true;
    ++historyGeneration_;
    historyHasMore_ = false;
    oldestHistoryID_.reset();
    setLoadingOlderHistory(true);
    const QDateTime cutoff = environment_.clock.now().addSecs(-kRecentWindowSeconds);
    const QPointer<MokuVoice> self(this);
    environment_.api.loadHistory(std::nullopt, kHistoryPageSize,
                                 [self, cutoff, generation = historyGeneration_](auto result) {
                                     if (self) self->historyPage(std::move(result), cutoff, generation, true);
                                 });
}

void MokuVoice::loadRecentHistoryPage(std::optional<QString> before, QDateTime cutoff, quint64 generation,
                                      bool replacing) {
    const QPointer<MokuVoice> self(this);
    environment_.api.loadHistory(before, kHistoryPageSize, [self, cutoff, generation, replacing](auto result) {
        if (self) self->historyPage(std::move(result), cutoff, generation, replacing);
    });
}

void MokuVoice::historyPage(VoiceResult<MokuChatHistoryPage> result, QDateTime cutoff, quint64 generation,
                            bool replacing) {
    if (isBusy() || historyGeneration_ != generation) return;
    const auto* page = std::get_if<MokuChatHistoryPage>(&result);
    if (!page) {
        setLoadingOlderHistory(false);
        return;
    }
    if (replacing) {
        QList<MokuChatMessage> fresh;
        for (const MokuChatMessage& message : page->messages) {
            if (!message.isNotification) fresh.append(message);
        }
        if (onboardingGreeting_) fresh.append(*onboardingGreeting_);
        setMessages(uniqueMessages(std::move(fresh)));
    } else {
        setMessages(uniqueMessages(messages_ + page->messages));
    }
    if (!page->messages.isEmpty()) oldestHistoryID_ = page->messages.first().id;
    historyHasMore_ = page->hasMore;
    if (!page->messages.isEmpty() && page->hasMore && page->messages.first().createdAt >= cutoff) {
        loadRecentHistoryPage(page->messages.first().id, cutoff, generation, false);
        return;
    }
    setLoadingOlderHistory(false);
}

void MokuVoice::loadOlderHistory() {
    if (loadingOlderHistory_) return;
    setShowingOlderHistory(true);
    if (!historyHasMore_ || !oldestHistoryID_) return;
    setLoadingOlderHistory(true);
    const quint64 generation = ++historyGeneration_;
    const QPointer<MokuVoice> self(this);
    environment_.api.loadHistory(oldestHistoryID_, kHistoryPageSize,
                                 [self, generation](VoiceResult<MokuChatHistoryPage> result) {
                                     if (!self || self->historyGeneration_ != generation) return;
                                     if (const auto* page = std::get_if<MokuChatHistoryPage>(&result)) {
                                         self->setMessages(uniqueMessages(self->messages_ + page->messages));
                                         if (!page->messages.isEmpty())
                                             self->oldestHistoryID_ = page->messages.first().id;
                                         self->historyHasMore_ = page->hasMore;
                                     }
                                     self->setLoadingOlderHistory(false);
                                 });
}

bool MokuVoice::canLoadOlderHistory() const {
    if (historyHasMore_) return true;
    if (showingOlderHistory_) return false;
    const QDateTime cutoff = environment_.clock.now().addSecs(-kRecentWindowSeconds);
    return std::any_of(messages_.cbegin(), messages_.cend(), [&](const MokuChatMessage& message) {
        return !message.isNotification && message.createdAt < cutoff;
    });
}

void MokuVoice::showRecentHistory() {
    setShowingOlderHistory(false);
}

QString MokuVoice::conversationLanguage() const {
    for (auto message = messages_.crbegin(); message != messages_.crend(); ++message) {
        if (message->isUser || message->isNotification || message->text.size() < kLanguageMinimumLength) continue;
        return dominantLanguage(message->text).value_or(core::ZiboLanguage::code());
    }
    return core::ZiboLanguage::code();
}

std::optional<QString> MokuVoice::recentConversationLanguage() const {
    for (auto message = messages_.crbegin(); message != messages_.crend(); ++message) {
        if (message->isUser || message->isNotification) continue;
        if (message->createdAt.secsTo(environment_.clock.now()) < kLanguageRecencySeconds)
            return conversationLanguage();
        return std::nullopt;
    }
    return std::nullopt;
}

MokuChatMessage MokuVoice::notificationMessage(const QString& id, const QString& text, const QDateTime& date) const {
    MokuChatMessage message;
    message.id = id;
    message.text = text;
    message.createdAt = date;
    message.isNotification = true;
    return message;
}

void MokuVoice::updateNotificationHistoryError() {
    QStringList lines;
    if (notificationJournal_ && notificationJournal_->saveFailed())
        lines << core::localized("Bildirim geçmişi bu bilgisayara kaydedilemedi.");
    if (notificationJournal_ && notificationJournal_->unreadableHistory()) {
        lines << core::localized("Önceki bildirim geçmişi okunamadı. Hasarlı kopyası şurada saklanıyor: %1")
                     .arg(*notificationJournal_->unreadableHistory());
    }
    const std::optional<QString> error =
        lines.isEmpty() ? std::nullopt : std::optional<QString>(lines.join(QLatin1Char('\n')));
    if (error == notificationHistoryError_) return;
    notificationHistoryError_ = error;
    emit notificationHistoryErrorChanged();
}

void MokuVoice::publishLocal(const QString& text, const QString& id) {
    if (notificationJournal_) {
        if (const auto entry = notificationJournal_->receiveLocal(id, text))
            append(notificationMessage(entry->id, entry->text, entry->date));
    } else {
        append(notificationMessage(id, text, environment_.clock.now()));
    }
    updateNotificationHistoryError();
}

void MokuVoice::recordNotifications(const QList<notifications::MokuNotificationRow>& rows) {
    if (!notificationJournal_) return;
    for (const auto& entry : notificationJournal_->update(rows, environment_.clock.now()))
        append(notificationMessage(entry.id, entry.text, entry.date));
    updateNotificationHistoryError();
}

void MokuVoice::recordContentNotifications(const QList<notifications::LocalNotificationEntry>& entries) {
    if (!notificationJournal_) return;
    QList<notifications::LocalNotificationEntry> ordered = entries;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.receivedAt < b.receivedAt; });
    for (const auto& captured : ordered) {
        if (const auto entry = notificationJournal_->receive(captured)) {
            // An updated notification keeps one message in the history: its latest.
            notificationMessages_.removeIf([&](const MokuChatMessage& message) { return message.id == entry->id; });
            append(notificationMessage(entry->id, entry->text, entry->date));
        }
    }
    updateNotificationHistoryError();
}

void MokuVoice::synchronizeNotificationSources() {
    if (notificationAccount_) environment_.neighbours.synchronizeNotificationSelection();
}

void MokuVoice::resetAccountStoresSoon() {
    environment_.scheduler.nextTurn(this, [this] { environment_.neighbours.resetAccountStores(); });
}

void MokuVoice::accountDidSignIn(const std::optional<QString>& key) {
    if (key != notificationAccount_) {
        // An answer still on its way belongs to the previous account's chat.
        cancel();
        environment_.neighbours.resetAgendaCreation();
        resetAccountStoresSoon();
        setMessages({});
        onboardingGreeting_.reset();
        setShowingOlderHistory(false);
        setLoadingOlderHistory(false);
        historyHasMore_ = false;
        oldestHistoryID_.reset();
        notificationAccount_ = key;
        notificationJournal_.reset();
        QList<MokuChatMessage> stored;
        if (key) {
            notificationJournal_ = std::make_unique<notifications::MokuNotificationJournal>(
                *key, environment_.notificationDirectory, environment_.clock, environment_.scheduler);
            connect(notificationJournal_.get(), &notifications::MokuNotificationJournal::saved, this,
                    &MokuVoice::updateNotificationHistoryError);
            for (const auto& entry : notificationJournal_->snapshot().entries)
                stored.append(notificationMessage(entry.id, entry.text, entry.date));
        }
        setNotificationMessages(std::move(stored));
        updateNotificationHistoryError();
    }
    historyLoaded_ = false;
    syncHistory(true);
}

void MokuVoice::accountDidSignOut() {
    environment_.assistant.reset();
    environment_.neighbours.resetAgendaCreation();
    resetAccountStoresSoon();
    environment_.neighbours.closePocketWindow();
    environment_.neighbours.resetMorningSummary();
    environment_.neighbours.resetNotificationCapture();
    environment_.neighbours.resetNotificationInbox();
    cancel();
    ++historyGeneration_;
    setMessages({});
    setDraft(QString());
    historyLoaded_ = false;
    onboardingGreeting_.reset();
    setShowingOlderHistory(false);
    setLoadingOlderHistory(false);
    historyHasMore_ = false;
    oldestHistoryID_.reset();
    notificationJournal_.reset();
    notificationAccount_.reset();
    updateNotificationHistoryError();
    setNotificationMessages({});
}

void MokuVoice::welcomeAfterSetup(const QString& name) {
    if (onboardingGreeting_) return;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QString firstWord = name.split(spaces, Qt::SkipEmptyParts).value(0);
    const QString text =
        firstWord.isEmpty()
            ? core::localized(
                  "Merhaba! Ben Zibo, bilgisayarındaki sevimli dostun. Tanıştığımıza sevindim! Bugün birlikte ne "
                  "yapalım?")
            : core::localized(
                  "Merhaba, %1! Ben Zibo, bilgisayarındaki sevimli dostun. Tanıştığımıza sevindim! Bugün "
                  "birlikte ne yapalım?")
                  .arg(firstWord);
    onboardingGreeting_ = newMessage(text, false, false);
    append(*onboardingGreeting_);
}

void MokuVoice::recordLive(const QString& text, bool isUser) {
    append(newMessage(text, isUser, false));
}

}  // namespace tavlo::voice

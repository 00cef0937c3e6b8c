#include "voice/MokuVoice.h"

#include <QDir>
#include <QSet>
#include <algorithm>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/Published.h"
#include "notifications/MokuNotificationJournal.h"
#include "platform/EscapeKey.h"
#include "platform/SleepAndLock.h"
#include "voice/VoicePreferences.h"

namespace tavlo::voice {

MokuVoice::MokuVoice(MokuVoiceEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)), silenceSince_(environment_.clock.now()) {
    // Connections to `this` end with the hub, which is what holding it weakly asks for.
    connect(&environment_.sleepAndLock, &platform::SleepAndLock::screenLocked, this, &MokuVoice::cancel);
    connect(&environment_.sleepAndLock, &platform::SleepAndLock::willSleep, this, &MokuVoice::cancel);
    connect(&environment_.escapeKey, &platform::EscapeKey::pressed, this, [this] {
        if (sessionActive_) cancel();
    });
    environment_.escapeKey.start();
}

MokuVoice::~MokuVoice() {
    limitTimer_.cancel();
    meterTimer_.cancel();
    if (recorder_) recorder_->stop();
    if (recordingFolder_) QDir(*recordingFolder_).removeRecursively();
}

bool MokuVoice::enabled(const core::Preferences& preferences) {
    return voicePreferences::enabled.read(preferences);
}

bool MokuVoice::isBusy() const {
    return phase_ == Phase::permission || phase_ == Phase::listening || phase_ == Phase::transcribing ||
           phase_ == Phase::thinking;
}

void MokuVoice::cancel() {
    environment_.assistant.cancel();
    setSessionActive(false);
    setComposerRecording(false);
    ++generation_;
    held_ = false;
    isVoiceRequest_ = false;
    environment_.api.cancel();
    cleanup();
    setLoadingOlderHistory(false);
    if (awaitingReply_) append(newMessage(core::localized("Yanıt beklemeyi durdurdum."), false, false));
    awaitingReply_ = false;
    currentAction_.reset();
    setPhase(Phase::idle);
    setMessage(std::nullopt);
    setTranscript(QString());
}

void MokuVoice::dismissReplyBubble() {
    if (isBusy()) return;
    setMessage(std::nullopt);
    setTranscript(QString());
    setPhase(Phase::idle);
}

QList<MokuChatMessage> MokuVoice::visibleMessages() const {
    const QDateTime cutoff = environment_.clock.now().addSecs(-kRecentWindowSeconds);
    QList<MokuChatMessage> visible;
    for (const MokuChatMessage& message : messages_) {
        if (message.isNotification) continue;
        if (showingOlderHistory_ || message.createdAt >= cutoff) visible.append(message);
    }
    return visible;
}

void MokuVoice::append(MokuChatMessage message) {
    if (message.isNotification) {
        QList<MokuChatMessage> list = uniqueMessages(notificationMessages_ + QList{std::move(message)});
        if (list.size() > kMaxNotificationMessages) list.remove(0, list.size() - kMaxNotificationMessages);
        setNotificationMessages(std::move(list));
        return;
    }
    messages_.append(std::move(message));
    if (messages_.size() > kMaxMessages) messages_.remove(0, messages_.size() - kMaxMessages);
    emit messagesChanged();
}

QList<MokuChatMessage> MokuVoice::uniqueMessages(QList<MokuChatMessage> list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const MokuChatMessage& a, const MokuChatMessage& b) { return a.createdAt < b.createdAt; });
    QSet<QString> seen;
    QList<MokuChatMessage> unique;
    for (MokuChatMessage& message : list) {
        if (seen.contains(message.id)) continue;
        seen.insert(message.id);
        unique.append(std::move(message));
    }
    return unique;
}

MokuChatMessage MokuVoice::newMessage(const QString& text, bool isUser, bool includeInContext) const {
    MokuChatMessage message;
    message.text = text;
    message.isUser = isUser;
    message.includeInContext = includeInContext;
    message.createdAt = environment_.clock.now();
    return message;
}

void MokuVoice::setDraft(const QString& draft) {
    core::publish(*this, draft_, draft, &MokuVoice::draftChanged);
}

void MokuVoice::setPhase(Phase phase) {
    core::publish(*this, phase_, phase, &MokuVoice::phaseChanged);
}

void MokuVoice::setMessage(std::optional<QString> message) {
    core::publish(*this, message_, std::move(message), &MokuVoice::messageChanged);
}

void MokuVoice::setTranscript(const QString& transcript) {
    core::publish(*this, transcript_, transcript, &MokuVoice::transcriptChanged);
}

void MokuVoice::setSessionActive(bool active) {
    core::publish(*this, sessionActive_, active, &MokuVoice::sessionActiveChanged);
}

void MokuVoice::setComposerRecording(bool recording) {
    core::publish(*this, composerRecording_, recording, &MokuVoice::recordingChanged);
}

void MokuVoice::setLevels(double level, double seconds) {
    if (inputLevel_ == level && recordingSeconds_ == seconds) return;
    inputLevel_ = level;
    recordingSeconds_ = seconds;
    emit recordingChanged();
}

void MokuVoice::setLoadingOlderHistory(bool loading) {
    core::publish(*this, loadingOlderHistory_, loading, &MokuVoice::historyStateChanged);
}

void MokuVoice::setShowingOlderHistory(bool showing) {
    core::publish(*this, showingOlderHistory_, showing, &MokuVoice::historyStateChanged);
}

void MokuVoice::setMessages(QList<MokuChatMessage> messages) {
    core::publish(*this, messages_, std::move(messages), &MokuVoice::messagesChanged);
}

void MokuVoice::setNotificationMessages(QList<MokuChatMessage> messages) {
    core::publish(*this, notificationMessages_, std::move(messages), &MokuVoice::notificationMessagesChanged);
}

}  // namespace tavlo::voice

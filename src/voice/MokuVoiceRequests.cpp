#include <QJsonArray>
#include <QRegularExpression>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/Text.h"
#include "server/MokuVoiceError.h"
#include "voice/MokuVoice.h"

// Typed requests, where a request is answered, and how replies are shown.
namespace tavlo::voice {

namespace {

constexpr std::chrono::seconds kBubbleLifetime{12};
constexpr double kHourSeconds = 3600;

const QStringList& roamPhrases() {
    static const QStringList phrases{"gezin", "zibo gezin", "biraz gez", "zibo biraz gezin", "tur at", "biraz gezin"};
    return phrases;
}

QString trimmedOfSpaceAndPunctuation(const QString& text) {
    const auto strip = [](QChar c) { return c.isSpace() || c.isPunct(); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && strip(text.at(start))) ++start;
    while (end > start && strip(text.at(end - 1))) --end;
    return text.mid(start, end - start);
}

}  // namespace

bool MokuVoice::submitText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (isBusy() || trimmed.isEmpty() || core::graphemeCount(trimmed) > kMaxRequestGraphemes) return false;
    cancel();
    setTranscript(trimmed);
    append(newMessage(trimmed, true, true));
    if (!environment_.keyAvailable()) {
        show(server::MokuVoiceError::missingKey().errorDescription());
        return true;
    }
    QList<double> kept = recentRequestTimes();
    if (kept.size() >= kRequestsPerHour) {
        show(core::localized("Bu saat için 30 konuşma isteği sınırına ulaştın."));
        return true;
    }
    storeRequestTime(std::move(kept));
    answer(trimmed);
    return true;
}

QList<double> MokuVoice::recentRequestTimes() const {
    const double now = double(environment_.clock.now().toMSecsSinceEpoch()) / 1000.0;
    const QJsonArray times = requestTimes.read(environment_.preferences);
    QList<double> kept;
    for (const QJsonValue& time : times) {
        // A list with anything but numbers counts as empty.
        if (!time.isDouble()) return {};
        if (now - time.toDouble() < kHourSeconds) kept.append(time.toDouble());
    }
    return kept;
}

void MokuVoice::storeRequestTime(QList<double> kept) {
    kept.append(double(environment_.clock.now().toMSecsSinceEpoch()) / 1000.0);
    QJsonArray times;
    for (double time : kept) times.append(time);
    requestTimes.write(environment_.preferences, times);
}

void MokuVoice::answer(const QString& text) {
    setPhase(Phase::thinking);
    setMessage(core::localized("Bir düşüneyim…"));
    awaitingReply_ = true;
    const quint64 generation = generation_;
    const QPointer<MokuVoice> self(this);

    if (environment_.neighbours.handleAgendaConfirmation(text, [self, generation](QString reply) {
            if (self && self->generation_ == generation) self->show(reply);
        })) {
        return;
    }

    if (const std::optional<MokuVoiceCommand> command = localCommand(text)) {
        // Without a handler the request would wait for ever; say so instead.
        if (!perform_) {
            show(core::localized("Yerel araçlar hazır değil."));
            return;
        }
        // A local reply is shown whenever it comes, even after a newer request.
        perform_(*command, [self](QString reply) {
            if (self) self->show(reply);
        });
        return;
    }

    if (const std::optional<QString> note = noteContent(text)) {
        environment_.scheduler.nextTurn(this, [this, generation, note = *note] {
            if (generation_ != generation) return;
            show(
                environment_.neighbours.appendMeetingNote(note)
                    ? core::localized("Toplantı notlarına ekledim.")
                    : core::localized("Notlar toplantının içinde tutuluyor. Zibo Meet’ten bir kayıt başlatabilirsin."));
        });
        return;
    }

    environment_.assistant.run(text, isVoiceRequest_ || sessionActive_, perform_, [self, generation](QString reply) {
        if (!self || self->generation_ != generation) return;
        self->currentAction_ = MokuVoiceCommand::Action::reply;
        self->show(reply);
        if (self->isVoiceRequest_ && !self->sessionActive_) self->environment_.assistant.speak(reply, nullptr);
    });
}

std::optional<MokuVoiceCommand> MokuVoice::localCommand(const QString& text) {
    if (!roamPhrases().contains(trimmedOfSpaceAndPunctuation(core::turkishLower(text)))) return std::nullopt;
    return MokuVoiceCommand{
        MokuVoiceCommand::Action::roaming, QString(), QStringLiteral("once"), 0, true, std::nullopt, std::nullopt};
}

std::optional<QString> MokuVoice::noteContent(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?:(?:hey\s+)?zibo[,.!]?\s*)?(?:(?:bunu|şunu|sunu)\s+)?(?:not\s+(?:al|et|düş)|)"
                       R"(take\s+(?:a\s+)?note(?:\s+that)?|note\s+(?:that|down))\s*[:,-]?\s*([^\s:,-].*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QString note = match.captured(1).trimmed();
    if (note.isEmpty()) return std::nullopt;
    return note;
}

void MokuVoice::show(const QString& text) {
    const QString shown = text.size() > kMaxReplyCharacters ? core::graphemePrefix(text, kMaxReplyCharacters) : text;
    setComposerRecording(false);
    setPhase(Phase::reply);
    setMessage(shown);
    MokuChatMessage reply = newMessage(shown, false, currentAction_ == MokuVoiceCommand::Action::reply);
    reply.action = currentAction_;
    append(std::move(reply));
    awaitingReply_ = false;
    currentAction_.reset();
    if (sessionActive_) {
        const quint64 generation = generation_;
        const QPointer<MokuVoice> self(this);
        environment_.assistant.speak(shown, [self, generation] {
            if (self && self->generation_ == generation && self->sessionActive_) self->listenAgain();
        });
    }
    environment_.scheduler.singleShot(kBubbleLifetime, this, [this, shown] {
        if (message_ == shown && phase_ == Phase::reply) dismissReplyBubble();
    });
}

void MokuVoice::showLocalAction(const QString& text) {
    if (!isBusy()) {
        currentAction_.reset();
        show(text);
        return;
    }
    append(newMessage(text, false, false));
}

}  // namespace tavlo::voice

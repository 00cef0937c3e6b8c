#pragma once

#include <QList>
#include <QStringList>
#include <mutex>
#include <stdexcept>

#include "voice/live/AnswerPlayer.h"
#include "voice/live/LiveAudio.h"
#include "voice/live/LiveNeighbours.h"
#include "voice/live/LiveSocket.h"

namespace tavlo::test {

// The chat, the assistant and the desktop as the conversation sees them.
class FakeLiveNeighbours : public voice::live::LiveNeighbours {
public:
    void recordLive(const QString& text, bool isUser) override { lines.append({text, isUser}); }
    std::optional<QString> recentConversationLanguage() const override { return recentLanguage; }
    QString applicationLanguage() const override { return appLanguage; }
    std::optional<QString> dominantLanguage(const QString& text) const override {
        // Enough for the tests: English when it has an English word.
        if (text.contains(QStringLiteral("the "))) return QStringLiteral("en");
        if (text.contains(QStringLiteral("bir "))) return QStringLiteral("tr");
        return std::nullopt;
    }
    void cancelAssistant() override { ++assistantCancels; }
    std::optional<QString> frontApplicationName() const override { return frontApp; }
    QString timeZone() const override { return QStringLiteral("Europe/Istanbul"); }

    QList<std::pair<QString, bool>> lines;
    std::optional<QString> recentLanguage;
    QString appLanguage = QStringLiteral("tr");
    std::optional<QString> frontApp = QStringLiteral("Notlar");
    int assistantCancels = 0;
};

// A player whose buffers are heard only when the test says so.
class FakeAnswerPlayer : public voice::live::AnswerPlayer {
public:
    void schedule(QVector<float> samples, std::function<void()> heard) override {
        const std::lock_guard guard(lock);
        queued.append({std::move(samples), std::move(heard)});
    }
    void stop() override {
        const std::lock_guard guard(lock);
        queued.clear();
        ++stops;
    }
    // Plays the oldest queued buffer to its end.
    bool finishOne() {
        std::function<void()> heard;
        {
            const std::lock_guard guard(lock);
            if (queued.isEmpty()) return false;
            heard = queued.takeFirst().second;
        }
        heard();
        return true;
    }
    QList<int> queuedFrames() const {
        const std::lock_guard guard(lock);
        QList<int> frames;
        for (const auto& buffer : queued) frames.append(int(buffer.first.size()));
        return frames;
    }

    mutable std::mutex lock;
    QList<std::pair<QVector<float>, std::function<void()>>> queued;
    int stops = 0;
};

// A microphone the test speaks into and a speaker it plays out by hand.
class FakeLiveAudio : public voice::live::LiveAudio {
public:
    QString inputDeviceName() const override { return device; }
    Started start(bool voiceProcessing, Tap newTap) override {
        attempts.append(voiceProcessing);
        if (voiceProcessing ? failVoiceProcessing : failPlain) throw std::runtime_error("audio unavailable");
        tap = std::move(newTap);
        player = std::make_shared<FakeAnswerPlayer>();
        return {player, 48000, 1};
    }
    void stop() override {
        tap = {};
        ++stops;
    }
    void speak(const QByteArray& pcm16, float level = 0.5f) {
        if (tap) tap(pcm16, level);
    }

    QString device = QStringLiteral("Dahili Mikrofon");
    bool failVoiceProcessing = false;
    bool failPlain = false;
    QList<bool> attempts;
    Tap tap;
    std::shared_ptr<FakeAnswerPlayer> player;
    int stops = 0;
};

// The socket as the wire sees it.
class FakeLiveSocket : public voice::live::LiveSocket {
public:
    void sendText(const QByteArray& utf8) override {
        const std::lock_guard guard(lock);
        sent.append(utf8);
    }
    void close() override { ++closes; }
    QList<QByteArray> messages() const {
        const std::lock_guard guard(lock);
        return sent;
    }

    mutable std::mutex lock;
    QList<QByteArray> sent;
    int closes = 0;
};

}  // namespace tavlo::test

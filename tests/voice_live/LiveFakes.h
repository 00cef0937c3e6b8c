#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "core/OneShot.h"
#include "voice/live/AnswerPlayer.h"
#include "voice/live/LiveAudio.h"
#include "voice/live/LiveError.h"
#include "voice/live/LiveNeighbours.h"
#include "voice/live/LiveSocket.h"
#include "voice/live/LiveTools.h"

namespace tavlo::test {

// The chat, the assistant and the desktop as the conversation sees them.
class FakeLiveNeighbours : public voice::live::LiveNeighbours {
public:
    void recordLive(const QString& text, bool isUser) override { lines.append({text, isUser}); }
    std::optional<QString> recentConversationLanguage() const override { return recentLanguage; }
    QString applicationLanguage() const override { return appLanguage; }
    std::optional<QString> plainLanguage(const QString& text) const override {
        if (languageGuess) return languageGuess(text);
        // Enough for the tests: English when it has an English word.
        if (text.contains(QStringLiteral("the "))) return QStringLiteral("en");
        if (text.contains(QStringLiteral("bir "))) return QStringLiteral("tr");
        return std::nullopt;
    }
    void cancelAssistant() override {
        ++assistantCancels;
        if (onCancel) onCancel();
    }
    QString timeZone() const override { return QStringLiteral("Europe/Istanbul"); }

    QList<std::pair<QString, bool>> lines;
    std::optional<QString> recentLanguage;
    QString appLanguage = QStringLiteral("tr");
    // The guess the shell serves, for the tests that hear real answers; the rule above without it.
    std::function<std::optional<QString>(const QString&)> languageGuess;
    int assistantCancels = 0;
    // What the assistant does when cancelled (a delegated run reports it).
    std::function<void()> onCancel;
};

// The assistant's tools, the local command handler, memories, the meeting
// and the glow, answering as the test sets them and recording every call.
class FakeLiveTools : public voice::live::LiveTools {
public:
    bool screenEnabled() const override { return screenOn; }
    QCoro::Task<bool> approved(QString title, QString detail, core::CancellationToken cancellation) override {
        approvals.append({title, detail});
        if (!holdApprovals) co_return approve;
        // Held until the test decides, or the asker withdraws the question.
        pendingApproval.emplace();
        auto waiting = *pendingApproval;
        const QMetaObject::Connection onCancel =
            cancellation.onCancelled(nullptr, [waiting] { waiting.resolve(false); });
        const bool answer = co_await waiting;
        QObject::disconnect(onCancel);
        co_return answer;
    }
    QCoro::Task<Picture> capture() override {
        ++captures;
        if (captureFailure) throw voice::live::LiveToolFailure(*captureFailure);
        if (holdCaptures) {
            pendingCapture.emplace();
            auto waiting = *pendingCapture;
            co_await waiting;
        }
        co_return Picture(picture);
    }
    bool frontIsPrivate() const override { return privateFront; }
    QCoro::Task<QString> readUI(int limit) override {
        calls.append(QStringLiteral("readUI %1").arg(limit));
        co_return QStringLiteral("1 button Tamam");
    }
    QCoro::Task<QString> uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                  core::CancellationToken) override {
        calls.append(QStringLiteral("uiAction %1 %2 %3 %4 %5").arg(id).arg(action, text).arg(submit).arg(name));
        // A copy: QCoro moves what co_return names.
        co_return QString(uiActionReply);
    }
    QCoro::Task<QString> pressKeys(QString keys, core::CancellationToken) override {
        calls.append(QStringLiteral("pressKeys ") + keys);
        co_return QStringLiteral("Pressed ") + keys;
    }
    QCoro::Task<QString> scroll(bool down, int pages) override {
        calls.append(QStringLiteral("scroll %1 %2").arg(down ? "down" : "up").arg(pages));
        co_return QStringLiteral("Scrolled");
    }
    QCoro::Task<QString> searchMail(QString query) override {
        calls.append(QStringLiteral("searchMail ") + query);
        co_return QStringLiteral("2 mails");
    }
    std::optional<QString> namedFolder(const QString& word) const override {
        if (word == QStringLiteral("downloads")) return QStringLiteral("/home/ada/İndirilenler");
        return std::nullopt;
    }
    QCoro::Task<bool> openFolder(QString path) override {
        calls.append(QStringLiteral("openFolder ") + path);
        co_return openSucceeds;
    }
    std::optional<Browser> chooseBrowser(const std::optional<QString>& name) override {
        calls.append(QStringLiteral("chooseBrowser ") + name.value_or(QStringLiteral("-")));
        return browser;
    }
    QCoro::Task<bool> openUrl(QUrl url, std::optional<Browser> chosen) override {
        calls.append(QStringLiteral("openUrl ") + url.toString() + u' ' +
                     (chosen ? chosen->desktopFilePath : QStringLiteral("default")));
        co_return openSucceeds;
    }
    void runAssistant(QString message, std::function<void()> cancelled,
                      std::function<void(QString)> completion) override {
        runs.append({message, std::move(cancelled), std::move(completion)});
    }
    bool performLocalCommand(const QJsonObject& command, std::function<void(QString)> reply) override {
        commands.append(command);
        if (!handlerInstalled) return false;
        // The drawer's parser refuses what the hub's parser refuses.
        const QString action = command.value(u"action").toString();
        const int minutes = command.value(u"minutes").toInt();
        if (action == u"timer" && (minutes < 1 || minutes > 180)) return false;
        if (action == u"open" && command.value(u"target").toString().trimmed().isEmpty()) return false;
        if (holdCommands) {
            heldReplies.append(std::move(reply));
            return true;
        }
        reply(QStringLiteral("done: ") + action);
        return true;
    }
    QCoro::Task<bool> remember(QString text) override {
        calls.append(QStringLiteral("remember ") + text);
        co_return memorySaves;
    }
    std::optional<QString> memoryError() const override { return memoryFailure; }
    bool appendMeetingNote(const QString& text) override {
        calls.append(QStringLiteral("note ") + text);
        return meetingRunning;
    }
    QStringList installedApplications() const override { return installed; }
    void beginConversationGlow() override { ++glows; }
    void endScreenGlow() override { ++glowEnds; }

    struct Run {
        QString message;
        std::function<void()> cancelled;
        std::function<void(QString)> completion;
    };

    bool screenOn = false;
    bool approve = true;
    bool holdApprovals = false;
    std::optional<core::OneShot<bool>> pendingApproval;
    QList<std::pair<QString, QString>> approvals;
    Picture picture{QStringLiteral("Notlar · Ekran"), QStringLiteral("image/jpeg"), QStringLiteral("QUFB")};
    std::optional<QString> captureFailure;
    bool holdCaptures = false;
    std::optional<core::OneShot<bool>> pendingCapture;
    int captures = 0;
    bool privateFront = false;
    QString uiActionReply = QStringLiteral("Typed into the field");
    bool openSucceeds = true;
    std::optional<Browser> browser;
    QList<Run> runs;
    bool handlerInstalled = true;
    bool holdCommands = false;
    QList<std::function<void(QString)>> heldReplies;
    QList<QJsonObject> commands;
    bool memorySaves = true;
    std::optional<QString> memoryFailure;
    bool meetingRunning = false;
    QStringList installed;
    QStringList calls;
    int glows = 0;
    int glowEnds = 0;
};

// A player whose buffers are heard only when the test says so.
class FakeAnswerPlayer : public voice::live::AnswerPlayer {
public:
    void schedule(QVector<float> samples, std::function<void()> heard) override {
        const std::lock_guard guard(lock);
        queued.append({std::move(samples), std::move(heard)});
        ++scheduled;
    }
    void stop() override {
        {
            const std::lock_guard guard(lock);
            queued.clear();
            ++stops;
        }
        if (onStop) onStop();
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
    int scheduled = 0;  // buffers ever given, heard or stopped
    int stops = 0;
    // Runs on the stopping thread after each stop; set before the answer plays.
    std::function<void()> onStop;
};

// A microphone the test speaks into and a speaker it plays out by hand.
class FakeLiveAudio : public voice::live::LiveAudio {
public:
    QString inputDeviceName() const override { return device; }
    Started start(bool voiceProcessing, Tap newTap) override {
        attempts.append(voiceProcessing);
        if (missingPart) throw voice::live::LiveError(*missingPart);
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
    std::optional<QString> missingPart;  // the text of a part of the program that cannot be loaded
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

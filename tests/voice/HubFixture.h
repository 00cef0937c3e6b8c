#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

#include "platform/memory/MemoryEscapeKey.h"
#include "platform/memory/MemorySleepAndLock.h"
#include "server/ServerFixture.h"
#include "voice/MokuVoice.h"

namespace tavlo::test {

// The assistant session: records runs and speech, answers when the test says.
class FakeAssistant : public voice::ConversationAssistant {
public:
    struct Run {
        QString text;
        bool voice = false;
        bool hasPerform = false;
        std::function<void(QString)> completion;
    };

    void cancel() override { ++cancels; }
    void reset() override { ++resets; }
    void run(const QString& text, bool voice, voice::PerformCommand perform,
             std::function<void(QString)> completion) override {
        runs.append(Run{text, voice, bool(perform), std::move(completion)});
    }
    void speak(const QString& text, std::function<void()> completion) override {
        spoken.append(text);
        speechEnd = std::move(completion);
    }

    int cancels = 0;
    int resets = 0;
    QList<Run> runs;
    QStringList spoken;
    std::function<void()> speechEnd;
};

// The hub's neighbours: a log of calls, an agenda draft that takes the texts
// in `agendaWords`, a meeting that is recording or not.
class FakeNeighbours : public voice::ConversationNeighbours {
public:
    bool handleAgendaConfirmation(const QString& text, std::function<void(QString)> completion) override {
        if (!agendaWords.contains(text)) return false;
        calls.append("agenda:" + text);
        agendaCompletion = std::move(completion);
        return true;
    }
    void resetAgendaCreation() override { calls.append("resetAgenda"); }
    bool meetingActive() const override { return meetingRecording; }
    bool appendMeetingNote(const QString& text) override {
        calls.append("note:" + text);
        return meetingRecording;
    }
    void resetAccountStores() override { calls.append("resetStores"); }
    void closePocketWindow() override { calls.append("closePocket"); }
    void resetMorningSummary() override { calls.append("resetSummary"); }
    void resetNotificationCapture() override { calls.append("resetCapture"); }
    void resetNotificationInbox() override { calls.append("resetInbox"); }
    void synchronizeNotificationSelection() override { calls.append("syncSources"); }
    bool onboardingComplete() const override { return onboarded; }

    QStringList agendaWords;
    std::function<void(QString)> agendaCompletion;
    bool meetingRecording = false;
    bool onboarded = true;
    QStringList calls;
};

// A recorder on the fake clock: its time is the clock's time since it
// started, its average level at a time comes from `level` (read at each
// reading, so a test may change it), and stopping writes `content` into its
// file, or removes the file when there is none.
class FakeRecorder : public voice::SpeechRecorder {
public:
    FakeRecorder(const QString& path, const core::FakeClock& clock, const std::function<float(double)>& level,
                 std::optional<QByteArray> content)
        : path(path), clock_(clock), level_(level), content_(std::move(content)) {}

    bool start() override {
        startedAt_ = clock_.uptime();
        QFile file(path);
        return file.open(QIODevice::WriteOnly);
    }
    double currentTime() const override {
        return stoppedAt_ ? *stoppedAt_ : double((clock_.uptime() - startedAt_).count()) / 1000.0;
    }
    voice::SpeechMeter takeMeter() override {
        const float average = level_(currentTime());
        return {average, average + 3.0f};
    }
    void stop() override {
        if (stoppedAt_) return;
        stoppedAt_ = currentTime();
        QFile file(path);
        if (!content_) {
            file.remove();
        } else if (file.open(QIODevice::WriteOnly)) {
            file.write(*content_);
        }
    }
    void breakOff() { emit encodeErrorOccurred(); }

    QString path;

private:
    const core::FakeClock& clock_;
    const std::function<float(double)>& level_;
    std::optional<QByteArray> content_;
    std::chrono::milliseconds startedAt_{0};
    std::optional<double> stoppedAt_;
};

class FakeRecorders : public voice::SpeechRecorders {
public:
    explicit FakeRecorders(const core::FakeClock& clock) : clock_(clock) {}
    std::unique_ptr<voice::SpeechRecorder> make(const QString& path) override {
        if (failing) return nullptr;
        auto recorder = std::make_unique<FakeRecorder>(path, clock_, level, content);
        last = recorder.get();
        paths.append(path);
        return recorder;
    }

    // Speech at -20 dB throughout, unless a test says otherwise.
    std::function<float(double)> level = [](double) { return -20.0f; };
    std::optional<QByteArray> content = QByteArray("m4a-audio");
    bool failing = false;
    FakeRecorder* last = nullptr;
    QStringList paths;

private:
    const core::FakeClock& clock_;
};

// A hub on fakes, with the loopback server as the maker's server.
class HubTest : public ServerTest {
protected:
    HubTest() {
        QDir().mkpath(temporary.filePath("tmp"));
        hub = std::make_unique<voice::MokuVoice>(voice::MokuVoiceEnvironment{
            clock, clock, *preferences, api, [this] { return signedIn; }, assistant, neighbours, sleepAndLock,
            escapeKey, recorders, temporary.filePath("notification-history"), temporary.filePath("tmp")});
    }
    ~HubTest() override { hub.reset(); }

    QStringList texts() const {
        QStringList list;
        for (const auto& message : hub->messages()) list.append(message.text);
        return list;
    }
    QStringList notificationIds() const {
        QStringList list;
        for (const auto& message : hub->notificationMessages()) list.append(message.id);
        return list;
    }
    QList<double> storedTimes() const {
        QList<double> times;
        for (const QJsonValue& time :
             preferences->json(voice::MokuVoice::requestTimes.name).value_or(QJsonValue()).toArray())
            times.append(time.toDouble());
        return times;
    }
    double nowSeconds() const { return double(clock.now().toMSecsSinceEpoch()) / 1000.0; }
    void storeTimes(const QList<double>& times) {
        QJsonArray array;
        for (double time : times) array.append(time);
        preferences->set(voice::MokuVoice::requestTimes.name, array);
    }
    // Leaves tmp/ holding no recording folder.
    QStringList recordingFolders() const {
        return QDir(temporary.filePath("tmp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

    static QJsonObject serverMessage(const QString& id, const QString& text, const QDateTime& at, bool user = false) {
        return QJsonObject{{"id", id},
                           {"role", user ? "user" : "assistant"},
                           {"content", text},
                           {"createdAt", at.toString(Qt::ISODateWithMs)}};
    }

    QTemporaryDir temporary;
    bool signedIn = true;
    voice::MokuVoiceAPI api{voice::MokuVoiceAPI::Environment{clock, clock, origin(),
                                                             [this]() -> std::optional<QString> {
                                                                 if (!signedIn) return std::nullopt;
                                                                 return QStringLiteral("tok");
                                                             },
                                                             [] {}}};
    FakeAssistant assistant;
    FakeNeighbours neighbours;
    platform::MemorySleepAndLock sleepAndLock;
    platform::MemoryEscapeKey escapeKey;
    FakeRecorders recorders{clock};
    std::unique_ptr<voice::MokuVoice> hub;
};

}  // namespace tavlo::test

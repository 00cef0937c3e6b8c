#pragma once

#include <gtest/gtest.h>

#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <mutex>
#include <vector>

#include "core/Clock.h"
#include "core/NotificationBus.h"
#include "meetings/MeetingActivity.h"
#include "meetings/MeetingError.h"
#include "meetings/MicrophoneRecorder.h"
#include "meetings/MokuMeeting.h"
#include "platform/memory/MemoryApplicationAudio.h"
#include "platform/memory/MemoryFileSync.h"
#include "platform/memory/MemoryShareableContent.h"
#include "platform/memory/MemorySleepAndLock.h"
#include "server/MokuNotes.h"
#include "server/MokuServerAPI.h"
#include "server/ServerFixture.h"

namespace tavlo::test {

// A microphone whose file is a few bytes written on stop, with a settable meter.
class FakeMicrophoneRecorder : public meetings::MicrophoneRecorder {
    Q_OBJECT
public:
    FakeMicrophoneRecorder(QString path, std::shared_ptr<const platform::RecordingClock> clock)
        : path(std::move(path)), clock(std::move(clock)) {}

    bool prepareToRecord() override { return prepares; }
    QCoro::Task<bool> record() override {
        if (!records) co_return false;
        recording = true;
        ++recordCalls;
        co_return true;
    }
    QCoro::Task<> pause() override {
        recording = false;
        co_return;
    }
    QCoro::Task<> stop() override {
        recording = false;
        stopped = true;
        if (holdStop) co_await qCoro(this, &FakeMicrophoneRecorder::released);
        if (stopFailure) throw meetings::MeetingError(*stopFailure);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write("microphone-audio");
        co_return;
    }
    void finishNow() override {
        recording = false;
        finishedNow = true;
    }
    float takePeakPower() override { return peak; }
    void breakOff() { emit encodeErrorOccurred(QStringLiteral("broken")); }
    void release() { emit released(); }

    QString path;
    std::shared_ptr<const platform::RecordingClock> clock;
    bool prepares = true;
    bool records = true;
    bool recording = false;
    bool stopped = false;
    bool finishedNow = false;
    int recordCalls = 0;
    float peak = -160.0f;
    bool holdStop = false;
    std::optional<QString> stopFailure;

signals:
    void released();
};

class FakeMicrophone : public QObject, public meetings::Microphone {
    Q_OBJECT
public:
    QCoro::Task<bool> requestAccess() override {
        ++accessRequests;
        if (holdAccess) co_await qCoro(this, &FakeMicrophone::released);
        co_return granted;
    }
    std::unique_ptr<meetings::MicrophoneRecorder> makeRecorder(
        const QString& path, std::shared_ptr<const platform::RecordingClock> clock) override {
        auto recorder = std::make_unique<FakeMicrophoneRecorder>(path, std::move(clock));
        recorder->prepares = prepares;
        recorder->records = records;
        recorder->holdStop = holdStops;
        recorders.push_back(recorder.get());
        return recorder;
    }
    FakeMicrophoneRecorder* last() const { return recorders.empty() ? nullptr : recorders.back(); }
    void release() { emit released(); }

    bool granted = true;
    bool holdAccess = false;
    bool prepares = true;
    bool records = true;
    bool holdStops = false;
    int accessRequests = 0;
    std::vector<FakeMicrophoneRecorder*> recorders;

signals:
    void released();
};

// The recorder's file sync as an owner lends it: once the owner has let the recorder go, it may free it, so a sync
// asked for after that is one of freed memory.
class LentFileSync : public platform::FileSync {
public:
    std::optional<QString> sync(const QString& path) override {
        const std::lock_guard guard(lock_);
        synced_.append(path);
        if (takenBack_) afterTakenBack_.append(path);
        return std::nullopt;
    }
    bool hasSynced(const QString& path) const {
        const std::lock_guard guard(lock_);
        return synced_.contains(path);
    }
    void takeBack() {
        const std::lock_guard guard(lock_);
        takenBack_ = true;
    }
    QStringList syncedAfterTakenBack() const {
        const std::lock_guard guard(lock_);
        return afterTakenBack_;
    }

private:
    mutable std::mutex lock_;
    bool takenBack_ = false;
    QStringList synced_;
    QStringList afterTakenBack_;
};

// A recorder with fakes for the desktop and the microphone, the real notes
// store and workspace API, and the loopback server as the maker's server.
class MeetingTest : public ServerTest {
protected:
    MeetingTest() {
        configureServer();
        server::MokuServerAPI::setSession(QStringLiteral("tok"), origin());
        content.content.displayCount = 1;
        addApplication(QStringLiteral("Toplantı"), QStringLiteral("meet.app"), 4242);
        meeting = std::make_unique<meetings::MokuMeeting>(services());
    }
    ~MeetingTest() override {
        // A discarded recording's folder goes once its files are closed; gone
        // before the temporary folder is cleared, it would keep its parents.
        EXPECT_TRUE(waitUntil([this] { return !meeting->discarding(); }));
        meeting.reset();
        // A notes request still on its way would restart its time limit on this
        // test's clock after the clock is gone.
        EXPECT_TRUE(waitUntil([this] { return !notes.busy(); }));
        EXPECT_TRUE(temporary.remove()) << "something of the test was still writing in its folder";
    }

    // With the fixture's own file sync unless the test lends the recorder another.
    meetings::MeetingServices services(platform::FileSync* lentSync = nullptr) {
        return meetings::MeetingServices{
            clock,
            clock,
            sleepAndLock,
            content,
            capture,
            microphone,
            activity,
            notes,
            [this](QString path, QString method, std::optional<QJsonObject> json, std::optional<QByteArray> audio) {
                return api.request(std::move(path), std::move(method), std::move(json), std::move(audio));
            },
            [this] { return onboardingComplete; },
            [this] { return signedIn; },
            [this] { return aiRemaining; },
            [this] { ++usageRefreshes; },
            [this] { ++voiceCancels; },
            [this](const QString& text) { replies.append(text); },
            lentSync ? *lentSync : fileSync,
            recordingDirectory(),
            {earlierRecordingDirectory()},
            [this](const QString& text) { setAsideNotices.append(text); },
        };
    }

    void addApplication(const QString& name, const QString& id, qint64 pid, QSize window = QSize(800, 600),
                        int layer = 0, bool regular = true) {
        content.content.applications.append({name, id, pid});
        content.content.windows.append({pid, layer, window, true});
        if (regular) content.content.regularProcessIds.insert(pid);
    }

    // Loaded and recording, with the fake clock stopped.
    void startRecording() {
        await(meeting->loadApplications());
        await(meeting->start());
        ASSERT_EQ(meeting->phase(), meetings::MokuMeeting::Phase::Recording) << meeting->message().toStdString();
    }

    // Made by the first recording, as in a fresh data folder.
    QString recordingDirectory() const { return temporary.filePath(QStringLiteral("data/meeting-recordings")); }
    // Where an earlier version recorded: the temporary folder.
    QString earlierRecordingDirectory() const { return temporary.filePath(QStringLiteral("tmp")); }
    QStringList recordingFolders() const {
        return QDir(recordingDirectory()).entryList({QStringLiteral("zibo-meeting-*")}, QDir::Dirs);
    }
    // Whatever lies in a folder, hidden entries too.
    static QStringList entriesOf(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir temporary;
    platform::MemoryFileSync fileSync;
    platform::MemorySleepAndLock sleepAndLock;
    platform::MemoryShareableContent content;
    platform::MemoryApplicationAudioCapture capture;
    FakeMicrophone microphone;
    meetings::MeetingActivity activity{core::NotificationBus::shared()};
    server::MokuWorkspaceAPI api{clock};
    server::MokuNotes notes{server::workspaceRequest(api)};
    bool onboardingComplete = true;
    bool signedIn = true;
    std::optional<qint64> aiRemaining;
    int usageRefreshes = 0;
    int voiceCancels = 0;
    QStringList replies;
    // What the recorder told of recordings left behind that it set aside.
    QStringList setAsideNotices;
    std::unique_ptr<meetings::MokuMeeting> meeting;
};

}  // namespace tavlo::test

// A meeting recording that runs until it is killed: the recorder over memory
// stand-ins for the desktop and the microphone, both fed a tone faster than
// real time but never far ahead of what both files have taken, its clock
// stepped by the sound fed. After every second of sound it prints
// "fed <seconds>"; it ends with 1 when the recording stops by itself.
// Its files are synced to the disk as the program's are.
//   tavlo-meeting-recording-child RECORDING-FOLDER TITLE
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/Clock.h"
#include "core/NotificationBus.h"
#include "meetings/MeetingActivity.h"
#include "meetings/MeetingAudioSink.h"
#include "meetings/MicrophoneRecorder.h"
#include "meetings/MokuMeeting.h"
#include "meetings/ToneBuffer.h"
#include "platform/linux/PosixFileSync.h"
#include "platform/memory/MemoryApplicationAudio.h"
#include "platform/memory/MemoryShareableContent.h"
#include "platform/memory/MemorySleepAndLock.h"
#include "server/MokuNotes.h"

using namespace tavlo;

namespace {

constexpr int kRate = 48000;
constexpr int kChunk = kRate / 10;

// The microphone written as the program writes it: through a sink of its own.
class ChildMicrophoneRecorder : public meetings::MicrophoneRecorder {
public:
    explicit ChildMicrophoneRecorder(const QString& path) : sink(path, platform::PosixFileSync::shared(), kRate) {
        // A file that fails ends the recording, as the program's own microphone has it do.
        sink.onFailure([this](const QString& description) {
            QMetaObject::invokeMethod(this, [this, description] { emit writeFailed(description); });
        });
    }
    bool prepareToRecord() override { return true; }
    QCoro::Task<bool> record() override { co_return true; }
    QCoro::Task<> pause() override { co_return; }
    QCoro::Task<> stop() override { co_await sink.finish(); }
    void finishNow() override { sink.finishNow(); }
    float takePeakPower() override { return -20.0f; }

    meetings::MeetingAudioSink sink;
};

class ChildMicrophone : public meetings::Microphone {
public:
    QCoro::Task<bool> requestAccess() override { co_return true; }
    std::unique_ptr<meetings::MicrophoneRecorder> makeRecorder(
        const QString& path, std::shared_ptr<const platform::RecordingClock>) override {
        auto made = std::make_unique<ChildMicrophoneRecorder>(path);
        last = made.get();
        return made;
    }
    ChildMicrophoneRecorder* last = nullptr;
};

QCoro::Task<QByteArray> noServer(QString, QString, std::optional<QJsonObject>, std::optional<QByteArray>) {
    throw std::runtime_error("no server for a recording that is killed");
    co_return {};
}

QCoro::Task<QByteArray> noNotes(QString, QString, std::optional<QJsonObject>) {
    throw std::runtime_error("no server for a recording that is killed");
    co_return {};
}

QCoro::Task<> startRecording(meetings::MokuMeeting& meeting, QTimer& feeder) {
    co_await meeting.loadApplications();
    co_await meeting.start();
    if (meeting.phase() != meetings::MokuMeeting::Phase::Recording) {
        std::fprintf(stderr, "the recording did not start: %s\n", qPrintable(meeting.message()));
        QCoreApplication::exit(1);
        co_return;
    }
    feeder.start();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) return 2;
    core::FakeClock clock;
    platform::MemorySleepAndLock sleepAndLock;
    platform::MemoryShareableContent content;
    content.content.displayCount = 1;
    content.content.applications.append({QStringLiteral("Toplantı"), QStringLiteral("meet.app"), 4242});
    content.content.windows.append({4242, 0, QSize(800, 600), true});
    content.content.regularProcessIds.insert(4242);
    platform::MemoryApplicationAudioCapture capture;
    ChildMicrophone microphone;
    meetings::MeetingActivity activity{core::NotificationBus::shared()};
    server::MokuNotes notes{noNotes};
    meetings::MokuMeeting meeting(meetings::MeetingServices{
        clock,
        clock,
        sleepAndLock,
        content,
        capture,
        microphone,
        activity,
        notes,
        noServer,
        [] { return true; },
        [] { return true; },
        [] { return std::optional<qint64>(); },
        [] {},
        [] {},
        [](const QString&) {},
        platform::PosixFileSync::shared(),
        QString::fromLocal8Bit(argv[1]),
        {},
        [](const QString&) {},
    });
    meeting.setTitle(QString::fromLocal8Bit(argv[2]));

    qint64 fed = 0;
    QTimer feeder;
    // Up to twenty times faster than real time, but a chunk is held back while
    // either file is more than a chunk behind the sound fed, as a capture at
    // real time keeps them. Fed any faster, a worker that the machine holds
    // back lets the file fall seconds behind what "fed" says.
    feeder.setInterval(5);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        if (meeting.phase() != meetings::MokuMeeting::Phase::Recording) {
            std::fprintf(stderr, "the recording stopped: %s\n", qPrintable(meeting.message()));
            feeder.stop();
            QCoreApplication::exit(1);
            return;
        }
        const qint64 written = std::min(meeting.applicationFramesWritten(), microphone.last->sink.samples());
        if (fed - written > kChunk) return;
        const platform::AudioBuffer buffer = test::toneBuffer(fed, kChunk, kRate);
        capture.last()->deliver(buffer);
        microphone.last->sink.append(buffer);
        fed += kChunk;
        if (fed % kRate != 0) return;
        clock.advance(std::chrono::seconds(1));
        std::printf("fed %lld\n", fed / kRate);
        std::fflush(stdout);
    });
    startRecording(meeting, feeder);
    return application.exec();
}

// The meetings screen over 2,000 meeting notes: the work one second's tick of
// a recording makes it do (the banner's clock and the recorder's; the list is
// neither filtered again nor rebuilt). The tick is the recorder's own signal,
// sent by hand, so no audio device is needed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <stdexcept>

#include "core/Clock.h"
#include "core/NotificationBus.h"
#include "meetings/MeetingActivity.h"
#include "meetings/MeetingDetailView.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/MicrophoneRecorder.h"
#include "meetings/MokuMeeting.h"
#include "meetings/MokuMeetingView.h"
#include "platform/memory/MemoryApplicationAudio.h"
#include "platform/memory/MemoryFileSync.h"
#include "platform/memory/MemoryShareableContent.h"
#include "platform/memory/MemorySleepAndLock.h"
#include "server/MokuNotes.h"

namespace {

using namespace tavlo;

constexpr int kNotes = 2000;

// The tick never reaches the microphone.
class NoMicrophone : public meetings::Microphone {
public:
    QCoro::Task<bool> requestAccess() override { co_return false; }
    std::unique_ptr<meetings::MicrophoneRecorder> makeRecorder(
        const QString&, std::shared_ptr<const platform::RecordingClock>) override {
        return nullptr;
    }
};

QCoro::Task<QByteArray> offline(QString, QString, std::optional<QJsonObject>) {
    throw std::runtime_error("offline");
    co_return QByteArray();
}

void BM_MeetingViewTick(benchmark::State& state) {
    core::FakeClock clock;
    platform::MemorySleepAndLock sleepAndLock;
    platform::MemoryShareableContent content;
    platform::MemoryApplicationAudioCapture capture;
    NoMicrophone microphone;
    platform::MemoryFileSync fileSync;
    meetings::MeetingActivity activity(core::NotificationBus::shared());
    server::MokuNotes notes(offline);
    for (int index = 0; index < kNotes; ++index) {
        notes.accept(server::MokuNote(
            QStringLiteral("M%1").arg(index), QStringLiteral("Haftalık toplantı %1").arg(index),
            QStringLiteral("Kararlar ve yapılacaklar"), QStringLiteral("inbox"), QStringLiteral("meeting")));
    }
    meetings::MokuMeeting meeting(meetings::MeetingServices{
        clock, clock, sleepAndLock, content, capture, microphone, activity, notes,
        [](QString, QString, std::optional<QJsonObject>, std::optional<QByteArray>) -> QCoro::Task<QByteArray> {
            co_return QByteArray();
        },
        [] { return true; }, [] { return true; }, [] { return std::optional<qint64>(); }, [] {}, [] {},
        [](const QString&) {}, fileSync, QDir::tempPath(), QStringList(), [](const QString&) {}});
    meetings::MokuMeetingView view(meeting, notes, [] { return std::unique_ptr<meetings::MeetingPlayback>(); });
    view.resize(480, 520);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        emit meeting.elapsedChanged();
        QCoreApplication::processEvents();
    }
    state.counters["meetings"] = double(view.meetings().size());
}
BENCHMARK(BM_MeetingViewTick)->Unit(benchmark::kMicrosecond);

}  // namespace

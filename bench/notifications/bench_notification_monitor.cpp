// One notification monitor pass over 100 captured notifications and 50
// capability notices (goal: under 100 µs of main-thread time), once with a
// hub that records nothing and once with a journal that has seen it all.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "../TimeGoals.h"
#include "core/Clock.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/MokuNotificationJournal.h"
#include "notifications/MokuNotificationMonitor.h"
#include "notifications/NotificationHub.h"

namespace {

const bool kGoalMonitorPass = tavlo::bench::timeGoal("BM_MonitorPass", tavlo::bench::IterationClock::processor, 100,
                                                     benchmark::kMicrosecond, "a notification monitor pass");
const bool kGoalMonitorPassWithJournal =
    tavlo::bench::timeGoal("BM_MonitorPassWithJournal", tavlo::bench::IterationClock::processor, 100,
                           benchmark::kMicrosecond, "a notification monitor pass with the journal");
const bool kGoalJournalBurstOnTheMainThread =
    tavlo::bench::timeGoal("BM_JournalBurstOnTheMainThread", tavlo::bench::IterationClock::processor, 16,
                           benchmark::kMillisecond, "a burst of 100 captures into the journal");

using namespace tavlo;
using namespace tavlo::notifications;

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_notification_monitor";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

struct SilentHub : NotificationHub {
    void synchronizeNotificationSources() override {}
    void recordNotifications(const QList<MokuNotificationRow>&) override {}
    void recordContentNotifications(const QList<LocalNotificationEntry>&) override {}
};

// What the conversation hub does with the journal on every pass.
struct JournalHub : NotificationHub {
    QTemporaryDir folder;
    core::FakeClock clock;
    MokuNotificationJournal journal{QStringLiteral("https://zibo.example|bench@example.com"), folder.path(), clock,
                                    clock};
    void synchronizeNotificationSources() override {}
    void recordNotifications(const QList<MokuNotificationRow>& rows) override { journal.update(rows, clock.now()); }
    void recordContentNotifications(const QList<LocalNotificationEntry>& entries) override {
        QList<LocalNotificationEntry> sorted = entries;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.receivedAt < b.receivedAt; });
        for (const auto& entry : sorted) journal.receive(entry);
    }
};

QList<capabilities::CapabilityNotice> fiftyNotices() {
    QList<capabilities::CapabilityNotice> notices;
    for (int i = 0; i < 50; ++i) {
        capabilities::CapabilityNotice notice;
        notice.kind = i % 2 ? capabilities::CapabilityKind::calendar : capabilities::CapabilityKind::network;
        notice.title = QStringLiteral("Bildirim %1").arg(i);
        notice.detail = QStringLiteral("Toplantı odası 4, saat 10:%1").arg(i, 2, 10, QLatin1Char('0'));
        notice.signature = QStringLiteral("signature-%1").arg(i);
        notice.countsAsNotification = true;
        notice.sourceID = QString::number(i);
        notices.append(notice);
    }
    return notices;
}

void monitorPass(benchmark::State& state, NotificationHub& hub) {
    application();
    core::FakeClock clock;
    LocalNotificationInbox inbox(clock, clock);
    inbox.allow(QStringLiteral("whatsapp"), true);
    for (int i = 0; i < 100; ++i)
        inbox.receive({{QStringLiteral("whatsapp"), kLocalSessionAccount, QStringLiteral("event-%1").arg(i)},
                       QStringLiteral("WhatsApp"),
                       std::nullopt,
                       QStringLiteral("Bildirim"),
                       QStringLiteral("Ayşe: yarın sabah dokuzda ofiste görüşelim mi? %1").arg(i),
                       clock.now(),
                       false,
                       false},
                      clock.now());
    const auto notices = fiftyNotices();
    MokuNotificationMonitor monitor(MonitorEnvironment{
        inbox, hub, [&] { return notices; }, [](const QDateTime&) { return QList<MokuNotificationRow>(); },
        [] { return QList<MokuNotificationRow>(); }, [] { return true; }, [] {}, clock, clock,
        [](QObject*, std::function<void()>) {}, [](const QDateTime&) { return std::optional<QDateTime>(); }});
    monitor.refresh();  // the journal, if any, has seen everything from here on
    for (auto _ : state) {
        monitor.refresh();
        benchmark::DoNotOptimize(monitor.rows().size());
    }
}

void BM_MonitorPass(benchmark::State& state) {
    SilentHub hub;
    monitorPass(state, hub);
}
BENCHMARK(BM_MonitorPass)->Unit(benchmark::kMicrosecond);

void BM_MonitorPassWithJournal(benchmark::State& state) {
    JournalHub hub;
    monitorPass(state, hub);
}
BENCHMARK(BM_MonitorPassWithJournal)->Unit(benchmark::kMicrosecond);

LocalNotificationEntry longEntry(const QString& event, const QDateTime& at) {
    return {{QStringLiteral("whatsapp"), kLocalSessionAccount, event},
            QStringLiteral("WhatsApp"),
            std::nullopt,
            QStringLiteral("Bildirim"),
            QString(7000, QLatin1Char('x')),
            at,
            false,
            false};
}

// Main-thread time of a burst of 100 captures into a full journal of long
// bodies, up to the start of its one write (goal: well under one frame, 16 ms).
void BM_JournalBurstOnTheMainThread(benchmark::State& state) {
    application();
    QTemporaryDir folder;
    core::FakeClock clock;
    MokuNotificationJournal journal(QStringLiteral("https://zibo.example|bench@example.com"), folder.path(), clock,
                                    clock);
    int next = 0;
    for (; next < MokuNotificationJournal::kMaxEntries; ++next)
        journal.receive(longEntry(QString::number(next), clock.now()));
    journal.flush();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) journal.receive(longEntry(QString::number(next++), clock.now()));
        clock.runNextTurns();
        state.PauseTiming();
        journal.flush();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_JournalBurstOnTheMainThread)->Unit(benchmark::kMillisecond);

}  // namespace

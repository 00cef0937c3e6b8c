// The island builds the capability notices twice a second: one call with every
// capability on and full agendas should stay far below a millisecond.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "capabilities/CapabilityKind.h"
#include "capabilities/CapabilityNotices.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/memory/MemoryNetworkPath.h"
#include "platform/memory/MemorySleepAndLock.h"

using namespace tavlo;
using namespace tavlo::capabilities;

static void BM_CurrentNoticesWithFullAgendas(benchmark::State& state) {
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    const QTimeZone zone("Europe/Istanbul");
    const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    const QDateTime now(QDate(2026, 3, 5), QTime(10, 0), zone);
    auto preferences = core::Preferences::inMemory();
    switchPreference(CapabilityKind::network).write(*preferences, true);
    switchPreference(CapabilityKind::wake).write(*preferences, true);
    platform::MemoryNetworkPath path;
    platform::MemorySleepAndLock sleepAndLock;
    core::FakeClock clock(now.toUTC());
    NetworkCapability network(*preferences, false, path, sleepAndLock, clock, clock);
    WakeCapability wake(*preferences, false, sleepAndLock, clock);
    wake.sleep(now.addSecs(-3600));
    wake.wake(now.addSecs(-5));

    QList<AgendaState> agendas;
    for (CapabilityKind kind : {CapabilityKind::calendar, CapabilityKind::reminders}) {
        AgendaState agenda;
        agenda.kind = kind;
        agenda.enabled = true;
        agenda.access = CapabilityAccess::allowed;
        agenda.loaded = true;
        for (int i = 0; i < state.range(0); ++i) {
            const QDateTime start = now.addSecs((i - state.range(0) / 2) * 600);
            agenda.items << AgendaEntry{QString::number(i), QStringLiteral("Etkinlik"), start, start.addSecs(1800),
                                        i % 7 == 0,         QStringLiteral("Kişisel"),  false};
        }
        agendas << agenda;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(currentNotices(now, agendas, true, BatterySnapshot{50, true, false}, std::nullopt,
                                                &network, &wake, zone, locale));
    }
}
BENCHMARK(BM_CurrentNoticesWithFullAgendas)->Arg(10)->Arg(100);

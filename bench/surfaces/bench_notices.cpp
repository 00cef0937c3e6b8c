// One merge of the notifications view's compact list: 100 captured
// notifications and 200 history messages (half of them journal copies of the
// captured ones), matched against the nine built-in sources, whose desktop
// entries are looked up in an empty applications folder. Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "../TimeGoals.h"
#include "notifications/AppNoticeSource.h"
#include "platform/ApplicationFolders.h"
#include "surfaces/NoticeRules.h"

namespace {

const bool kGoalUnifiedMerge = tavlo::bench::timeGoal("unifiedMerge", tavlo::bench::IterationClock::wall, 1,
                                                      benchmark::kMillisecond, "the unified notices' merge");

using namespace tavlo;

void unifiedMerge(benchmark::State& state) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto& sources = notifications::AppNoticeSource::catalog();
    QList<notifications::LocalNotificationEntry> entries;
    for (int i = 0; i < 100; ++i) {
        const auto& source = sources.at(i % sources.size());
        entries << notifications::LocalNotificationEntry{
            {source.id, notifications::kLocalSessionAccount, QString::number(i)},
            source.name,
            QStringLiteral("Ayşe"),
            QStringLiteral("Başlık %1").arg(i),
            QStringLiteral("Gövde"),
            now.addSecs(-i * 7)};
    }
    QList<notifications::NotificationMessage> messages;
    for (int i = 0; i < 200; ++i) {
        const QString id = i % 2 ? QStringLiteral("morning-%1").arg(i)
                                 : QStringLiteral("content:%1:%2:%3")
                                       .arg(sources.at(i % sources.size()).id, notifications::kLocalSessionAccount)
                                       .arg(i);
        messages << notifications::NotificationMessage{id, QStringLiteral("Kaynak\nsatır"), now.addSecs(-i * 5)};
    }
    const auto history = surfaces::notices::history(messages);
    QTemporaryDir folder;
    const platform::ApplicationFolders folders({folder.path()});
    for (auto _ : state) benchmark::DoNotOptimize(surfaces::notices::unified(entries, history, sources, folders));
}
BENCHMARK(unifiedMerge)->Unit(benchmark::kMicrosecond);

}  // namespace

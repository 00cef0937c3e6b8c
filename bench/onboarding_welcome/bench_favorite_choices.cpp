// The drawer step's offering rule, run again at every keystroke of the
// application search, over 500 installed desktop entries (goal: under 16 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../TimeGoals.h"
#include "LauncherBenchData.h"
#include "onboarding/welcome/FavoriteChoices.h"

namespace {

using namespace tavlo;

constexpr int kEntries = 500;

// 500 entries in an applications folder, as the catalogue lists them.
class Entries {
public:
    Entries() {
        const QString folder = root_.filePath(QStringLiteral("applications"));
        QDir().mkpath(folder);
        for (int index = 0; index < kEntries; ++index) {
            const QString path = folder + QStringLiteral("/org.example.App%1.desktop").arg(index);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
            const QString name = bench::applicationName(index);
            file.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true app%2 %U\nIcon=app%2\n")
                           .arg(name)
                           .arg(index)
                           .toUtf8());
            items_.append(launcher::Item(name, QStringLiteral("app"), path));
        }
        folders_ << folder;
    }
    const QList<launcher::Item>& items() const { return items_; }
    QStringList folders() const { return folders_; }

private:
    QTemporaryDir root_;
    QList<launcher::Item> items_;
    QStringList folders_;
};

// One keystroke after another: the search text grows, then empties.
const QStringList& keystrokes() {
    static const QStringList texts{"", "m", "me", "met", "meti", "metin", "metin ", "metin 1", ""};
    return texts;
}

void BM_OfferPerKeystroke(benchmark::State& state) {
    bench::application();
    const Entries entries;
    onboarding::welcome::FavoriteChoices choices(platform::ApplicationFolders(entries.folders()), {});
    qsizetype offered = 0;
    qsizetype step = 0;
    for (auto _ : state) {
        offered = choices.offered(entries.items(), keystrokes()[step++ % keystrokes().size()]).size();
        benchmark::DoNotOptimize(offered);
    }
    if (choices.offered(entries.items(), QString()).size() != kEntries)
        state.SkipWithError("not every entry was offered");
}
const bool kGoalOfferPerKeystroke =
    tavlo::bench::timeGoal("BM_OfferPerKeystroke", tavlo::bench::IterationClock::wall, 16, benchmark::kMillisecond,
                           "the drawer step's offer at a keystroke over 500 entries");
BENCHMARK(BM_OfferPerKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first offer after the step opens reads every entry.
void BM_FirstOffer(benchmark::State& state) {
    bench::application();
    const Entries entries;
    for (auto _ : state) {
        onboarding::welcome::FavoriteChoices choices(platform::ApplicationFolders(entries.folders()), {});
        benchmark::DoNotOptimize(choices.offered(entries.items(), QString()).size());
    }
}
BENCHMARK(BM_FirstOffer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

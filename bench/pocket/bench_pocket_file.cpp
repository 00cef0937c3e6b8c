// Loading and writing a drawer file of 10,000 items (goal: each under 50 ms).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "../TimeGoals.h"
#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "pocket/PocketCoding.h"
#include "pocket/PocketStore.h"

namespace {

const bool kGoalLoadDrawerFile =
    tavlo::bench::timeGoal("BM_LoadDrawerFile", tavlo::bench::IterationClock::wall, 50, benchmark::kMillisecond,
                           "loading a drawer file of 10,000 items");
const bool kGoalPersistDrawerFile =
    tavlo::bench::timeGoal("BM_PersistDrawerFile", tavlo::bench::IterationClock::wall, 50, benchmark::kMillisecond,
                           "writing a drawer file of 10,000 items");

using namespace tavlo;

constexpr int kItems = 10000;

QByteArray drawerFile() {
    pocket::PocketSnapshot snapshot;
    snapshot.drawers = {pocket::PocketDrawer::inbox()};
    for (int drawer = 0; drawer < 20; ++drawer) {
        snapshot.drawers << pocket::PocketDrawer::named(QStringLiteral("Çekmece %1").arg(drawer));
    }
    const QDateTime added(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    for (int index = 0; index < kItems; ++index) {
        const auto kind = static_cast<pocket::PocketItem::Kind>(index % 3);
        const QString value = kind == pocket::PocketItem::Kind::File
                                  ? QStringLiteral("/home/kullanıcı/Zibo/Çekmece/belge-%1.pdf").arg(index)
                              : kind == pocket::PocketItem::Kind::Url
                                  ? QStringLiteral("https://example.com/sayfa/%1").arg(index)
                                  : QStringLiteral("Not %1: toplantıdan sonra rapor gönderilecek").arg(index);
        pocket::PocketItem item = pocket::PocketItem::made(kind, value, added.addSecs(index));
        item.drawerID = snapshot.drawers.at(index % snapshot.drawers.size()).id;
        if (kind == pocket::PocketItem::Kind::File) item.fileDeviceID = QStringLiteral("DEVICE");
        snapshot.items << item;
    }
    snapshot.selectedFolder = QStringLiteral("inbox");
    snapshot.selectedSurface = QStringLiteral("pocket");
    return pocket::snapshotBytes(snapshot);
}

struct Fixture {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("pocket.json"));
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::FakeClock clock;
    pocket::NoPocketLibrary library;

    Fixture() { core::writeFileAtomically(path, drawerFile()); }
    std::unique_ptr<pocket::PocketStore> store() {
        return std::make_unique<pocket::PocketStore>(
            pocket::PocketStoreServices{path, folder.filePath(QStringLiteral("Zibo")), *preferences, clock, clock,
                                        platform::ApplicationFolders({}), library, pocket::FileMover()});
    }
};

void BM_LoadDrawerFile(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        const auto store = fixture.store();
        if (store->items().size() != kItems) state.SkipWithError("wrong count");
    }
    state.counters["bytes"] = double(QFile(fixture.path).size());
}
BENCHMARK(BM_LoadDrawerFile)->Unit(benchmark::kMillisecond);

void BM_PersistDrawerFile(benchmark::State& state) {
    Fixture fixture;
    const auto store = fixture.store();
    bool pinned = false;
    for (auto _ : state) {
        pinned = !pinned;
        store->update(store->items().first(), std::nullopt, pinned);
        if (store->error()) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_PersistDrawerFile)->Unit(benchmark::kMillisecond);

}  // namespace

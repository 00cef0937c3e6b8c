#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "pocket/PocketLibrary.h"
#include "pocket/PocketStore.h"
#include "vude/DrawerFolderWatch.h"

namespace tavlo::vude {
namespace {

using namespace std::chrono_literals;

struct FolderWatchFixture : ::testing::Test {
    int fileItems() const {
        return int(std::count_if(drawers.items().cbegin(), drawers.items().cend(), [](const pocket::PocketItem& item) {
            return item.kind == pocket::PocketItem::Kind::File;
        }));
    }
    // Another program copies a file into the inbox's folder.
    void copyIn(const QString& name) {
        const QString source = data.filePath(name);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("rapor");
        file.close();
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {source, *drawers.folderPath(pocket::kInboxDrawerID)}), 0);
    }

    QTemporaryDir data;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    pocket::NoPocketLibrary library;
    pocket::PocketStore drawers{{data.filePath("pocket.json"),
                                 data.filePath("Zibo"),
                                 *preferences,
                                 clock,
                                 clock,
                                 platform::ApplicationFolders({}),
                                 library,
                                 {}}};
    DrawerFolderWatch watch{drawers, clock, clock};
};

TEST_F(FolderWatchFixture, AFileCopiedInByAnotherProgramIsAnItemWithinThreeSeconds) {
    QSignalSpy passes(&watch, &DrawerFolderWatch::refreshed);
    watch.start();
    EXPECT_EQ(passes.count(), 1);
    EXPECT_TRUE(watch.watchedFolders().contains(*drawers.folderPath(pocket::kInboxDrawerID)));

    // The first change after a quiet spell passes on the next turn.
    clock.advance(10s);
    copyIn(QStringLiteral("bir.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.pendingTimers() > 0; }, 10'000));
    clock.advance(0ms);
    EXPECT_EQ(passes.count(), 2);
    EXPECT_EQ(fileItems(), 1);

    // A second one right after waits for the rest of the three seconds, and two changes make one pass. The kernel
    // tells every watcher of the folder of a change at once, and one turn of the loop hands each its events: once a
    // watcher of the test's own has heard of both copies, so has the watch.
    QFileSystemWatcher listener({*drawers.folderPath(pocket::kInboxDrawerID)});
    QSignalSpy heard(&listener, &QFileSystemWatcher::directoryChanged);
    copyIn(QStringLiteral("iki.txt"));
    copyIn(QStringLiteral("üç.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty() && clock.pendingTimers() > 0; }, 10'000));
    clock.advance(2999ms);
    EXPECT_EQ(passes.count(), 2);
    clock.advance(1ms);
    EXPECT_EQ(passes.count(), 3);
    EXPECT_EQ(fileItems(), 3);
}

TEST_F(FolderWatchFixture, NothingWakesWhileNothingChangesAndNewDrawersAreWatched) {
    watch.start();
    watch.start();
    QTest::qWait(200);
    EXPECT_EQ(clock.pendingTimers(), 0);

    const auto drawer = drawers.createDrawer(QStringLiteral("Faturalar"));
    ASSERT_TRUE(drawer);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            clock.advance(1s);
            return watch.watchedFolders().contains(*drawers.folderPath(*drawer));
        },
        10'000));
}

}  // namespace
}  // namespace tavlo::vude

#include <gtest/gtest.h>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "IslandFakes.h"
#include "core/HalfSecondBeat.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "island/DrawerChooser.h"
#include "island/MokuClipboardHistory.h"
#include "island/MokuNotchIsland.h"
#include "island/MokuNotchPanel.h"
#include "island/MokuNowPlaying.h"
#include "island/NotchScreen.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryMediaPlayers.h"
#include "platform/memory/MemoryPointerWatch.h"
#include "pocket/PocketFixture.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::island {
namespace {

using namespace std::chrono_literals;

struct Posted {
    QString name;
    QVariant object;
    int vudeShowsBefore = 0;
};

class NotchIslandTest : public ::testing::Test {
protected:
    NotchIslandTest() {
        for (const QString& name : {QStringLiteral("ZiboVudeSelect"), QStringLiteral("ZiboVudeToggleDay")})
            bus.observe(name, &context, [this](const core::Notification& notification) {
                posted.append({notification.name, notification.object, surroundings.vudeShows});
            });
    }
    double now() const { return clock.now().toMSecsSinceEpoch() / 1000.0; }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) clock.advance(MokuNotchIsland::updateInterval);
    }
    QList<MokuIslandTab> selectedTabs() const {
        QList<MokuIslandTab> tabs;
        for (const Posted& post : posted)
            if (post.name == QLatin1String("ZiboVudeSelect")) tabs.append(post.object.value<MokuIslandTab>());
        return tabs;
    }
    // The centre of the island's closed rectangle, grown by `dx` and `dy`, in Qt's coordinates.
    QPointF nearIsland(double dx, double dy) const {
        const QRectF rect = island.geometry()->islandRect(island.model().closedSize());
        return ScreenCoordinates::current().toQt(QPointF(rect.center().x() + dx, rect.center().y() + dy));
    }

    QObject context;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    core::NotificationBus bus;
    test::FakeFocus focus;
    test::FakeTaskTimer taskTimer;
    test::FakeMeeting meeting;
    test::FakeLive live;
    test::FakeSurroundings surroundings;
    test::FakeReadings readings;
    platform::MemoryMediaPlayers players;
    MokuNowPlaying nowPlaying{players, clock};
    platform::MemoryClipboard clipboardSource;
    MokuClipboardHistory clipboard{clipboardSource, clock, clock};
    platform::MemoryPointerWatch pointer;
    ::tavlo::test::TemporaryEnvironment environment;
    pocket::RecordingLibrary library;
    std::unique_ptr<pocket::PocketStore> drawers = std::make_unique<pocket::PocketStore>(
        pocket::PocketStoreServices{environment.dataDir() + QStringLiteral("/pocket.json"),
                                    std::nullopt,
                                    *preferences,
                                    clock,
                                    clock,
                                    platform::ApplicationFolders({}),
                                    library,
                                    {}});
    MokuNotchIsland island{{*preferences, clock, clock, bus,
                            IslandNeighbours{focus, taskTimer, meeting, live, surroundings, readings}, nowPlaying,
                            clipboard, pointer, *drawers}};
    QList<Posted> posted;
};

TEST_F(NotchIslandTest, ShowingTwiceRunsOneLoopAndHidingKeepsThePanel) {
    readings.count = 1;
    island.show();
    island.show();
    EXPECT_EQ(surroundings.vudeShows, 2);
    EXPECT_EQ(surroundings.historySyncs, 2);
    ASSERT_NE(island.panel(), nullptr);
    EXPECT_FALSE(island.panel()->isVisible()) << "the island panel is built and placed but never shown";
    EXPECT_TRUE(island.panel()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(island.panel()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(island.model().notificationCount(), 1);
    EXPECT_TRUE(pointer.running());
    EXPECT_TRUE(nowPlaying.isRunning());
    EXPECT_TRUE(clipboard.isRunning());
    const int pending = clock.pendingTimers();

    island.hide();
    EXPECT_FALSE(island.isShown());
    EXPECT_FALSE(pointer.running());
    EXPECT_FALSE(nowPlaying.isRunning());
    EXPECT_FALSE(clipboard.isRunning());
    readings.count = 3;
    tick(4);
    EXPECT_EQ(island.model().notificationCount(), 1) << "no update runs while hidden";

    MokuNotchPanel* panel = island.panel();
    island.show();
    EXPECT_EQ(island.panel(), panel);
    EXPECT_EQ(clock.pendingTimers(), pending) << "one update timer, one poll timer, one clipboard timer";
    tick();
    EXPECT_EQ(island.model().notificationCount(), 3);
}

TEST_F(NotchIslandTest, AGrowingCountReactsAndEmphasizesUnlessFocusHoldsIt) {
    island.show();
    readings.count = 2;
    tick();
    EXPECT_EQ(island.model().expression(), ZiboExpression::happy);
    EXPECT_TRUE(island.model().emphasized());
    tick(4);
    EXPECT_EQ(island.model().expression(), ZiboExpression::neutral) << "the reaction holds for 1.6 s";
    EXPECT_TRUE(island.model().emphasized());
    clock.advance(2s);
    EXPECT_FALSE(island.model().emphasized()) << "the emphasis ends 4 s after it began";

    readings.count = 1;
    tick();
    EXPECT_EQ(island.model().notificationCount(), 1);
    EXPECT_EQ(island.model().expression(), ZiboExpression::neutral) << "a falling count brings no reaction";

    focus.end = now() + 600;
    focus.quiet = true;
    readings.count = 50;
    tick();
    readings.count = 51;
    tick();
    tick();
    EXPECT_EQ(focus.held, 2) << "one held notice per update in which the count grew";
    EXPECT_EQ(island.model().expression(), ZiboExpression::neutral);
}

TEST_F(NotchIslandTest, OnlyARealPlugInOpensTheChargingWindow) {
    readings.reading = capabilities::BatterySnapshot{70, false, true};
    island.show();
    EXPECT_FALSE(island.model().activity()) << "the first reading never counts as a plug-in";

    readings.reading = capabilities::BatterySnapshot{70, true, false};
    tick();
    EXPECT_FALSE(island.model().activity()) << "unplugging opens no window";
    readings.reading = capabilities::BatterySnapshot{71, false, true};
    tick();
    ASSERT_TRUE(island.model().activity());
    EXPECT_EQ(*island.model().activity(), MokuNotchActivity(activity::Charging{71}));
    EXPECT_EQ(island.model().expression(), ZiboExpression::happy);
    EXPECT_EQ(island.model().battery(), readings.reading);
    tick(8);
    EXPECT_FALSE(island.model().activity()) << "the window closes 4 s after the plug-in";
    tick(10);
    EXPECT_FALSE(island.model().activity()) << "staying plugged in opens no new window";
}

TEST_F(NotchIslandTest, AFinishedTimerSurprisesThenIsClearedAMinuteLater) {
    island.show();
    taskTimer.stored = now() + 1.5;
    island.update();
    ASSERT_TRUE(island.model().activity());
    EXPECT_EQ(*island.model().activity(), MokuNotchActivity(activity::Timer{2, 2}));
    tick();
    EXPECT_EQ(*island.model().activity(), MokuNotchActivity(activity::Timer{1, 2})) << "the total stays";
    tick(2);
    ASSERT_TRUE(island.model().activity());
    EXPECT_EQ(*island.model().activity(), MokuNotchActivity(activity::TimerDone{}));
    EXPECT_EQ(island.model().expression(), ZiboExpression::surprised);
    tick(4);
    EXPECT_EQ(island.model().expression(), ZiboExpression::surprised) << "held for 3 s";
    tick(2);
    EXPECT_EQ(island.model().expression(), ZiboExpression::neutral);

    clock.advance(55s);
    EXPECT_EQ(taskTimer.clears, 0);
    EXPECT_EQ(*island.model().activity(), MokuNotchActivity(activity::TimerDone{}));
    tick(4);
    EXPECT_EQ(taskTimer.clears, 1) << "the clear is queued once, 60 s after the deadline";
    tick();
    EXPECT_FALSE(island.model().activity());
    EXPECT_EQ(taskTimer.clears, 1);
}

TEST_F(NotchIslandTest, ACompletedFocusSessionIsReactedToOnce) {
    island.show();
    focus.end = now() + 1;
    focus.total = 1500;
    tick();
    ASSERT_TRUE(island.model().activity());
    EXPECT_EQ(*island.model().activity(), MokuNotchActivity(activity::Focus{1, 1500}));
    tick();
    EXPECT_TRUE(focus.result);
    EXPECT_EQ(island.model().expression(), ZiboExpression::happy);
    EXPECT_TRUE(island.model().focusPanel());
    tick(4);
    EXPECT_EQ(selectedTabs(), QList<MokuIslandTab>{MokuIslandTab::home});
    focus.result = false;
    tick();
    focus.result = true;
    tick();
    EXPECT_EQ(selectedTabs().size(), 2) << "a later result is reacted to after it was absent";
}

// The update follows the program's half-second beat, which the character's
// resting face waits for too, so that the two wake the program together.
TEST_F(NotchIslandTest, TheUpdateFollowsTheProgramsHalfSecondBeat) {
    island.show();
    EXPECT_TRUE(core::HalfSecondBeat::runs(clock));
    std::vector<std::chrono::milliseconds> faceSteps;
    core::HalfSecondBeat::of(clock, clock).once(120ms, 900ms, &context, [&] { faceSteps.push_back(clock.uptime()); });
    readings.count = 2;
    const auto start = clock.uptime();
    tick();
    EXPECT_EQ(island.model().notificationCount(), 2);
    EXPECT_EQ(faceSteps, std::vector<std::chrono::milliseconds>{start + MokuNotchIsland::updateInterval})
        << "a step waiting for the beat comes with the update";

    island.setSeen(false);
    EXPECT_FALSE(core::HalfSecondBeat::runs(clock)) << "unseen, the island leaves the beat";
    island.setSeen(true);
    EXPECT_TRUE(core::HalfSecondBeat::runs(clock));
    island.hide();
    EXPECT_FALSE(core::HalfSecondBeat::runs(clock));
}

TEST_F(NotchIslandTest, TheUpdateRestsWhileUnseenAndCatchesUpTheMomentItIsSeen) {
    island.show();
    ASSERT_TRUE(island.isUpdating());
    const int pending = clock.pendingTimers();
    island.setSeen(false);
    EXPECT_TRUE(island.isShown());
    EXPECT_FALSE(island.isUpdating());
    EXPECT_EQ(clock.pendingTimers(), pending - 1) << "no update timer wakes the program";
    readings.count = 2;
    tick(6);
    EXPECT_EQ(island.model().notificationCount(), 0) << "no update runs unseen";

    island.setSeen(true);
    EXPECT_EQ(island.model().notificationCount(), 2) << "current at once, before the next tick";
    EXPECT_TRUE(island.isUpdating());
    island.hide();
    island.setSeen(false);
    island.setSeen(true);
    EXPECT_FALSE(island.isUpdating()) << "being seen does not start a hidden island";
}

// What must happen on time while nobody sees the island happens at its own
// due time, between half-second ticks, whether its time was known before the
// island went unseen or only after.
TEST_F(NotchIslandTest, AFocusEndAndATimerClearComeOnTimeWhileUnseen) {
    struct Case {
        const char* name;
        bool focus;
        bool knownBeforeUnseen;
    };
    for (const Case& due :
         {Case{"focus session, known before", true, true}, Case{"focus session, started unseen", true, false},
          Case{"finished task timer, known before", false, true},
          Case{"finished task timer, started unseen", false, false}}) {
        SCOPED_TRACE(due.name);
        focus.end.reset();
        focus.result = false;
        taskTimer.stored.reset();
        taskTimer.clears = 0;
        island.show();
        const auto start = [&] {
            if (due.focus) {
                focus.end = now() + 90.2;
            } else {
                taskTimer.stored = now() + 30.2;
            }
        };
        if (due.knownBeforeUnseen) {
            start();
            tick();
            island.setSeen(false);
        } else {
            island.setSeen(false);
            start();
            island.dueTimesChanged();
            clock.runNextTurns();
        }
        const double dueAt = due.focus ? *focus.end : *taskTimer.stored + 60;
        const auto untilDue = std::chrono::milliseconds(qint64(std::ceil((dueAt - now()) * 1000)));
        clock.advance(untilDue - 1ms);
        EXPECT_FALSE(focus.result);
        EXPECT_EQ(taskTimer.clears, 0);
        clock.advance(1ms);
        if (due.focus) {
            EXPECT_TRUE(focus.result) << "the session ends at its end, not at a later tick";
        } else {
            EXPECT_EQ(taskTimer.clears, 1) << "cleared 60 s after the deadline";
        }
        EXPECT_FALSE(island.isUpdating());
        island.hide();
        island.setSeen(true);
    }
}

// Timers stand still while the machine sleeps: on waking, what fell due meanwhile happens at once, and what is still
// ahead comes at its own time, not the time asleep later.
TEST_F(NotchIslandTest, OnWakingWhatFellDueAsleepHappensAtOnceAndTheRestOnTime) {
    island.show();
    island.setSeen(false);
    focus.end = now() + 90;
    taskTimer.stored = now() + 600;
    island.dueTimesChanged();
    clock.runNextTurns();

    clock.suspend(std::chrono::minutes(5));
    island.woke();
    clock.runNextTurns();
    EXPECT_TRUE(focus.result) << "the session's end passed while asleep";
    EXPECT_EQ(taskTimer.clears, 0);

    const auto untilClear = std::chrono::milliseconds(qint64(std::ceil((*taskTimer.stored + 60 - now()) * 1000)));
    clock.advance(untilClear - 1ms);
    EXPECT_EQ(taskTimer.clears, 0);
    clock.advance(1ms);
    EXPECT_EQ(taskTimer.clears, 1) << "cleared 60 s after the deadline by the wall clock, the time asleep included";
    EXPECT_FALSE(island.isUpdating());
}

TEST_F(NotchIslandTest, VudeRequestsArePostedRightAfterTheVudeIsShown) {
    island.show();
    const int shows = surroundings.vudeShows;
    island.open(MokuIslandTab::shelf);
    island.toggle(DayPopoverKeys::leftWhereTheyAre);
    island.model().setTab(MokuIslandTab::meet);
    island.open();
    ASSERT_EQ(posted.size(), 3);
    EXPECT_EQ(posted[0].object.value<MokuIslandTab>(), MokuIslandTab::shelf);
    EXPECT_EQ(posted[0].vudeShowsBefore, shows + 1);
    EXPECT_EQ(posted[1].name, QStringLiteral("ZiboVudeToggleDay"));
    EXPECT_FALSE(posted[1].object.isValid());
    EXPECT_EQ(posted[1].vudeShowsBefore, shows + 2);
    EXPECT_EQ(posted[2].object.value<MokuIslandTab>(), MokuIslandTab::meet);
    EXPECT_EQ(island.model().tab(), MokuIslandTab::meet) << "open does not change the tab";

    island.select(MokuIslandTab::ai);
    island.select(MokuIslandTab::home);
    EXPECT_EQ(surroundings.glowEnds, 1);
}

TEST_F(NotchIslandTest, ChosenItemsGoToTheDrawerAndTheVudeOpensItsDrawers) {
    const QString photo = pocket::writeFile(environment.path() + QStringLiteral("/outside/photo.png"));
    const QString note = pocket::writeFile(environment.path() + QStringLiteral("/outside/notes.txt"));
    island.addChosen({QUrl::fromLocalFile(photo), QUrl::fromLocalFile(note)}, QStringLiteral("inbox"));
    EXPECT_EQ(island.model().toast(), QStringLiteral("2 öğe Çekmece’ye eklendi"));
    ASSERT_EQ(selectedTabs(), QList<MokuIslandTab>{MokuIslandTab::pocket});
    EXPECT_EQ(posted.last().vudeShowsBefore, 1) << "the vude is shown before its drawers are asked for";

    clock.advance(2s);
    island.addChosen({QUrl::fromLocalFile(photo)}, QStringLiteral("inbox"));
    EXPECT_EQ(island.model().toast(), QStringLiteral("Bunlar zaten Çekmece’de"));
    EXPECT_EQ(island.model().expression(), ZiboExpression::happy);
    EXPECT_EQ(selectedTabs().size(), 2) << "the drawers open even when nothing was new";
}

TEST_F(NotchIslandTest, TheChooserPicksFilesAndFoldersOrApplications) {
    for (const bool applications : {false, true}) {
        island.choose(applications, QStringLiteral("inbox"));
        DrawerChooser* chooser = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<DrawerChooser*>(window); found && found->isVisible()) chooser = found;
        ASSERT_NE(chooser, nullptr);
        EXPECT_FALSE(chooser->isModal());
        EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(chooser->labelText(QFileDialog::Accept), QStringLiteral("Çekmece’ye ekle"));
        if (applications) {
            EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Çekmece’ye eklenecek uygulamaları seç"));
            EXPECT_EQ(chooser->directory().path(), DrawerChooser::applicationsFolder);
            EXPECT_EQ(chooser->nameFilters(), QStringList{QStringLiteral("Uygulamalar (*.desktop)")});
        } else {
            EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Çekmece’ye eklenecek dosya veya klasörleri seç"));
        }
        chooser->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(selectedTabs().isEmpty()) << "a cancelled chooser changes nothing";
}

TEST_F(NotchIslandTest, ModulesFollowTheirSwitches) {
    island.show();
    island.select(MokuIslandTab::clipboard);
    preferences->set(QStringLiteral("mokuIslandClipboard"), false);
    preferences->set(QStringLiteral("mokuIslandMusic"), false);
    tick();
    EXPECT_EQ(island.model().tab(), MokuIslandTab::home);
    EXPECT_FALSE(clipboard.isRunning());
    EXPECT_FALSE(island.model().clipboardEnabled());
    EXPECT_TRUE(nowPlaying.isRunning()) << "music follows the home card, not the settings key";

    preferences->set(QStringLiteral("mokuHomeCard.music"), false);
    tick();
    EXPECT_FALSE(nowPlaying.isRunning());
    EXPECT_FALSE(island.model().musicEnabled());
    EXPECT_FALSE(island.model().homeCards().contains(MokuHomeCard::music));
    const int refreshes = surroundings.weatherRefreshes;
    tick();
    EXPECT_EQ(surroundings.weatherRefreshes, refreshes + 1);
}

// The half-second tick reads the preferences again only after they announced
// a change: a tick with nothing changed takes none of them from the store.
TEST_F(NotchIslandTest, TicksTakeThePreferencesOnlyAfterAnAnnouncedChange) {
    island.show();
    {
        const QSignalBlocker unannounced(preferences.get());
        preferences->set(QStringLiteral("mokuIslandClipboard"), false);
        preferences->set(QStringLiteral("mokuHomeCard.music"), false);
    }
    tick(3);
    EXPECT_TRUE(clipboard.isRunning()) << "a tick with no announced change reads no switch";
    EXPECT_TRUE(nowPlaying.isRunning());

    preferences->set(QStringLiteral("mokuIslandEvents"), false);
    tick();
    EXPECT_FALSE(clipboard.isRunning()) << "after an announced change every switch is read again";
    EXPECT_FALSE(nowPlaying.isRunning());
    EXPECT_FALSE(island.model().homeCards().contains(MokuHomeCard::music));

    // A screen that changes its size is a change too: the placement, and with it everything, is read again.
    {
        const QSignalBlocker unannounced(preferences.get());
        preferences->set(QStringLiteral("mokuIslandClipboard"), true);
    }
    tick();
    EXPECT_FALSE(clipboard.isRunning());
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    emit screen->availableGeometryChanged(screen->availableGeometry());
    tick();
    EXPECT_TRUE(clipboard.isRunning());
}

TEST_F(NotchIslandTest, MusicAndEndingsBringNoEmphasis) {
    island.show();
    players.setPlayer(QStringLiteral("org.mpris.MediaPlayer2.vlc"),
                      platform::MediaPlayerState{
                          QStringLiteral("Playing"), QStringLiteral("Şarkı"), QStringLiteral("Sanatçı"), 1, 200, {}});
    clock.runNextTurns();
    ASSERT_TRUE(QTest::qWaitFor([&] { return nowPlaying.track().has_value(); }, 10000));
    tick();
    ASSERT_TRUE(island.model().activity());
    EXPECT_EQ(*island.model().activity(), MokuNotchActivity(activity::Music{true}));
    EXPECT_FALSE(island.model().emphasized());

    meeting.active = true;
    tick();
    EXPECT_TRUE(island.model().emphasized());
    clock.advance(5s);
    meeting.active = false;
    nowPlaying.stop();
    tick();
    EXPECT_FALSE(island.model().activity());
    EXPECT_FALSE(island.model().emphasized());
}

TEST_F(NotchIslandTest, ToastsClearOnlyTheirOwnText) {
    island.showToast(QStringLiteral("Bir"));
    clock.advance(1s);
    island.showToast(QStringLiteral("İki"));
    EXPECT_EQ(island.model().toast(), QStringLiteral("İki"));
    clock.advance(1s);
    EXPECT_EQ(island.model().toast(), QStringLiteral("İki")) << "the first toast's timer leaves the second alone";
    clock.advance(800ms);
    EXPECT_FALSE(island.model().toast());

    island.showToast(QStringLiteral("Aynı"));
    clock.advance(1s);
    island.showToast(QStringLiteral("Aynı"));
    clock.advance(800ms);
    EXPECT_FALSE(island.model().toast()) << "the same text is cleared by the first call's timer";
}

TEST_F(NotchIslandTest, AFileDragNearTheIslandAsksForTheShelfOncePerDrag) {
    island.show();
    island.panel()->show();  // switching click-through must not hide a shown panel
    pointer.move(nearIsland(0, 0), false);
    EXPECT_TRUE(island.model().hovering());
    EXPECT_FALSE(island.panel()->inputRegion()) << "the whole panel takes the pointer";
    pointer.move(nearIsland(0, -200), false);
    EXPECT_FALSE(island.model().hovering());
    const std::optional<QRegion> region = island.panel()->inputRegion();
    ASSERT_TRUE(region);
    const QPoint panelOrigin = island.panel()->pos();
    EXPECT_TRUE(region->contains(nearIsland(0, 0).toPoint() - panelOrigin)) << "the island itself still takes it";
    EXPECT_FALSE(region->contains(nearIsland(0, -200).toPoint() - panelOrigin));
    EXPECT_TRUE(island.panel()->isVisible());

    pointer.beginDrag({QStringLiteral("text/plain")});
    pointer.move(nearIsland(0, -50), true);
    EXPECT_TRUE(selectedTabs().isEmpty()) << "a drag without files is ignored";
    pointer.release();

    pointer.beginDrag({QStringLiteral("text/uri-list")});
    pointer.move(nearIsland(300, 0), true);
    EXPECT_TRUE(selectedTabs().isEmpty()) << "outside the zone";
    pointer.move(nearIsland(130, -80), true);
    pointer.move(nearIsland(0, -300), true);
    pointer.move(nearIsland(0, 0), true);
    EXPECT_EQ(selectedTabs(), QList<MokuIslandTab>{MokuIslandTab::shelf});
    pointer.release();
    pointer.move(nearIsland(0, 0), true);
    EXPECT_EQ(selectedTabs().size(), 1) << "the same drag data is not forwarded again";

    pointer.beginDrag({QStringLiteral("text/uri-list")});
    pointer.move(nearIsland(0, 0), true);
    EXPECT_EQ(selectedTabs().size(), 2);
    pointer.release();

    preferences->set(QStringLiteral("mokuIslandAutoShelf"), false);
    pointer.beginDrag({QStringLiteral("text/uri-list")});
    pointer.move(nearIsland(0, 0), true);
    EXPECT_EQ(selectedTabs().size(), 2);
    EXPECT_TRUE(island.model().hovering());
}

// The island's deferred callbacks, against their timings.
TEST_F(NotchIslandTest, ASecondEmphasisPutsOffTheFirstOnesReset) {
    island.emphasize(4);
    clock.advance(1s);
    island.emphasize(4);
    clock.advance(3500ms);
    EXPECT_TRUE(island.model().emphasized()) << "the first reset never runs";
    clock.advance(500ms);
    EXPECT_FALSE(island.model().emphasized()) << "4 s after the second";
}

TEST_F(NotchIslandTest, MovingAboutInsideTheIslandWritesHoveringOnceOnEntryAndOnceOnExit) {
    island.show();
    int writes = 0;
    QObject::connect(&island.model(), &MokuIslandModel::hoveringChanged, &context, [&] { ++writes; });
    for (const double dx : {0.0, 5.0, -5.0, 10.0}) pointer.move(nearIsland(dx, 0), false);
    EXPECT_EQ(writes, 1);
    for (const double dy : {-200.0, -250.0}) pointer.move(nearIsland(0, dy), false);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(island.model().hovering());
}

}  // namespace
}  // namespace tavlo::island

#include <gtest/gtest.h>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "island/MokuNotchGeometry.h"
#include "island/NotchScreen.h"
#include "surfaces/IslandFixture.h"
#include "surfaces/MokuIslandView.h"
#include "surfaces/PillContent.h"

namespace tavlo::surfaces {
namespace {

using island::MokuNotchActivity;
using Leading = PillLeading::Kind;
using Trailing = PillTrailing::Kind;
namespace activity = island::activity;

TEST(PillTest, LeadingViewPerActivity) {
    struct Case {
        const char* what;
        std::optional<MokuNotchActivity> activity;
        bool hasNotch;
        bool hasArtwork;
        PillLeading expected;
    };
    const QList<Case> cases = {
        {"idle under a notch", std::nullopt, true, false, {Leading::face, {}, false}},
        {"idle without a notch: face and name", std::nullopt, false, false, {Leading::face, {}, true}},
        {"an event", activity::Event{"Standup", 4}, true, false, {Leading::event, "Standup"}},
        {"charging", activity::Charging{40}, false, false, {Leading::charging}},
        {"music with artwork", activity::Music{true}, true, true, {Leading::artwork}},
        {"music without artwork falls back to the face", activity::Music{true}, true, false, {Leading::face}},
        {"a focus session shows the face without its name", activity::Focus{60, 120}, false, false, {Leading::face}},
        {"notifications", activity::Notifications{3}, true, true, {Leading::face}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pillLeading(c.activity, c.hasNotch, c.hasArtwork), c.expected);
    }
}

TEST(PillTest, TrailingViewPerActivity) {
    struct Case {
        const char* what;
        std::optional<MokuNotchActivity> activity;
        std::optional<island::MokuTrack> track;
        PillTrailing expected;
    };
    island::MokuTrack paused;
    paused.playing = false;
    island::MokuTrack playing;
    playing.playing = true;
    PillTrailing recording{Trailing::recordingDot, "01:05"};
    recording.recording = true;
    PillTrailing charging{Trailing::battery, "%57", ui::ColourRole::green};
    charging.percent = 57;
    PillTrailing music{Trailing::equalizer};
    music.playing = true;
    const QList<Case> cases = {
        {"focus", activity::Focus{90, 360}, {}, {Trailing::ring, "01:30", ui::ColourRole::accentText, 0.25}},
        {"focus with total 0 draws remaining / 1",
         activity::Focus{30, 0},
         {},
         {Trailing::ring, "00:30", ui::ColourRole::accentText, 30}},
        {"timer", activity::Timer{3725, 7450}, {}, {Trailing::ring, "1:02:05", ui::ColourRole::contrast, 0.5}},
        {"timer with total 0", activity::Timer{0, 0}, {}, {Trailing::ring, "00:00", ui::ColourRole::contrast, 0}},
        {"meeting recording", activity::Meeting{65, true}, {}, recording},
        {"meeting paused", activity::Meeting{65, false}, {}, {Trailing::recordingDot, "01:05"}},
        {"charging", activity::Charging{57}, {}, charging},
        {"an event in 5 minutes is orange",
         activity::Event{"Standup", 5},
         {},
         {Trailing::minutes, "5 dk", ui::ColourRole::orange}},
        {"an event in 6 minutes is ink",
         activity::Event{"Standup", 6},
         {},
         {Trailing::minutes, "6 dk", ui::ColourRole::contrast}},
        {"music playing", activity::Music{true}, playing, music},
        {"music paused", activity::Music{true}, paused, {Trailing::equalizer}},
        {"music without a track", activity::Music{true}, std::nullopt, {Trailing::equalizer}},
        {"99 notifications", activity::Notifications{99}, {}, {Trailing::notifications, "99"}},
        {"100 notifications read 99+", activity::Notifications{100}, {}, {Trailing::notifications, "99+"}},
        {"timer done", activity::TimerDone{}, {}, {Trailing::timerDone, "Süre bitti", ui::ColourRole::accentText}},
        {"nothing", std::nullopt, {}, {Trailing::none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pillTrailing(c.activity, c.track), c.expected);
    }
}

struct ViewFixture : test::IslandFixture {
    MokuIslandView view{{environment, model, controls, media, live, {}}};

    ViewFixture() {
        view.resize(800, 200);
        view.show();
    }
    void click(QPointF at) {
        QTest::mousePress(&view, Qt::LeftButton, {}, at.toPoint());
        QTest::mouseRelease(&view, Qt::LeftButton, {}, at.toPoint());
    }
};

TEST(PillTest, ShoulderCornerAndShadowFollowTheNotchAndTheOpenState) {
    struct Case {
        bool hasNotch;
        bool open;
        double shoulder, corner;
    };
    for (const Case& c :
         {Case{true, false, 7, 11}, Case{true, true, 14, 30}, Case{false, false, 0, 17}, Case{false, true, 0, 30}}) {
        SCOPED_TRACE(testing::Message() << "notch " << c.hasNotch << " open " << c.open);
        ViewFixture fixture;
        fixture.model.setHasNotch(c.hasNotch);
        fixture.model.setOpen(c.open);
        EXPECT_EQ(fixture.view.shoulder(), c.shoulder);
        EXPECT_EQ(fixture.view.corner(), c.corner);
        const QSizeF size = fixture.model.size();
        EXPECT_EQ(fixture.view.pillRect().size(), QSizeF(size.width() + 2 * c.shoulder, size.height()));
    }

    // Closed, a notched pill casts no shadow; one without a notch casts a faint one.
    for (const bool hasNotch : {true, false}) {
        ViewFixture fixture;
        fixture.model.setHasNotch(hasNotch);
        fixture.model.setNotchWidth(hasNotch ? 185 : 0);
        const QImage image = test::render(fixture.view, 2);
        const QRectF pill = fixture.view.pillRect();
        const QColor below = test::colourAt(image, {pill.center().x(), pill.bottom() + 3});
        if (hasNotch)
            EXPECT_EQ(below.alpha(), 0);
        else
            EXPECT_GT(below.alpha(), 10);
        EXPECT_EQ(test::colourAt(image, pill.center()).alpha(), 255);
    }
}

TEST(PillTest, ATapWhileClosedAsksTheVudeForTheModelsTab) {
    ViewFixture fixture;
    fixture.model.setTab(island::MokuIslandTab::shelf);
    fixture.click(fixture.view.pillRect().center());
    EXPECT_EQ(fixture.log, QStringList{"openInVude shelf"});
    fixture.click(QPointF(2, 190));
    EXPECT_EQ(fixture.log.size(), 1) << "a click beside the pill is no tap";

    fixture.log.clear();
    fixture.model.setOpen(true);
    fixture.click(fixture.view.pillRect().center());
    EXPECT_TRUE(fixture.log.isEmpty()) << "a tap while open does nothing";
}

TEST(PillTest, DragsMoveOnlyAFreeClosedIsland) {
    island::NotchScreen screen;
    screen.name = QStringLiteral("Screen");
    screen.frame = {0, 0, 1512, 982};
    screen.visibleFrame = {0, 0, 1512, 950};
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "free" : "at the top");
        ViewFixture fixture;
        if (free)
            fixture.model.setFreeGeometry(island::MokuNotchGeometry(screen, island::MokuIslandAlignment::free, {}));
        const QPoint start = fixture.view.pillRect().center().toPoint();
        QTest::mousePress(&fixture.view, Qt::LeftButton, {}, start);
        QMouseEvent small(QEvent::MouseMove, start + QPoint(2, 0), fixture.view.mapToGlobal(start + QPoint(2, 0)),
                          Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&fixture.view, &small);
        EXPECT_TRUE(fixture.log.isEmpty()) << "less than 4 points is no drag yet";
        for (const int dx : {6, 20}) {
            QMouseEvent move(QEvent::MouseMove, start + QPoint(dx, 0), fixture.view.mapToGlobal(start + QPoint(dx, 0)),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(&fixture.view, &move);
        }
        QTest::mouseRelease(&fixture.view, Qt::LeftButton, {}, start + QPoint(20, 0));
        if (free)
            EXPECT_EQ(fixture.log, (QStringList{"dragChanged", "dragChanged", "dragEnded"}));
        else
            EXPECT_EQ(fixture.log, QStringList{"openInVude home"}) << "no drag: the release is a tap";
    }
}

TEST(PillTest, PicturesPerActivityWithAndWithoutANotch) {
    const QList<std::pair<const char*, std::optional<MokuNotchActivity>>> activities = {
        {"idle", std::nullopt},
        {"focus", activity::Focus{754, 1500}},
        {"meeting", activity::Meeting{3725, true}},
        {"timer", activity::Timer{65, 300}},
        {"charging", activity::Charging{72}},
        {"event", activity::Event{"Tasarım incelemesi", 4}},
        {"music", activity::Music{true}},
        {"notifications", activity::Notifications{120}},
        {"timer-done", activity::TimerDone{}},
    };
    for (const bool hasNotch : {true, false}) {
        for (const auto& [name, current] : activities) {
            SCOPED_TRACE(name);
            ViewFixture fixture;
            fixture.model.setHasNotch(hasNotch);
            fixture.model.setNotchWidth(hasNotch ? 185 : 0);
            fixture.model.setActivity(current);
            fixture.view.resize(QSize(qCeil(fixture.view.pillRect().width()) + 40, 60));
            const QRectF pill = fixture.view.pillRect();
            QWidget* content = fixture.view.content();
            ASSERT_NE(content, nullptr);
            EXPECT_EQ(content->geometry(), pill.toAlignedRect());
            // Both sides of the row stay inside the pill.
            for (const char* side : {"pillLeading", "pillTrailing"}) {
                QWidget* part = content->findChild<QWidget*>(side);
                ASSERT_NE(part, nullptr) << side;
                const QRect inView(part->mapTo(&fixture.view, QPoint()), part->size());
                EXPECT_TRUE(pill.toAlignedRect().contains(inView)) << side;
            }
            test::saveAtBothScales(fixture.view, QStringLiteral("pill-%1-%2").arg(name, hasNotch ? "notch" : "plain"));
        }
    }
}

TEST(PillTest, ToastHangsThirtyPointsBelowThePill) {
    ViewFixture fixture;
    fixture.model.setToast(QStringLiteral("Arşiv.zip hazır"));
    fixture.clock.advance(std::chrono::milliseconds(400));
    QLabel* toast = fixture.view.toast();
    ASSERT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->text(), QStringLiteral("Arşiv.zip hazır"));
    EXPECT_NEAR(toast->geometry().bottom() + 1, fixture.view.pillRect().bottom() + 30, 1);
    EXPECT_NEAR(toast->geometry().center().x(), fixture.view.pillRect().center().x(), 1);
    test::saveAtBothScales(fixture.view, QStringLiteral("pill-toast"));
    fixture.model.setToast(std::nullopt);
    EXPECT_FALSE(toast->isVisible());
}

TEST(PillTest, TheLiveRingComesAndGoesWithTheConversation) {
    ViewFixture fixture;
    EXPECT_EQ(fixture.view.findChild<QWidget*>(QStringLiteral("liveRing")), nullptr);
    fixture.live.set(true);
    EXPECT_NE(fixture.view.findChild<QWidget*>(QStringLiteral("liveRing")), nullptr);
    fixture.live.set(false);
    EXPECT_EQ(fixture.view.findChild<QWidget*>(QStringLiteral("liveRing")), nullptr);
}

}  // namespace
}  // namespace tavlo::surfaces

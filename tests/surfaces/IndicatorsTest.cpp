#include <gtest/gtest.h>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "support/PaintCounter.h"
#include "surfaces/BatteryGlyph.h"
#include "surfaces/Equalizer.h"
#include "surfaces/InkWash.h"
#include "surfaces/IslandCard.h"
#include "surfaces/IslandReveal.h"
#include "surfaces/IslandSearchField.h"
#include "surfaces/MediaButton.h"
#include "surfaces/ProgressRing.h"
#include "surfaces/SurfaceFixture.h"
#include "ui/Colors.h"

namespace tavlo::surfaces {
namespace {

using namespace std::chrono_literals;
using test::colourAt;
using test::near;

// A point on the ring's centre line at `degrees` clockwise from twelve o'clock.
QPointF onRing(double side, double degrees) {
    const double radius = (side - 2.2) / 2;
    const double angle = degrees * M_PI / 180;
    return QPointF(side / 2 + radius * std::sin(angle), side / 2 - radius * std::cos(angle));
}

TEST(IndicatorsTest, ProgressRingStartsAtTwelveAndGrowsClockwise) {
    struct Case {
        double progress;
        double degrees;
        bool full;
    };
    const QColor faint = ui::colors::withOpacity(ui::colors::accent(), 0.28);
    for (const Case& c : {Case{0, 0, false}, Case{0, 90, false}, Case{0.25, 45, true}, Case{0.25, 135, false},
                          Case{0.25, 315, false}, Case{1, 5, true}, Case{1, 270, true}, Case{1, 355, true}}) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << " at " << c.degrees << "°");
        ProgressRing ring(c.progress);
        ring.resize(40, 40);
        for (const qreal ratio : {1.0, 2.0}) {
            const QColor colour = colourAt(test::render(ring, ratio), onRing(40, c.degrees));
            EXPECT_TRUE(near(colour, c.full ? ui::colors::accent() : faint, 20))
                << colour.name(QColor::HexArgb).toStdString();
        }
    }
}

TEST(IndicatorsTest, BatteryChargeIsAShareOfTwentyPointsInsideItsPadding) {
    test::SurfaceFixture fixture;
    struct Case {
        int percent;
        double frame;
    };
    for (const Case& c : {Case{0, 4}, Case{10, 4}, Case{50, 10}, Case{100, 20}}) {
        SCOPED_TRACE(c.percent);
        BatteryGlyph glyph(fixture.appearance, c.percent);
        glyph.resize(40, 11);
        EXPECT_DOUBLE_EQ(glyph.chargeFrame().width(), c.frame);
        const QImage image = test::render(glyph, 2);
        const double right = c.frame - BatteryGlyph::padding;
        EXPECT_TRUE(near(colourAt(image, {1.5 + 0.5, 5.5}), ui::colors::green(), 30));
        EXPECT_TRUE(near(colourAt(image, {right - 0.5, 5.5}), ui::colors::green(), 30));
        EXPECT_FALSE(near(colourAt(image, {right + 0.5, 5.5}), ui::colors::green(), 60)) << "the padding stays clear";
        EXPECT_FALSE(near(colourAt(image, {3, 0.75}), ui::colors::green(), 60)) << "the padding stays clear";
    }
    BatteryGlyph pill(fixture.appearance, 100);
    pill.resize(22, 11);
    EXPECT_LE(pill.chargeFrame().right(), 22 - 1 - 1.5) << "the charge stays inside the outline";
    test::saveAtBothScales(pill, QStringLiteral("battery-glyph-100"));
}

// The pieces that paint by the appearance's scheme paint all of themselves
// again when it changes, before (or without) a new application palette.
TEST(IndicatorsTest, PiecesPaintedInTheSchemeRepaintWhenItChanges) {
    test::SurfaceFixture fixture;
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(200, 160);
    auto* layout = new QVBoxLayout(&window);
    const QList<QWidget*> pieces = {new BatteryGlyph(fixture.appearance, 50), new InkWash(fixture.appearance, 0.1, 4),
                                    new IslandCard(fixture.appearance, 4, new QLabel(QStringLiteral("Kart"))),
                                    new MediaButton(fixture.appearance, QStringLiteral("play.fill"), 14),
                                    new IslandSearchField(fixture.appearance, QStringLiteral("Ara"))};
    for (QWidget* piece : pieces) {
        piece->setMinimumSize(40, 16);
        layout->addWidget(piece);
    }
    window.show();
    QCoreApplication::processEvents();
    std::vector<std::unique_ptr<tavlo::test::PaintCounter>> counters;
    for (QWidget* piece : pieces) counters.push_back(std::make_unique<tavlo::test::PaintCounter>(*piece));
    fixture.appearance.setScheme(ui::ColorScheme::light);
    for (std::size_t i = 0; i < counters.size(); ++i) {
        QWidget* piece = pieces[int(i)];
        SCOPED_TRACE(piece->metaObject()->className());
        EXPECT_TRUE(QTest::qWaitFor([&] { return counters[i]->painted.contains(piece->rect()); }, 20'000));
    }
}

TEST(IndicatorsTest, EqualizerBarsRangeFromFiveToFourteen) {
    double lowest = 100, highest = 0;
    for (int step = 0; step < 2000; ++step)
        for (double height : Equalizer::barHeights(step * 0.013, true)) {
            lowest = std::min(lowest, height);
            highest = std::max(highest, height);
        }
    EXPECT_NEAR(lowest, 5, 0.05);
    EXPECT_NEAR(highest, 14, 0.05);
    EXPECT_EQ(Equalizer::barHeights(12.5, false), QList<double>({5, 5, 5, 5}));
}

TEST(IndicatorsTest, EqualizerFramesRunOnlyWhileShownPlayingAndMoving) {
    test::SurfaceFixture fixture;
    QWidget window;
    auto* equalizer = new Equalizer(fixture.environment, false, false, &window);
    equalizer->resize(18, 14);
    window.show();
    EXPECT_FALSE(equalizer->isAnimating()) << "paused while not playing";
    equalizer->setPlaying(true);
    EXPECT_TRUE(equalizer->isAnimating());
    equalizer->setReduceMotion(true);
    EXPECT_FALSE(equalizer->isAnimating());
    equalizer->setReduceMotion(false);
    window.hide();
    EXPECT_FALSE(equalizer->isAnimating());
    EXPECT_EQ(fixture.clock.pendingTimers(), 0);

    Equalizer still(fixture.environment, false, false);
    still.resize(18, 14);
    const QImage image = test::render(still, 2);
    // Four bars 5 points tall, centred: accent at the middle row, clear 3 points above it.
    EXPECT_TRUE(near(colourAt(image, {2.5, 7}), ui::colors::accent(), 30));
    EXPECT_EQ(colourAt(image, {2.5, 3.5}).alpha(), 0);
    test::saveAtBothScales(still, QStringLiteral("equalizer-still"));
}

TEST(IndicatorsTest, RevealAtOneLeavesTheContentPixelEqual) {
    test::SurfaceFixture fixture;
    QWidget content;
    content.resize(120, 60);
    auto* layout = new QVBoxLayout(&content);
    layout->addWidget(new QLabel(QStringLiteral("Zibo")));
    auto* ring = new ProgressRing(0.6);
    ring->setFixedSize(20, 20);
    layout->addWidget(ring);
    const QImage plain = test::render(content, 2);

    auto* reveal = new IslandReveal(1, &content);
    content.setGraphicsEffect(reveal);
    const QImage revealed = test::render(content, 2);
    int differing = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) differing += revealed.pixel(x, y) != plain.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(IslandReveal::apply(plain, 1), plain);

    const QImage half = IslandReveal::apply(plain, 0.5);
    EXPECT_NE(half, plain);
    const QImage hidden = IslandReveal::apply(plain, 0);
    for (int y = 0; y < hidden.height(); ++y)
        for (int x = 0; x < hidden.width(); ++x) ASSERT_EQ(hidden.pixelColor(x, y).alpha(), 0);
}

}  // namespace
}  // namespace tavlo::surfaces

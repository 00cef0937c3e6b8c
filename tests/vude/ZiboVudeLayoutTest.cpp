#include <gtest/gtest.h>
#include <QJsonObject>
#include <cmath>

#include "core/Preferences.h"
#include "vude/ZiboVudeLayout.h"
#include "vude/ZiboVudePlacement.h"

namespace tavlo::vude {
namespace {

TEST(ZiboVudePlacement, TheTableOfPlacements) {
    const struct {
        ZiboVudePlacement placement;
        const char* raw;
        const char* title;
        bool vertical;
    } rows[] = {
        {ZiboVudePlacement::bottom, "bottom", "Alt", false}, {ZiboVudePlacement::top, "top", "Üst", false},
        {ZiboVudePlacement::left, "left", "Sol", true},      {ZiboVudePlacement::right, "right", "Sağ", true},
        {ZiboVudePlacement::free, "free", "Serbest", false},
    };
    ASSERT_EQ(std::size(rows), placement::all.size());
    for (size_t index = 0; index < std::size(rows); ++index) {
        EXPECT_EQ(placement::all[index], rows[index].placement);
        EXPECT_EQ(placement::rawValue(rows[index].placement), QLatin1String(rows[index].raw));
        EXPECT_EQ(placement::fromRawValue(QLatin1String(rows[index].raw)), rows[index].placement);
        EXPECT_EQ(placement::title(rows[index].placement), QString::fromUtf8(rows[index].title));
        EXPECT_EQ(placement::vertical(rows[index].placement), rows[index].vertical);
    }
}

TEST(ZiboVudePlacement, TheStoredPlacementIsBottomUnlessExactlyAnother) {
    auto preferences = core::Preferences::inMemory();
    EXPECT_EQ(vudePreferences::placement(*preferences), ZiboVudePlacement::bottom);
    for (const QString& stored : {QString(), QStringLiteral("Left"), QStringLiteral("sol")}) {
        preferences->set(vudePreferences::placementKey.name, stored);
        EXPECT_EQ(vudePreferences::placement(*preferences), ZiboVudePlacement::bottom) << stored.toStdString();
    }
    preferences->set(vudePreferences::placementKey.name, QStringLiteral("left"));
    EXPECT_EQ(vudePreferences::placement(*preferences), ZiboVudePlacement::left);
    EXPECT_TRUE(vudePreferences::isVertical(*preferences));

    preferences->set(vudePreferences::placementKey.name, QStringLiteral("free"));
    EXPECT_FALSE(vudePreferences::isVertical(*preferences));
    preferences->set(vudePreferences::freeVerticalKey.name, true);
    EXPECT_TRUE(vudePreferences::isVertical(*preferences));
}

TEST(ZiboVudePlacement, EachAnchorCoordinateFallsBackOnItsOwn) {
    auto preferences = core::Preferences::inMemory();
    const QString screen = QStringLiteral("DP-1");
    EXPECT_EQ(vudePreferences::anchor(*preferences, screen), QPointF(0.5, 0));
    vudePreferences::anchorKey(screen).write(
        *preferences, QJsonObject{{QStringLiteral("x"), 0.25}, {QStringLiteral("y"), QStringLiteral("üst")}});
    EXPECT_EQ(vudePreferences::anchor(*preferences, screen), QPointF(0.25, 0));
    vudePreferences::anchorKey(screen).write(*preferences, QJsonObject{{QStringLiteral("y"), 0.75}});
    EXPECT_EQ(vudePreferences::anchor(*preferences, screen), QPointF(0.5, 0.75));
    EXPECT_EQ(vudePreferences::anchor(*preferences, QStringLiteral("HDMI-1")), QPointF(0.5, 0));
}

TEST(ZiboVudeLayout, Scale) {
    const std::pair<double, double> cases[] = {{0, 1.0}, {0.5, 0.8}, {1.1, 1.1}, {2, 1.3}, {std::nan(""), 0.8}};
    for (const auto& [stored, used] : cases) EXPECT_DOUBLE_EQ(ZiboVudeLayout::scale(stored), used) << stored;
}

TEST(ZiboVudeLayout, NaturalLengths) {
    EXPECT_EQ(ZiboVudeLayout::verticalLength(0, 0, false), 318);
    EXPECT_EQ(ZiboVudeLayout::verticalLength(1, 0, false), 318);
    EXPECT_EQ(ZiboVudeLayout::verticalLength(3, 2, true), 270 + 66 + 152 + 24);

    const auto tenPixels = [](const QString&) { return 10.0; };
    EXPECT_EQ(ZiboVudeLayout::horizontalLength({}, 0, false, tenPixels), 360);
    EXPECT_EQ(ZiboVudeLayout::horizontalLength({}, 0, true, tenPixels), 392);
    // Two titles: 2 × (10 + 42) + 4 = 108, above the 80 floor.
    EXPECT_EQ(ZiboVudeLayout::horizontalLength({"a", "b"}, 1, false, tenPixels), 108 + 280 + 33);
    EXPECT_EQ(ZiboVudeLayout::horizontalLength(QStringList(30, QStringLiteral("Faturalar")), 12, true), 900);
    EXPECT_GT(ZiboVudeLayout::titleWidth(QStringLiteral("Faturalar")),
              ZiboVudeLayout::titleWidth(QStringLiteral("İş")));
}

TEST(ZiboVudeLayout, SharingTheLength) {
    const struct {
        double available, drawers, applications;
        std::pair<double, double> result;
    } cases[] = {
        {300, 200, 66, {200, 66}}, {100, 200, 66, {67, 33}}, {100, 0, 150, {0, 100}},
        {100, 150, 0, {100, 0}},   {-5, 200, 66, {0, 0}},    {0, 0, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZiboVudeLayout::contentLengths(c.available, c.drawers, c.applications), c.result)
            << c.available << ' ' << c.drawers << ' ' << c.applications;
    }
}

TEST(ZiboVudeLayout, PanelFramesInUpwardCoordinates) {
    const QRectF screen(0, 0, 1440, 900);
    const struct {
        ZiboVudePlacement placement;
        QPointF anchor;
        bool freeVertical;
        QRectF frame;
    } cases[] = {
        {ZiboVudePlacement::bottom, {}, false, {420, 14, 600, 62}},
        {ZiboVudePlacement::top, {}, false, {420, 824, 600, 62}},
        {ZiboVudePlacement::left, {}, false, {14, 250, 72, 400}},
        {ZiboVudePlacement::right, {}, false, {1354, 250, 72, 400}},
        {ZiboVudePlacement::free, {0.5, 0}, false, {420, 14, 600, 62}},
        {ZiboVudePlacement::free, {1.2, -1}, false, {826, 14, 600, 62}},
        {ZiboVudePlacement::free, {std::nan(""), 1}, true, {14, 486, 72, 400}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZiboVudeLayout::frame(screen, c.placement, c.anchor, c.freeVertical, 400, 600, 1), c.frame)
            << placement::rawValue(c.placement).toStdString();
    }
    // Longer than the screen: cut to the visible length less 28, 14 from the edge.
    EXPECT_EQ(ZiboVudeLayout::frame(QRectF(100, 50, 500, 300), ZiboVudePlacement::left, {}, false, 900, 600, 1.3),
              QRectF(114, 64, 93.6, 272));
}

}  // namespace
}  // namespace tavlo::vude

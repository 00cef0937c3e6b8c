#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>

#include "core/Preferences.h"
#include "island/MokuIslandPreferences.h"
#include "island/MokuNotchGeometry.h"

namespace tavlo::island {
namespace {

// A 1512 x 982 screen with a 32-point camera notch between two 662-point
// menu-bar strips; its menu bar is as tall as the notch.
NotchScreen notchedScreen() {
    NotchScreen screen;
    screen.name = QStringLiteral("Built-in Display");
    screen.frame = {0, 0, 1512, 982};
    screen.visibleFrame = {0, 0, 1512, 950};
    screen.safeAreaTopInset = 32;
    screen.auxiliaryTopLeftArea = QRectF(0, 950, 662, 32);
    screen.auxiliaryTopRightArea = QRectF(850, 950, 662, 32);
    return screen;
}

MokuNotchGeometry on(const NotchScreen& screen, MokuIslandAlignment alignment,
                     std::optional<QPointF> anchor = std::nullopt) {
    return MokuNotchGeometry(screen, alignment, anchor);
}

TEST(NotchGeometry, FindsTheNotchOnlyWithAnInsetAndBothSideAreas) {
    const NotchScreen notched = notchedScreen();
    EXPECT_EQ(on(notched, MokuIslandAlignment::center).notch(), QRectF(662, 950, 188, 32));
    NotchScreen oneArea = notched;
    oneArea.auxiliaryTopRightArea.reset();
    EXPECT_EQ(on(oneArea, MokuIslandAlignment::center).notch(), std::nullopt);
    NotchScreen noInset = notched;
    noInset.safeAreaTopInset = 0;
    EXPECT_EQ(on(noInset, MokuIslandAlignment::center).notch(), std::nullopt);
}

TEST(NotchGeometry, DerivedValuesPerAlignment) {
    const MokuNotchGeometry center = on(notchedScreen(), MokuIslandAlignment::center);
    EXPECT_TRUE(center.hasNotch());
    EXPECT_EQ(center.notchWidth(), 188);
    EXPECT_EQ(center.notchHeight(), 32);
    EXPECT_EQ(center.topInset(), 0);
    const MokuNotchGeometry leading = on(notchedScreen(), MokuIslandAlignment::leading, QPointF(1, 1));
    EXPECT_FALSE(leading.hasNotch());
    EXPECT_EQ(leading.notchWidth(), 0);
    EXPECT_EQ(leading.notchHeight(), 32);
    EXPECT_EQ(leading.menuBarHeight(), 32);
    EXPECT_EQ(leading.topInset(), 38);
    EXPECT_EQ(leading.freeAnchor(), std::nullopt) << "an anchor is kept only for the free placement";
    EXPECT_EQ(leading.midX(), 756);
    EXPECT_EQ(on(notchedScreen(), MokuIslandAlignment::free).freeBounds(), QRectF(8, 8, 1496, 936));
}

struct RectCase {
    const char* name;
    MokuNotchGeometry geometry;
    QSizeF size;
    QRectF expected;
};

TEST(NotchGeometry, IslandRectangles) {
    NotchScreen plain = notchedScreen();
    plain.safeAreaTopInset = 0;
    NotchScreen leftOfPrimary = plain;
    leftOfPrimary.frame = {-1512, 0, 1512, 982};
    leftOfPrimary.visibleFrame = {-1512, 0, 1512, 950};
    const RectCase cases[] = {
        {"around the notch", on(notchedScreen(), MokuIslandAlignment::center), {260, 32}, {626, 950, 260, 32}},
        {"leading, under the menu bar",
         on(notchedScreen(), MokuIslandAlignment::leading),
         {128, 34},
         {12, 910, 128, 34}},
        {"trailing", on(notchedScreen(), MokuIslandAlignment::trailing), {128, 34}, {1372, 910, 128, 34}},
        {"centre without notch, half rounds up",
         on(plain, MokuIslandAlignment::center),
         {259, 34},
         {627, 910, 259, 34}},
        {"negative half rounds away from zero",
         on(leftOfPrimary, MokuIslandAlignment::center),
         {259, 34},
         {-886, 910, 259, 34}},
        {"fractional height kept",
         on(notchedScreen(), MokuIslandAlignment::center),
         {271.5, 36.5},
         {620, 945.5, 272, 36.5}},
        {"free without anchor: top centre",
         on(notchedScreen(), MokuIslandAlignment::free),
         {260, 36},
         {626, 908, 260, 36}},
        {"free, anchor 20 below the top snaps up",
         on(notchedScreen(), MokuIslandAlignment::free, QPointF(500, 924)),
         {260, 36},
         {370, 908, 260, 36}},
        {"free, anchor near the left edge moves 70 in",
         on(notchedScreen(), MokuIslandAlignment::free, QPointF(18, 500)),
         {100, 36},
         {28, 464, 100, 36}},
        {"free, open near the bottom grows upward",
         on(notchedScreen(), MokuIslandAlignment::free, QPointF(756, 50)),
         {720, 380},
         {396, 14, 720, 380}},
        {"free, closed near the bottom",
         on(notchedScreen(), MokuIslandAlignment::free, QPointF(756, 50)),
         {260, 36},
         {626, 14, 260, 36}},
    };
    for (const RectCase& c : cases) EXPECT_EQ(c.geometry.islandRect(c.size), c.expected) << c.name;
}

TEST(NotchGeometry, PanelAndSurfaceFrames) {
    NotchScreen plain = notchedScreen();
    plain.safeAreaTopInset = 0;
    const QSizeF largest(884, 412);
    EXPECT_EQ(on(notchedScreen(), MokuIslandAlignment::center).panelFrame(largest, {}), QRectF(274, 530, 964, 452));
    EXPECT_EQ(on(plain, MokuIslandAlignment::center).panelFrame(largest, {}), QRectF(274, 492, 964, 490));
    EXPECT_EQ(on(notchedScreen(), MokuIslandAlignment::leading).panelFrame(largest, {}), QRectF(0, 492, 964, 490));
    EXPECT_EQ(on(notchedScreen(), MokuIslandAlignment::trailing).panelFrame(largest, {}), QRectF(548, 492, 964, 490));
    EXPECT_EQ(on(notchedScreen(), MokuIslandAlignment::free).panelFrame(largest, {214}), QRectF(274, 492, 964, 490))
        << "grown by 40 and cut at the screen's top";

    const MokuNotchGeometry center = on(notchedScreen(), MokuIslandAlignment::center);
    const QRectF island(626, 950, 260, 32);
    EXPECT_EQ(center.surfaceFrame({2000, 300}, island), QRectF(8, 642, 1496, 300));
    EXPECT_EQ(center.surfaceFrame({400, 300}, island), QRectF(556, 642, 400, 300));
}

TEST(NotchGeometry, TinyVisibleFramesCollapseWithoutError) {
    const MokuNotchGeometry tiny(std::nullopt, {0, 0, 10, 10}, {0, 0, 10, 10}, MokuIslandAlignment::free, std::nullopt);
    EXPECT_EQ(tiny.freeBounds().width(), 0);
    EXPECT_EQ(tiny.freeBounds().height(), 0);
    EXPECT_EQ(tiny.islandRect({260, 36}).size(), QSizeF(0, 0));
    EXPECT_EQ(tiny.surfaceFrame({400, 300}, {0, 0, 10, 10}).size(), QSizeF(0, 0));
}

TEST(NotchGeometry, EqualityComparesAllFields) {
    EXPECT_EQ(on(notchedScreen(), MokuIslandAlignment::center), on(notchedScreen(), MokuIslandAlignment::center));
    NotchScreen plain = notchedScreen();
    plain.safeAreaTopInset = 0;
    EXPECT_NE(on(plain, MokuIslandAlignment::center), on(notchedScreen(), MokuIslandAlignment::center));
    EXPECT_NE(on(plain, MokuIslandAlignment::free, QPointF(1, 1)), on(plain, MokuIslandAlignment::free));
}

TEST(IslandPreferences, ReadersFallBackToTheirDefaults) {
    const auto preferences = core::Preferences::inMemory();
    const MokuIslandPreferences island(*preferences);
    EXPECT_EQ(island.idleOpacityValue(), 1);
    EXPECT_EQ(island.alignment(), MokuIslandAlignment::center);
    EXPECT_TRUE(island.isOn(MokuIslandPreferences::events));

    const std::pair<std::optional<double>, double> opacities[] = {{0.1, 0.25}, {5, 1}, {0.6, 0.6}};
    for (const auto& [stored, read] : opacities) {
        preferences->set(MokuIslandPreferences::idleOpacity.name, *stored);
        EXPECT_EQ(island.idleOpacityValue(), read) << *stored;
    }
    preferences->set(MokuIslandPreferences::idleOpacity.name, "0.5");
    EXPECT_EQ(island.idleOpacityValue(), 1);

    preferences->set(MokuIslandPreferences::position.name, "Center");
    EXPECT_EQ(island.alignment(), MokuIslandAlignment::center);
    preferences->set(MokuIslandPreferences::position.name, "trailing");
    EXPECT_EQ(island.alignment(), MokuIslandAlignment::trailing);
    preferences->set(MokuIslandPreferences::position.name, true);
    EXPECT_EQ(island.alignment(), MokuIslandAlignment::center);

    preferences->set(MokuIslandPreferences::charging, "false");
    EXPECT_TRUE(island.isOn(MokuIslandPreferences::charging));
    preferences->set(MokuIslandPreferences::charging, false);
    EXPECT_FALSE(island.isOn(MokuIslandPreferences::charging));
}

TEST(IslandPreferences, FreeAnchorsAreSavedPerScreenRelativeToItsFrame) {
    const auto preferences = core::Preferences::inMemory();
    const MokuIslandPreferences island(*preferences);
    const NotchScreen builtIn = notchedScreen();
    NotchScreen external;
    external.name = QStringLiteral("DELL U2720Q");
    external.frame = {1512, 0, 2560, 1440};

    preferences->set(MokuIslandPreferences::freeAnchors.name,
                     QJsonObject{{"Other", "kept"}, {builtIn.name, QJsonArray{0.5}}});
    EXPECT_EQ(island.freeAnchor(builtIn), std::nullopt) << "not two numbers";

    MokuIslandPreferences::saveFreeAnchor(*preferences, QPointF(378, 491), builtIn);
    MokuIslandPreferences::saveFreeAnchor(*preferences, QPointF(1512 + 640, 1080), external);
    EXPECT_EQ(island.freeAnchor(builtIn), QPointF(378, 491));
    EXPECT_EQ(preferences->json(MokuIslandPreferences::freeAnchors.name)->toObject().value(builtIn.name),
              QJsonArray({0.25, 0.5}));

    // The same relative place after a resolution change, and for a screen of the same name.
    NotchScreen scaled = builtIn;
    scaled.frame = {0, 0, 3024, 1964};
    EXPECT_EQ(island.freeAnchor(scaled), QPointF(756, 982));

    MokuIslandPreferences::saveFreeAnchor(*preferences, std::nullopt, builtIn);
    EXPECT_EQ(island.freeAnchor(builtIn), std::nullopt);
    EXPECT_EQ(island.freeAnchor(external), QPointF(2152, 1080));
    EXPECT_EQ(preferences->json(MokuIslandPreferences::freeAnchors.name)->toObject().value("Other"),
              QJsonValue("kept"));

    MokuIslandPreferences::resetFreeAnchors(*preferences);
    EXPECT_FALSE(preferences->contains(MokuIslandPreferences::freeAnchors.name));
}

TEST(ScreenCoordinates, ConvertsAtTheWindowBoundary) {
    const ScreenCoordinates coordinates(1080);
    EXPECT_EQ(coordinates.upward(QRectF(100, 0, 200, 30)), QRectF(100, 1050, 200, 30));
    EXPECT_EQ(coordinates.toQt(QRectF(100, 1050, 200, 30)), QRectF(100, 0, 200, 30));
    EXPECT_EQ(coordinates.toQt(QPointF(5, 1080)), QPointF(5, 0));

    // A real screen has no notch, so the island hangs under the panel.
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const NotchScreen screen = notchScreen(*primary, ScreenCoordinates::current());
    EXPECT_EQ(screen.frame, QRectF(QPointF(0, 0), QSizeF(primary->geometry().size())));
    const MokuNotchGeometry geometry(screen, MokuIslandAlignment::center, std::nullopt);
    EXPECT_FALSE(geometry.hasNotch());
    const QRectF island = ScreenCoordinates::current().toQt(geometry.islandRect({128, 34}));
    EXPECT_EQ(island.top(), 6) << "six points below the top when no panel takes room";
}

}  // namespace
}  // namespace tavlo::island

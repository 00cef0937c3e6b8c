#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ui/MemoryAppearance.h"
#include "ui/RoleText.h"
#include "ui/SchemeFollowing.h"

namespace tavlo::ui {
namespace {

QPalette scheme(const QColor& window, const QColor& text) {
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

QColor textOf(const QWidget& widget) {
    return widget.palette().color(QPalette::WindowText);
}

// The application's palette changed as the shell paints a new scheme, and the next turn ran.
void paint(const QPalette& palette) {
    QApplication::setPalette(palette);
    QApplication::processEvents();
}

TEST(SchemeFollowingTest, ARoleColourIsTakenAgainWhenTheSchemeChangesWhileShown) {
    const QPalette before = QApplication::palette();
    const QPalette light = scheme(Qt::white, Qt::black);
    const QPalette dark = scheme(QColor(30, 30, 30), Qt::white);
    paint(light);
    QWidget window;
    auto* error = new QLabel(QStringLiteral("Olmadı"), &window);
    useRoleColour(*error, ColourRole::error);
    window.show();
    EXPECT_EQ(textOf(*error), roleColour(ColourRole::error, light));

    paint(dark);
    EXPECT_EQ(textOf(*error), roleColour(ColourRole::error, dark));
    paint(light);
    EXPECT_EQ(textOf(*error), roleColour(ColourRole::error, light));

    // Asked again, the widget keeps one follower, and the newest colour.
    useRoleColour(*error, ColourRole::warning);
    EXPECT_EQ(error->findChildren<QObject*>(QStringLiteral("schemeFollower:roleColour")).size(), 1);
    paint(dark);
    EXPECT_EQ(textOf(*error), roleColour(ColourRole::warning, dark));

    // A colour the view gave since stands through later changes.
    QPalette own = error->palette();
    own.setColor(QPalette::WindowText, Qt::blue);
    error->setPalette(own);
    paint(light);
    EXPECT_EQ(textOf(*error), QColor(Qt::blue));
    paint(before);
}

TEST(SchemeFollowingTest, ARestyleRunsAtOnceAndAfterEachChangeUntilTheWidgetIsGone) {
    const QPalette before = QApplication::palette();
    int runs = 0;
    {
        QWidget widget;
        followScheme(widget, [&runs] { ++runs; });
        EXPECT_EQ(runs, 1);
        paint(scheme(QColor(30, 30, 30), Qt::white));
        EXPECT_EQ(runs, 2);
    }
    paint(before);
    EXPECT_EQ(runs, 2);
}

// A scheme chosen in the appearance reaches a widget that follows it at once,
// before (or without) a new palette; asked again, the widget keeps one follower
// and the newest restyle, run once a change.
// A view opened and closed many times a day: each widget it followed leaves the application's palette watch with
// it, not at the next change of scheme; and a restyle that ends another followed widget is safe.
TEST(SchemeFollowingTest, WidgetsThatEndLeaveNothingBehindInThePaletteWatch) {
    const QPalette before = QApplication::palette();
    MemoryAppearance appearance(ColorScheme::light);
    const qsizetype held = heldSchemeFollowers();
    for (int opening = 0; opening < 50; ++opening) {
        QWidget view;
        auto* title = new QLabel(QStringLiteral("Başlık"), &view);
        followSchemeText(*title, [] { return QColor(Qt::black); });
        followScheme(
            *title, appearance, [] {}, QStringLiteral("wash"));
        useRoleColour(*new QLabel(QStringLiteral("Olmadı"), &view), ColourRole::error);
        ASSERT_EQ(heldSchemeFollowers(), held + 3) << "opening " << opening;
    }
    EXPECT_EQ(heldSchemeFollowers(), held);

    QWidget view;
    auto* ending = new QLabel(&view);
    int endingRestyles = 0;
    followScheme(*ending, [&] { ++endingRestyles; });
    auto* ender = new QLabel(&view);
    followScheme(*ender, [&] {
        delete ending;
        ending = nullptr;
    });
    // The one to end may come first or second in the watch: both orders run.
    auto* second = new QLabel(&view);
    int secondRestyles = 0;
    followScheme(*second, [&] { ++secondRestyles; });
    paint(scheme(QColor(30, 30, 30), Qt::white));
    EXPECT_EQ(ending, nullptr);
    EXPECT_EQ(endingRestyles, 1) << "run once as it was followed, and not after it was ended";
    EXPECT_EQ(secondRestyles, 2);
    EXPECT_EQ(heldSchemeFollowers(), held + 2);
    paint(before);
}

TEST(SchemeFollowingTest, AWidgetFollowingAnAppearanceTakesItsSchemeAtOnce) {
    MemoryAppearance appearance;
    QWidget widget;
    QColor held;
    followScheme(widget, appearance, [&] { held = appearance.dark() ? Qt::white : Qt::black; });
    EXPECT_EQ(held, QColor(Qt::black));
    appearance.setScheme(ColorScheme::dark);
    EXPECT_EQ(held, QColor(Qt::white));

    int runs = 0;
    followScheme(widget, appearance, [&runs] { ++runs; });
    EXPECT_EQ(widget.findChildren<QObject*>(QStringLiteral("schemeFollower:")).size(), 1);
    appearance.setScheme(ColorScheme::light);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(held, QColor(Qt::white)) << "the earlier restyle was replaced";
}

// A view that makes its rows anew does so once a switch, and not under a held press: the pressed row stays
// until its release and clicks, then the rows are made in the new scheme.
TEST(SchemeFollowingTest, ARebuildingViewRebuildsOnceASwitchAndOnlyAfterAHeldPressIsReleased) {
    const QPalette before = QApplication::palette();
    MemoryAppearance appearance;
    QWidget view;
    auto* row = new QPushButton(QStringLiteral("Satır"), &view);
    view.show();
    int rebuilds = 0;
    rebuildOnSchemeChange(view, appearance, [&rebuilds] { ++rebuilds; });
    appearance.setScheme(ColorScheme::dark);
    paint(scheme(QColor(30, 30, 30), Qt::white));
    EXPECT_EQ(rebuilds, 1) << "the palette that follows the appearance makes the rows no second time";

    int clicks = 0;
    QObject::connect(row, &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::mousePress(row, Qt::LeftButton);
    appearance.setScheme(ColorScheme::light);
    EXPECT_EQ(rebuilds, 1) << "made anew under the press";
    QTest::mouseRelease(row, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(QTest::qWaitFor([&rebuilds] { return rebuilds == 2; }, 20'000));
    paint(before);
}

}  // namespace
}  // namespace tavlo::ui

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "Legibility.h"
#include "vude/views/DragToMove.h"
#include "vude/views/ResizeEdges.h"
#include "vude/views/ZiboVudeWindowControls.h"

namespace tavlo::vude::views {
namespace {

using Content = ZiboVudeWindowControls::Content;
using Title = ZiboVudeWindowControls::Title;

// A window as the vude and the shell build theirs: a vertical box holding content of a minimum size.
std::unique_ptr<QWidget> windowWith(QSize contentMinimum, Content content, Title title = Title::shown) {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* inside = new QWidget;
    inside->setMinimumSize(contentMinimum);
    layout->addWidget(inside);
    ZiboVudeWindowControls().install(window.get(), content, title);
    window->resize(900, 700);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    return window;
}

QWidget* gripAt(QWidget& window, QPoint point) {
    QWidget* child = window.childAt(point);
    return child != nullptr && child->objectName() == QStringLiteral("windowResizeEdge") ? child : nullptr;
}

// The settings window's content reaches under the bar, so the window is exactly as small as its content allows;
// the library's and the chat's content begins below the bar, which adds its height.
TEST(WindowControls, TheWindowShrinksToItsContentsMinimumAndNoFurther) {
    struct Case {
        const char* name;
        QSize content;
        Content placement;
        QSize window;
    };
    const Case cases[] = {
        {"settings", {820, 580}, Content::underBar, {820, 580}},
        {"library", {700, 420}, Content::belowBar, {700, 448}},
        {"chat", {480, 320}, Content::belowBar, {480, 348}},
    };
    for (const Case& c : cases) {
        auto window = windowWith(c.content, c.placement);
        window->resize(100, 100);
        EXPECT_EQ(window->minimumSize(), c.window) << c.name;
        EXPECT_EQ(window->size(), c.window) << c.name;
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint)) << c.name;
        auto* bar = window->findChild<QWidget*>(QStringLiteral("ZiboVudeTitleBar"));
        ASSERT_NE(bar, nullptr) << c.name;
        EXPECT_EQ(bar->geometry(), QRect(0, 0, window->width(), 28)) << c.name;
    }
}

// The chat's and the library's bars show their window's title; the settings window's bar hides it, the page's own
// header saying where the user is, while the window keeps its title for the window manager.
TEST(WindowControls, TheBarShowsTheWindowsTitleUnlessItIsHidden) {
    ui::kit::test::KitAppearance look;
    look.paint(ColorScheme::light);
    for (const Title title : {Title::shown, Title::hidden}) {
        SCOPED_TRACE(title == Title::shown ? "shown" : "hidden");
        auto window = windowWith({480, 320}, Content::underBar, title);
        window->setWindowTitle(QStringLiteral("Zibo Vude — Ayarlar"));
        QApplication::processEvents();
        auto* bar = window->findChild<QWidget*>(QStringLiteral("ZiboVudeTitleBar"));
        ASSERT_NE(bar, nullptr);
        const QImage picture = ui::kit::test::render(*bar, 2, window->palette().color(QPalette::Window));
        // The middle of the bar, clear of the close button at its right end.
        const ui::kit::test::Ink ink = ui::kit::test::inkOf(picture, bar->rect().adjusted(52, 0, -52, 0));
        if (title == Title::shown) {
            EXPECT_GE(ink.contrast(), ui::kit::test::kLegibleText);
        } else {
            EXPECT_EQ(ink.ink, ink.plate);
        }
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Zibo Vude — Ayarlar"));
    }
}

// A window opens with the keyboard on its content's first control, never on the bar's close button, which comes first
// among its controls and whose Space or Return would close the window unasked.
TEST(WindowControls, TheWindowOpensWithTheKeyboardOnItsContentNotOnTheCloseButton) {
    // As the vude builds its windows: the bar first, then the content.
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    ZiboVudeWindowControls().install(window.get(), Content::belowBar, Title::shown);
    auto* field = new QLineEdit;
    layout->addWidget(field);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 20000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no focus");
}

// Each edge and corner of a frameless window has its band, above everything else there and with its cursor,
// also over a child the window gets later.
// Escape closes the window as it closes a dialog, unless a control of it took the key for itself.
TEST(WindowControls, EscapeThatNoControlTakesClosesTheWindow) {
    auto window = windowWith({480, 320}, Content::belowBar);
    auto* field = new QLineEdit(window.get());
    window->layout()->addWidget(field);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "Escape in its field left it open";

    window->show();
    auto* taker = new QLineEdit(window.get());
    window->layout()->addWidget(taker);
    // A control that takes Escape for itself: a field that clears its text.
    struct Taker : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
                return false;
            ++taken;
            return true;
        }
        int taken = 0;
    } takes;
    taker->installEventFilter(&takes);
    QTest::keyClick(taker, Qt::Key_Escape);
    EXPECT_EQ(takes.taken, 1);
    EXPECT_TRUE(window->isVisible()) << "the control's own Escape closed the window";
    QTest::keyClick(field, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(window->isVisible()) << "Shift+Escape closed it";
}

TEST(WindowControls, ItsEdgesAndCornersAreResizeBandsWithTheirCursors) {
    auto window = windowWith({480, 320}, Content::belowBar);
    const QRect r = window->rect();
    struct Band {
        const char* name;
        QPoint point;
        Qt::CursorShape cursor;
    };
    const Band bands[] = {
        {"left", {1, r.center().y()}, Qt::SizeHorCursor},
        {"right", {r.right() - 1, r.center().y()}, Qt::SizeHorCursor},
        {"top", {r.center().x(), 1}, Qt::SizeVerCursor},
        {"bottom", {r.center().x(), r.bottom() - 1}, Qt::SizeVerCursor},
        {"top left", {2, 2}, Qt::SizeFDiagCursor},
        {"bottom right", {r.right() - 2, r.bottom() - 2}, Qt::SizeFDiagCursor},
        {"top right", {r.right() - 2, 2}, Qt::SizeBDiagCursor},
        {"bottom left", {2, r.bottom() - 2}, Qt::SizeBDiagCursor},
        // The close button sits 8 in from the right, beyond the corner's band.
    };
    // A child placed later below the bar, as the library's content is each time it opens, lies under the bands.
    auto* later = new QWidget(window.get());
    later->setGeometry(window->rect().adjusted(0, 28, 0, 0));
    later->show();
    for (const Band& band : bands) {
        QWidget* grip = gripAt(*window, band.point);
        ASSERT_NE(grip, nullptr) << band.name;
        EXPECT_EQ(grip->cursor().shape(), band.cursor) << band.name;
    }
    // Inside, past the bands, the content takes the pointer; the close button keeps its own.
    EXPECT_EQ(gripAt(*window, r.center()), nullptr);
    EXPECT_EQ(gripAt(*window, QPoint(r.right() - ResizeEdges::band - 1, r.center().y())), nullptr);
    auto* close = window->findChild<QWidget*>(QStringLiteral("windowCloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(window->childAt(close->mapTo(window.get(), close->rect().center())), close);
}

// A press moves nothing; once the pointer has travelled past the drag distance with the button held, the window
// follows it, the point pressed staying under the pointer.
TEST(WindowControls, ADragMovesTheWindowOnlyPastTheDragDistanceWithTheButtonHeld) {
    const int distance = QApplication::startDragDistance();
    const auto event = [](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        return QMouseEvent(type, at, at, at, button, buttons, Qt::NoModifier);
    };
    const QPoint start(300, 200);
    struct Case {
        const char* name;
        QList<QPointF> moves;
        Qt::MouseButtons held;
        QList<QPoint> places;
    };
    const Case cases[] = {
        {"a jitter within the distance, then on past it and back",
         {{distance - 1.0, 0}, {distance + 1.0, 0}, {distance * 3.0, -4}, {1, 0}},
         Qt::LeftButton,
         {start, start + QPoint(distance + 1, 0), start + QPoint(distance * 3, -4), start + QPoint(1, 0)}},
        {"past the distance diagonally",
         {{distance / 2.0 + 1, distance / 2.0 + 1}},
         Qt::LeftButton,
         {start + QPoint(distance / 2 + 1, distance / 2 + 1)}},
        {"past it with the button already up", {{distance * 3.0, 0}}, Qt::NoButton, {start}},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.move(start);
        DragToMove drag;
        drag.press(event(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton), window);
        QList<QPoint> places;
        for (const QPointF& to : c.moves) {
            drag.move(event(QEvent::MouseMove, QPointF(100, 100) + to, c.held), window);
            places.append(window.pos());
        }
        EXPECT_EQ(places, c.places) << c.name;
    }
    QWidget window;
    window.move(start);
    // A click: pressed and released in place, then the pointer goes on without a button.
    DragToMove click;
    click.press(event(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton), window);
    click.release();
    EXPECT_FALSE(click.move(event(QEvent::MouseMove, {300, 300}, Qt::LeftButton), window));
    // A right-button press never moves the window.
    DragToMove right;
    right.press(QMouseEvent(QEvent::MouseButtonPress, {10, 10}, {10, 10}, {10, 10}, Qt::RightButton, Qt::RightButton,
                            Qt::NoModifier),
                window);
    EXPECT_FALSE(right.move(event(QEvent::MouseMove, {300, 300}, Qt::RightButton), window));
    EXPECT_EQ(window.pos(), start);
}

// A band's edges follow the pointer; the opposite edges stay, also where the minimum or maximum size stops them.
TEST(WindowControls, AResizeMovesTheBandsEdgesWithinTheWindowsSizeBounds) {
    const QRect start(100, 100, 600, 400);
    const QSize minimum(480, 348);
    const QSize maximum(800, 500);
    struct Case {
        const char* name;
        Qt::Edges edges;
        QPoint by;
        QRect resized;
    };
    const Case cases[] = {
        {"right, wider", Qt::RightEdge, {50, 30}, {100, 100, 650, 400}},
        {"bottom, lower", Qt::BottomEdge, {50, 30}, {100, 100, 600, 430}},
        {"left, narrower", Qt::LeftEdge, {40, 30}, {140, 100, 560, 400}},
        {"top, taller", Qt::TopEdge, {0, -60}, {100, 40, 600, 460}},
        {"bottom right, both", Qt::BottomEdge | Qt::RightEdge, {80, 50}, {100, 100, 680, 450}},
        {"top left, past the minimum", Qt::TopEdge | Qt::LeftEdge, {500, 500}, {220, 152, 480, 348}},
        {"bottom right, past the minimum", Qt::BottomEdge | Qt::RightEdge, {-500, -500}, {100, 100, 480, 348}},
        {"top right, past the maximum", Qt::TopEdge | Qt::RightEdge, {400, -400}, {100, 0, 800, 500}},
        {"left, past the maximum", Qt::LeftEdge, {-400, 0}, {-100, 100, 800, 400}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResizeEdges::resized(start, c.edges, c.by, minimum, maximum), c.resized) << c.name;
}

// The close button of the chat's, the library's and the settings' bars, built
// in the light scheme and switched while shown to dark and back, as the shell
// paints the application, stands out from the window under it.
TEST(WindowControls, TheCloseSymbolFollowsALiveSwitchOfScheme) {
    ui::kit::test::KitAppearance look;
    look.paint(ColorScheme::light);
    auto window = windowWith({480, 320}, Content::belowBar);
    window->setWindowTitle(QStringLiteral("Sohbet"));
    window->resize(480, 348);
    QApplication::processEvents();
    auto* close = window->findChild<QAbstractButton*>(QStringLiteral("windowCloseButton"));
    ASSERT_NE(close, nullptr);
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        const ui::kit::test::SchemePicture picture =
            ui::kit::test::pictureInScheme(look, *window, QStringLiteral("vude-title-bar-switched"), scheme);
        ui::kit::test::expectLegibleMark(picture, QRect(close->mapTo(window.get(), QPoint()), close->size()),
                                         "the close button");
    }
}

}  // namespace
}  // namespace tavlo::vude::views

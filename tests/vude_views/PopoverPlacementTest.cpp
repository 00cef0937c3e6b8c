#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include "island/MokuIslandTab.h"
#include "support/ScreenshotFolder.h"
#include "vude/ZiboVudePlacement.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/VudePopover.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

using island::MokuIslandTab;
using stripLayout::Control;
using D = ZiboVudeDestination;

// The strip shown on the screen's edge, as the vude's panel stands, with its popovers opened one after the other.
class PopoverPlacement : public ::testing::Test, public test::VudeFixture {
protected:
    PopoverPlacement() {
        project = *pocket.createDrawer(QStringLiteral("Proje"));
        strip.setAttribute(Qt::WA_DontShowOnScreen);
    }

    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The strip along `edge` of the screen, 14 from it, as the placement rules put it.
    void standAt(VudeEdge edge) {
        const char* placement = edge == VudeEdge::leading    ? "left"
                                : edge == VudeEdge::trailing ? "right"
                                : edge == VudeEdge::bottom   ? "bottom"
                                                             : "top";
        vudePreferences::placementKey.write(*preferences, QString::fromLatin1(placement));
        const QSize size = strip.vudeSize().toSize();
        strip.resize(size);
        const QRect a = area();
        QPoint origin;
        switch (edge) {
            case VudeEdge::bottom:
                origin = {a.center().x() - size.width() / 2, a.bottom() + 1 - 14 - size.height()};
                break;
            case VudeEdge::top:
                origin = {a.center().x() - size.width() / 2, a.top() + 14};
                break;
            case VudeEdge::leading:
                origin = {a.left() + 14, a.center().y() - size.height() / 2};
                break;
            case VudeEdge::trailing:
                origin = {a.right() + 1 - 14 - size.width(), a.center().y() - size.height() / 2};
                break;
        }
        strip.move(origin);
        strip.QWidget::show();
        bus.post(vudeNotifications::position, QVariant::fromValue(edge));
    }

    QRect button(Control control, int index = 0) const {
        const QRectF local = strip.controlRect(control, index);
        return {strip.mapToGlobal(local.topLeft().toPoint()), local.size().toSize()};
    }

    // Where the popover must stand: beside its button on the vude's side, centred on it unless that would leave
    // the screen, inside the screen, as large as its content and arrow; and its arrow at the button's middle.
    void expectBeside(const QRect& anchor, VudeEdge edge, const char* step) {
        SCOPED_TRACE(step);
        VudePopover* popover = strip.popover();
        ASSERT_NE(popover, nullptr);
        const QRect frame = popover->geometry();
        const QSize content = popover->content()->size();
        const bool across = edge == VudeEdge::bottom || edge == VudeEdge::top;
        EXPECT_EQ(frame.size(),
                  content + (across ? QSize(0, VudePopover::arrowDepth) : QSize(VudePopover::arrowDepth, 0)));
        EXPECT_TRUE(area().contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height();
        switch (edge) {
            case VudeEdge::bottom:
                EXPECT_EQ(frame.bottom() + 1, anchor.top() - 2);
                break;
            case VudeEdge::top:
                EXPECT_EQ(frame.top(), anchor.bottom() + 3);
                break;
            case VudeEdge::leading:
                EXPECT_EQ(frame.left(), anchor.right() + 3);
                break;
            case VudeEdge::trailing:
                EXPECT_EQ(frame.right() + 1, anchor.left() - 2);
                break;
        }
        const int frameMiddle = across ? frame.center().x() : frame.center().y();
        const int anchorMiddle = across ? anchor.center().x() : anchor.center().y();
        const int low = across ? frame.left() : frame.top();
        const int high = across ? frame.right() : frame.bottom();
        const int screenLow = across ? area().left() : area().top();
        const int screenHigh = across ? area().right() : area().bottom();
        if (low > screenLow && high < screenHigh) {
            EXPECT_LE(std::abs(frameMiddle - anchorMiddle), 1);
        }
        const QPointF tip = popover->mapToGlobal(popover->arrowTip());
        EXPECT_LE(
            std::abs((across ? tip.x() : tip.y()) - (QRectF(anchor).center().*(across ? &QPointF::x : &QPointF::y))()),
            1.0);
    }

    QString project;
    test::RecordingOwner owner;
    ZiboVudeStrip strip{stripServices(), owner};
};

// Straight from one popover to the next, on each edge of the screen: every one stands beside its own button.
TEST_F(PopoverPlacement, EachPopoverStandsBesideItsButtonWhenTheOpenOneIsReplaced) {
    struct Step {
        const char* name;
        std::function<void()> open;
        Control button;
        int index;
    };
    const std::vector<Step> steps = {
        {"widgets first", [&] { bus.post(vudeNotifications::toggleDay); }, Control::widgets, 0},
        {"widgets → bell", [&] { strip.show(D::surface(MokuIslandTab::notifications)); }, Control::notifications, 0},
        {"bell → meeting", [&] { strip.show(D::surface(MokuIslandTab::meet)); }, Control::meet, 0},
        {"meeting → widgets", [&] { bus.post(vudeNotifications::select, QVariant::fromValue(MokuIslandTab::home)); },
         Control::widgets, 0},
        {"widgets → drawer", [&] { strip.setDestination(D::drawer(project)); }, Control::drawer, 1},
        {"drawer → drawer", [&] { strip.setDestination(D::drawer(QStringLiteral("inbox"))); }, Control::drawer, 0},
        {"drawer → bell", [&] { strip.show(D::surface(MokuIslandTab::notifications)); }, Control::notifications, 0},
    };
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    for (const VudeEdge edge : {VudeEdge::bottom, VudeEdge::top, VudeEdge::leading, VudeEdge::trailing}) {
        SCOPED_TRACE(int(edge));
        standAt(edge);
        for (const Step& step : steps) {
            step.open();
            QCoreApplication::processEvents();
            expectBeside(button(step.button, step.index), edge, step.name);
        }
        if (edge == VudeEdge::bottom) {
            VudePopover* popover = strip.popover();
            ASSERT_NE(popover, nullptr);
            popover->grab().save(
                QDir(tavlo::test::screenshotFolder())
                    .filePath(ratio > 1 ? "vude-popover-after-switch@2x.png" : "vude-popover-after-switch.png"));
        }
        bus.post(vudeNotifications::dismiss);
    }
}

// The open drawer's content grows (an item dropped in) and shrinks again: the popover keeps to its button.
TEST_F(PopoverPlacement, APopoverWhoseContentGrowsOrShrinksIsPlacedAgain) {
    for (const VudeEdge edge : {VudeEdge::bottom, VudeEdge::leading}) {
        SCOPED_TRACE(int(edge));
        standAt(edge);
        strip.setDestination(D::drawer(project));
        QCoreApplication::processEvents();
        QWidget* view = strip.popover()->findChild<QWidget*>("drawer:" + project);
        ASSERT_NE(view, nullptr);
        for (const int height : {170, 90}) {
            view->setFixedSize(200, height);
            QCoreApplication::processEvents();
            EXPECT_EQ(view->height(), height);
            expectBeside(button(Control::drawer, 1), edge, height == 170 ? "grown" : "shrunk");
        }
        bus.post(vudeNotifications::dismiss);
    }
}

// Moved from one drawer to the next (same size) and then by the window manager: the arrow is drawn again where
// the button now is, under a compositing manager in its pixels, without one in the window's shape too.
TEST_F(PopoverPlacement, AMovedPopoverDrawsItsArrowAgainAtTheButton) {
    compositing.set(true);
    standAt(VudeEdge::bottom);
    strip.setDestination(D::drawer(project));
    QCoreApplication::processEvents();
    VudePopover* popover = strip.popover();
    ASSERT_NE(popover, nullptr);
    const QColor body = popover->palette().color(QPalette::Window);
    // Just above the tip, under the button's middle, and 30 beside it.
    const auto onArrowAndBeside = [&](const QRect& anchor) {
        const QPoint local = popover->mapFromGlobal(QPoint(anchor.center().x(), 0));
        const int y = popover->height() - 3;
        return std::pair(QPoint(local.x(), y), QPoint(local.x() + 30, y));
    };
    const auto arrowDrawnAt = [&](const QRect& anchor) {
        const QImage image = popover->grab().toImage();
        const double ratio = image.devicePixelRatio();
        const auto [on, beside] = onArrowAndBeside(anchor);
        const QColor onArrow = image.pixelColor((QPointF(on) * ratio).toPoint());
        return onArrow.rgb() == body.rgb() && onArrow.alpha() == 255 &&
               image.pixelColor((QPointF(beside) * ratio).toPoint()).alpha() == 0;
    };
    EXPECT_TRUE(arrowDrawnAt(button(Control::drawer, 1)));

    test::PaintRecorder counter(*popover);
    strip.setDestination(D::drawer(QStringLiteral("inbox")));
    QCoreApplication::processEvents();
    ASSERT_EQ(strip.popover(), popover) << "one popover window serves every destination";
    EXPECT_FALSE(counter.regions.isEmpty()) << "moved without changing size, it is painted again";
    EXPECT_TRUE(arrowDrawnAt(button(Control::drawer, 0)));

    // The window manager shifts it by 40: the arrow still points at the button.
    counter.regions.clear();
    popover->move(popover->pos() + QPoint(40, 0));
    QCoreApplication::processEvents();
    EXPECT_FALSE(counter.regions.isEmpty());
    EXPECT_NEAR(popover->mapToGlobal(popover->arrowTip()).x(), QRectF(button(Control::drawer, 0)).center().x(), 1);
    EXPECT_TRUE(arrowDrawnAt(button(Control::drawer, 0)));

    // The compositing manager stops: the window is cut to the body and that arrow.
    compositing.set(false);
    const auto [on, beside] = onArrowAndBeside(button(Control::drawer, 0));
    EXPECT_TRUE(popover->mask().contains(on));
    EXPECT_FALSE(popover->mask().contains(beside));
    EXPECT_FALSE(popover->mask().contains(QPoint(1, 1))) << "a rounded corner";
    compositing.set(true);
    EXPECT_TRUE(popover->mask().isEmpty());
}

}  // namespace
}  // namespace tavlo::vude::views

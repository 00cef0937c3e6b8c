#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/DefaultShell.h"
#include "app/TavloApp.h"
#include "launcher/Store.h"
#include "support/Screenshots.h"
#include "support/TemporaryEnvironment.h"
#include "ui/WindowFit.h"

namespace tavlo::app {
namespace {

// The settings window on a small screen with the strip at its foot (a band kept clear as the strip keeps its own, a
// fifth of the screen high): whole in the room above the band, as large as that room allows, its close button on the
// screen, and the page it opens on scrolled, not cut, where the room is smaller than the sidebar and a page need.
// Run at 800 by 600 at scales 1.25 and 1.5 and at 1024 by 768 at 1.5 and 2, down to 512 by 384 logical pixels.
TEST(SettingsWindowFit, OpensWholeAboveTheStripWithItsCloseButtonOnTheScreen) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    test::TemporaryEnvironment environment;
    const QScreen& screen = *QGuiApplication::primaryScreen();
    const QRect area = ui::availableArea(screen);
    QWidget strip;
    strip.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    strip.setGeometry(area.left(), area.bottom() - area.height() / 5, area.width(), area.height() / 5);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip, 20'000));
    ui::keepClearOf(&strip);

    DefaultShell shell;
    AppDelegate delegate(shell.services(), LaunchOptions{});
    TavloApp tavlo(shell.services(), delegate,
                   [] { return std::make_unique<launcher::Store>(launcher::StoreServices::forProcess()); });
    tavlo.openSettings();
    QWidget* settings = tavlo.settingsWindow();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings, 20'000));
    const QRect room = ui::windowRoom(screen);
    ASSERT_FALSE(room.intersects(strip.frameGeometry()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return room.contains(settings->frameGeometry()); }, 20'000))
        << "the window at " << settings->frameGeometry().x() << ',' << settings->frameGeometry().y() << ' '
        << settings->frameGeometry().width() << 'x' << settings->frameGeometry().height() << " in a room at "
        << room.x() << ',' << room.y() << ' ' << room.width() << 'x' << room.height();
    // As large as the room allows, to a logical pixel: at a fractional scale the device pixels round either way.
    const QSize wanted = (QSize(880, 640) + settings->frameGeometry().size() - settings->size()).boundedTo(room.size());
    EXPECT_LE(std::abs(settings->frameGeometry().width() - wanted.width()), 1) << settings->frameGeometry().width();
    EXPECT_LE(std::abs(settings->frameGeometry().height() - wanted.height()), 1) << settings->frameGeometry().height();
    const QWidget* close = settings->findChild<QWidget*>(QStringLiteral("windowCloseButton"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(room.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
    // What the room cannot show of the sidebar and the page is scrolled to, sideways too.
    const auto* frame = settings->findChild<QScrollArea*>(QStringLiteral("crampedScroll"));
    ASSERT_NE(frame, nullptr);
    const QWidget* view = frame->widget();
    EXPECT_GE(view->width(), view->minimumWidth());
    EXPECT_GE(view->height(), view->minimumHeight());
    EXPECT_EQ(frame->horizontalScrollBar()->maximum(), std::max(0, view->width() - frame->viewport()->width()));

    const QString name = QStringLiteral("fit-%1x%2@%3-settings")
                             .arg(qRound(screen.geometry().width() * screen.devicePixelRatio()))
                             .arg(qRound(screen.geometry().height() * screen.devicePixelRatio()))
                             .arg(screen.devicePixelRatio());
    EXPECT_TRUE(test::saveAtBothScales(*settings, name));
    ui::keepClearOf(nullptr);
    settings->close();
}

}  // namespace
}  // namespace tavlo::app

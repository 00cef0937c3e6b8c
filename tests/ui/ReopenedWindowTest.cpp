#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "ui/ReopenedWindow.h"

namespace tavlo::ui {
namespace {

// Whether Qt still links the window's focus to the application; true drops the links.
bool linkedAndDropped(QWindow* window) {
    return QObject::disconnect(window, SIGNAL(focusObjectChanged(QObject*)), qApp,
                               SLOT(_q_updateFocusObject(QObject*)));
}

// A window opened, given the focus and closed again several times, as the settings window is all day: shown again,
// it holds none of the links Qt made at each focus and left behind at each close.
TEST(ReopenedWindowTest, AWindowClosedWithTheFocusHoldsNoOldFocusLinkWhenShownAgain) {
    QWidget window;
    dropStaleFocusLinksOnShow(window);
    for (int opening = 0; opening < 3; ++opening) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "opening " << opening;
        window.close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() != window.windowHandle(); }));
    }
    window.show();
    EXPECT_FALSE(linkedAndDropped(window.windowHandle()));

    // Once it has the focus again, Qt's one link is there to follow the focus inside it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(linkedAndDropped(window.windowHandle()));
}

}  // namespace
}  // namespace tavlo::ui

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include "vude_views/VudeFixture.h"
#include "vude_views_x11/VudeX11Fixture.h"

namespace tavlo::vude::views {
namespace {

class StripWorkspacesX11 : public ::testing::Test, public test::VudeX11Fixture {
protected:
    // Shows `desktop` as a pager would and waits until the window manager has switched to it.
    bool switchTo(quint32 desktop) {
        pointer.showDesktop(desktop);
        return QTest::qWaitFor([&] { return pointer.currentDesktop() == desktop; }, 20000);
    }
    // Whether the strip is viewable on every desktop the window manager has, each shown in turn, and on the first
    // again; `where` names the first desktop it was not viewable on.
    bool viewableOnEveryDesktop(quint32 window, QString& where) {
        const quint32 count = pointer.desktopCount().value_or(0);
        for (quint32 desktop = 1; desktop <= count; ++desktop) {
            const quint32 shown = desktop % count;
            if (!switchTo(shown)) {
                where = QStringLiteral("the window manager never showed desktop %1").arg(shown);
                return false;
            }
            if (!QTest::qWaitFor([&] { return pointer.viewable(window); }, 5000)) {
                where = QStringLiteral("not viewable on desktop %1 of %2 (its desktop %3)")
                            .arg(shown)
                            .arg(count)
                            .arg(pointer.desktopOf(window).value_or(0));
                return false;
            }
        }
        return true;
    }
};

// The window manager the run has (openbox, or xfwm4 with its default four workspaces, which manages a window only
// once it is mapped and reads a desktop of 0xFFFFFFFF there as its last one) shows the strip from its first mapping on
// the desktop the user is on, and on every other one; after it was hidden and shown again as well.
TEST_F(StripWorkspacesX11, TheStripIsShownOnEveryWorkspaceFromTheStart) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    ASSERT_GE(pointer.desktopCount().value_or(0), 4u) << "the window manager's default four workspaces";
    ASSERT_EQ(pointer.currentDesktop(), 0u);
    local.show();
    QWidget* panel = local.panel();
    const quint32 id = quint32(panel->winId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pointer.viewable(id); }, 20000))
        << "not viewable at start on desktop 0 (its desktop " << pointer.desktopOf(id).value_or(0) << ")";
    QString where;
    EXPECT_TRUE(viewableOnEveryDesktop(id, where)) << where.toStdString();

    // Hidden and shown again on another desktop: the window manager forgot the window in between.
    ASSERT_TRUE(switchTo(2));
    panel->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pointer.viewable(id); }, 20000));
    panel->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pointer.viewable(id); }, 20000)) << "not viewable when shown again";
    EXPECT_TRUE(viewableOnEveryDesktop(id, where)) << "shown again: " << where.toStdString();
}

}  // namespace
}  // namespace tavlo::vude::views

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/ApplicationIdentity.h"
#include "app/DefaultShell.h"
#include "app/TavloApp.h"
#include "launcher/Store.h"
#include "platform/linux/XcbConnection.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::app {
namespace {

// The title a taskbar, a task switcher and a window manager's title bar read: _NET_WM_NAME, in UTF-8.
QString shownTitle(const QWidget& window) {
    xcb_connection_t* xcb = platform::qtXcbConnection();
    const xcb_atom_t name = platform::internedAtom(xcb, "_NET_WM_NAME");
    auto* reply = xcb_get_property_reply(
        xcb, xcb_get_property(xcb, 0, xcb_window_t(window.winId()), name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    QString title;
    if (reply != nullptr)
        title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
    std::free(reply);
    return title;
}

// Every window of the program names it once in the title the desktop shows: the settings window, whose own title
// names it already, stands as "Zibo Vude — Ayarlar" (not "… — Zibo" after it), a window whose title does not name it
// is followed by it, and a dialog without a title is called by it. The titles the windows' parts gave stay theirs.
TEST(WindowTitles, EveryWindowNamesTheProductOnceWhereTheDesktopReadsIt) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-xvfb";
    test::TemporaryEnvironment environment;
    setUpApplicationIdentity();
    DefaultShell shell;
    AppDelegate delegate(shell.services(), LaunchOptions{});
    TavloApp tavlo(shell.services(), delegate,
                   [] { return std::make_unique<launcher::Store>(launcher::StoreServices::forProcess()); });
    tavlo.openSettings();
    QWidget* settings = tavlo.settingsWindow();
    ASSERT_NE(settings, nullptr);

    QWidget preview;
    preview.setWindowTitle(QString::fromUtf8("Önizleme — rapor.pdf"));
    preview.show();
    QDialog untitled;
    untitled.show();
    QWidget meetings;
    meetings.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&meetings, 20'000));
    // Titled after it is on the screen, as a window that names what it shows once it knows it.
    meetings.setWindowTitle(QStringLiteral("Zibo Meet"));

    const struct {
        const QWidget* window;
        QString shown;
    } cases[] = {
        {settings, QString::fromUtf8("Zibo Vude — Ayarlar")},
        {&preview, QString::fromUtf8("Önizleme — rapor.pdf — Zibo")},
        {&untitled, QStringLiteral("Zibo")},
        {&meetings, QStringLiteral("Zibo Meet")},
    };
    for (const auto& window : cases) {
        SCOPED_TRACE(window.shown.toStdString());
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownTitle(*window.window) == window.shown; }, 20'000))
            << shownTitle(*window.window).toStdString();
    }
    EXPECT_EQ(settings->windowTitle(), QString::fromUtf8("Zibo Vude — Ayarlar"));
    EXPECT_EQ(preview.windowTitle(), QString::fromUtf8("Önizleme — rapor.pdf"));
    settings->close();
}

}  // namespace
}  // namespace tavlo::app

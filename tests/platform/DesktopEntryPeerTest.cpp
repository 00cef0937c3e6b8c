#include <gtest/gtest.h>

#include "platform/ApplicationEntries.h"
#include "platform/DesktopEntry.h"
#include "support/ApplicationsTree.h"
#include "support/TemporaryEnvironment.h"

// GLib names a structure member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gdesktopappinfo.h>
#pragma pop_macro("signals")

namespace tavlo::platform {
namespace {

using test::ApplicationsTree;

// Whether GLib, which the desktops' menus and launchers read desktop entries
// with, would list the entry (its list of all applications leaves out hidden ones).
bool glibShows(const QString& path) {
    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(path.toUtf8().constData());
    if (!info) return false;
    const bool shown = !g_desktop_app_info_get_is_hidden(info) && g_app_info_should_show(G_APP_INFO(info));
    g_object_unref(info);
    return shown;
}

// The entries a menu lists are the ones GLib lists: an application whose
// program is not installed is hidden, even one the bus could start.
TEST(DesktopEntryPeerTest, ListsTheEntriesGLibLists) {
    test::TemporaryEnvironment environment;
    const QByteArray nonProgram = ApplicationsTree::write(environment.path() + "/not-a-program", "text").toUtf8();
    const QByteArray rows[] = {
        ApplicationsTree::entry("Plain"),
        ApplicationsTree::entry("NoDisplay", "NoDisplay=true\n"),
        ApplicationsTree::entry("Hidden", "Hidden=true\n"),
        ApplicationsTree::entry("TryExec missing", "TryExec=tavlo-no-such-program\n"),
        ApplicationsTree::entry("TryExec found", "TryExec=sh\n"),
        ApplicationsTree::entry("TryExec empty", "TryExec=\n"),
        "[Desktop Entry]\nType=Application\nName=Missing\nExec=tavlo-no-such-program %f\n",
        "[Desktop Entry]\nType=Application\nName=Missing\nExec=/nonexistent/prog\n",
        "[Desktop Entry]\nType=Application\nName=Not a program\nExec=" + nonProgram + "\n",
        "[Desktop Entry]\nType=Application\nName=Found\nExec=sh -c true %U\n",
        "[Desktop Entry]\nType=Application\nName=Found\nExec=/bin/sh\n",
        "[Desktop Entry]\nType=Application\nName=Maps\nExec=tavlo-no-such-program\nDBusActivatable=true\n",
        "[Desktop "
        "Entry]\nType=Application\nName=Maps\nExec=true\nTryExec=tavlo-no-such-program\nDBusActivatable=true\n",
    };
    int index = 0;
    for (const QByteArray& text : rows) {
        const QString path =
            ApplicationsTree::write(environment.path() + QStringLiteral("/peer-%1.desktop").arg(index++), text);
        const auto entry = DesktopEntry::load(path);
        ASSERT_TRUE(entry) << text.toStdString();
        EXPECT_EQ(isUserFacing(*entry, {}), glibShows(path)) << text.toStdString();
    }
}

}  // namespace
}  // namespace tavlo::platform

#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/ApplicationWindows.h"

namespace tavlo::platform {
namespace {

TEST(ApplicationWindowsTest, IdentityComesFromTheEntryAndItsProgram) {
    const auto entry = DesktopEntry::parse("[Desktop Entry]\nName=Shell\nExec=sh -c true\nStartupWMClass=Shelly\n");
    ASSERT_TRUE(entry);
    const ApplicationIdentity identity =
        applicationIdentity(*entry, "/usr/share/applications/org.example.Shell.desktop", {"sh", "-c", "true"});
    EXPECT_EQ(identity.desktopId, "org.example.Shell");
    EXPECT_EQ(identity.startupWmClass, "Shelly");
    EXPECT_EQ(identity.programName, "sh");
    EXPECT_EQ(identity.programPath, QFileInfo("/bin/sh").canonicalFilePath());
    EXPECT_EQ(identity.programArguments, QStringList({"-c", "true"}));
}

TEST(ApplicationWindowsTest, WindowsMatchByClassNameOrProgram) {
    const ApplicationIdentity plain{"org.gnome.gedit", {}, "gedit", "/usr/bin/gedit", {}};
    const ApplicationIdentity named{"firefox-esr", "Navigator", "firefox-esr", "/usr/lib/firefox-esr/firefox-esr", {}};
    const ApplicationIdentity script{"org.example.Tool", {}, "python3", "/usr/bin/python3.11", {"/opt/tool/main.py"}};
    const ApplicationIdentity wine{"wine-x", {}, "wine", "/usr/lib/wine/wine64", {"C:\\x.exe"}};
    struct Case {
        WindowOwner owner;
        const ApplicationIdentity& identity;
        bool belongs;
    };
    const Case cases[] = {
        {{"gedit", "Gedit", {}, {}}, plain, true},
        {{"ORG.GNOME.GEDIT", "x", {}, {}}, plain, true},
        {{"other", "Other", "/usr/bin/gedit", {"--new-window"}}, plain, true},
        {{"other", "Other", "/usr/bin/other", {}}, plain, false},
        {{"other", "Other", {}, {}}, plain, false},
        {{"Navigator", "firefox-esr", {}, {}}, named, true},
        {{"x", "Navigator", {}, {}}, named, true},
        {{"firefox-esr", "Firefox-esr", "/usr/lib/firefox-esr/firefox-esr", {}}, named, false},
        {{"main.py", "Tk", "/usr/bin/python3.11", {"/opt/tool/main.py", "--verbose"}}, script, true},
        {{"other.py", "Tk", "/usr/bin/python3.11", {"/opt/other/other.py"}}, script, false},
        // An interpreter's name as the window class belongs to every program it runs.
        {{"python3", "python3", "/usr/bin/python3.11", {"/opt/other/other.py"}}, script, false},
        {{"python3", "Python3", {}, {}}, script, false},
        {{"x.exe", "Wine", "/usr/lib/wine/wine64", {"C:\\y.exe"}}, wine, false},
        {{"wine", "wine", "/usr/lib/wine/wine64", {"C:\\y.exe"}}, wine, false},
        {{"x.exe", "x.exe", "/usr/lib/wine/wine64", {"C:\\x.exe"}}, wine, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowBelongsTo(c.owner, c.identity), c.belongs)
            << c.owner.instance.toStdString() << "/" << c.owner.windowClass.toStdString();
    }
}

}  // namespace
}  // namespace tavlo::platform

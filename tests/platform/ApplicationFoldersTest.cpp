#include <gtest/gtest.h>

#include <QFile>

#include "platform/ApplicationEntries.h"
#include "platform/ApplicationFolders.h"
#include "support/ApplicationsTree.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

using test::ApplicationsTree;

class ApplicationFoldersTest : public ::testing::Test {
protected:
    test::TemporaryEnvironment environment;
    ApplicationsTree tree{environment};
};

TEST_F(ApplicationFoldersTest, FoldersFollowTheXdgVariables) {
    environment.set("XDG_DATA_DIRS", "/first:relative/ignored:/second/:/first");
    EXPECT_EQ(ApplicationFolders::fromEnvironment().folders(),
              QStringList({environment.homeDir() + "/.local/share/applications", "/first/applications",
                           "/second/applications"}));
    environment.set("XDG_DATA_HOME", "relative");
    environment.set("XDG_DATA_DIRS", "");
    EXPECT_EQ(ApplicationFolders::fromEnvironment().folders(),
              QStringList({environment.homeDir() + "/.local/share/applications", "/usr/local/share/applications",
                           "/usr/share/applications"}));
}

TEST_F(ApplicationFoldersTest, ScanGivesEachIdOnceWithUserEntriesShadowingSystemOnes) {
    const QString user =
        ApplicationsTree::write(tree.userFolder() + "/editor.desktop", ApplicationsTree::entry("Mine"));
    ApplicationsTree::write(tree.systemFolder() + "/editor.desktop", ApplicationsTree::entry("System"));
    const QString nested =
        ApplicationsTree::write(tree.systemFolder() + "/kde/konsole.desktop", ApplicationsTree::entry("Konsole"));
    ApplicationsTree::write(tree.systemFolder() + "/.hidden.desktop", ApplicationsTree::entry("Hidden file"));
    ApplicationsTree::write(tree.systemFolder() + "/notes.txt", "not an entry");
    const QString target =
        ApplicationsTree::write(environment.path() + "/elsewhere/tool.desktop", ApplicationsTree::entry("Tool"));
    ASSERT_TRUE(QFile::link(target, tree.systemFolder() + "/tool.desktop"));
    ASSERT_TRUE(QFile::link(environment.path() + "/elsewhere", tree.systemFolder() + "/linked-folder"));

    const QList<ApplicationFile> files = ApplicationFolders::fromEnvironment().scan();
    EXPECT_EQ(files, QList<ApplicationFile>({{"editor.desktop", user},
                                             {"kde-konsole.desktop", nested},
                                             {"tool.desktop", tree.systemFolder() + "/tool.desktop"}}));
}

TEST_F(ApplicationFoldersTest, FindsIdsThroughSubfoldersInPrecedenceOrder) {
    const QString nested =
        ApplicationsTree::write(tree.systemFolder() + "/kde/konsole.desktop", ApplicationsTree::entry("Konsole"));
    const QString dashed =
        ApplicationsTree::write(tree.systemFolder() + "/org.gnome.Text-Editor.desktop", ApplicationsTree::entry("E"));
    const QString user =
        ApplicationsTree::write(tree.userFolder() + "/org.gnome.Text-Editor.desktop", ApplicationsTree::entry("U"));
    const ApplicationFolders folders = ApplicationFolders::fromEnvironment();
    EXPECT_EQ(folders.findById("kde-konsole.desktop"), nested);
    EXPECT_EQ(folders.findById("org.gnome.Text-Editor.desktop"), user);
    EXPECT_FALSE(folders.findById("kde-missing.desktop"));
    EXPECT_FALSE(folders.findById("kde/konsole.desktop"));
    EXPECT_FALSE(folders.findById("..-..-etc-passwd.desktop"));
    EXPECT_FALSE(folders.findById("konsole"));
    Q_UNUSED(dashed);
}

// A file that exists but is no program.
QString writeNonProgram(const test::TemporaryEnvironment& environment) {
    return ApplicationsTree::write(environment.path() + "/not-a-program", "text");
}

TEST_F(ApplicationFoldersTest, UserFacingEntriesAreShownApplicationsWithACommand) {
    struct Case {
        QByteArray text;
        bool shown;
    };
    const QByteArray nonProgram = writeNonProgram(environment).toUtf8();
    const Case cases[] = {
        {ApplicationsTree::entry("Plain"), true},
        {ApplicationsTree::entry("NoDisplay", "NoDisplay=true\n"), false},
        {ApplicationsTree::entry("Hidden", "Hidden=true\n"), false},
        {ApplicationsTree::entry("Hidden the older way", "Hidden=1\n"), false},
        {ApplicationsTree::entry("Shown the older way", "Hidden=0\n"), true},
        {"[Desktop Entry]\nType=Application\nName=Broken\nExec=\"unterminated\n", false},
        {"[Desktop Entry]\nType=Application\nName=Broken\nExec=run 'half\nDBusActivatable=true\n", false},
        {ApplicationsTree::entry("TryExec found", "TryExec=sh\n"), true},
        {ApplicationsTree::entry("TryExec absolute", "TryExec=/bin/sh\n"), true},
        {ApplicationsTree::entry("TryExec missing", "TryExec=tavlo-no-such-program\n"), false},
        {ApplicationsTree::entry("TryExec empty", "TryExec=\n"), true},
        {ApplicationsTree::entry("Only here", "OnlyShowIn=Other;TestDesktop;\n"), true},
        {ApplicationsTree::entry("Only elsewhere", "OnlyShowIn=Other;\n"), false},
        {ApplicationsTree::entry("Not here", "NotShowIn=TestDesktop;\n"), false},
        {ApplicationsTree::entry("Not elsewhere", "NotShowIn=Other;\n"), true},
        {"[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.com\n", false},
        {"[Desktop Entry]\nType=Application\nName=No command\n", false},
        {"[Desktop Entry]\nType=Application\nExec=true\n", false},
        {"[Desktop Entry]\nType=Application\nName=Maps\nDBusActivatable=true\n", true},
        {"[Desktop Entry]\nType=Application\nName=Maps\nDBusActivatable=false\n", false},
        {"[Desktop Entry]\nType=Application\nName=Missing\nExec=tavlo-no-such-program %f\n", false},
        {"[Desktop Entry]\nType=Application\nName=Missing\nExec=/nonexistent/prog\n", false},
        {"[Desktop Entry]\nType=Application\nName=Not a program\nExec=" + nonProgram + "\n", false},
        {"[Desktop Entry]\nType=Application\nName=Found\nExec=sh -c true %U\n", true},
        {"[Desktop Entry]\nType=Application\nName=Found\nExec=/bin/sh\n", true},
        {"[Desktop Entry]\nType=Application\nName=Maps\nExec=tavlo-no-such-program\nDBusActivatable=true\n", false},
        {"[Desktop Entry]\nType=Application\nName=Maps\nExec=true\nTryExec=tavlo-no-such-program\n"
         "DBusActivatable=true\n",
         false},
    };
    for (const Case& c : cases) {
        const auto entry = DesktopEntry::parse(c.text);
        ASSERT_TRUE(entry);
        EXPECT_EQ(isUserFacing(*entry, currentDesktops()), c.shown) << c.text.toStdString();
    }
}

TEST_F(ApplicationFoldersTest, DefaultApplicationsComeFromMimeappsListsInOrder) {
    ApplicationsTree::write(environment.homeDir() + "/.config/testdesktop-mimeapps.list",
                            "[Default Applications]\nx-scheme-handler/https=desktop-choice.desktop;\n");
    ApplicationsTree::write(environment.homeDir() + "/.config/mimeapps.list",
                            "[Added Associations]\ntext/plain=added.desktop;\n"
                            "[Default Applications]\nx-scheme-handler/https=user.desktop;second.desktop\n");
    ApplicationsTree::write(tree.systemFolder() + "/mimeapps.list",
                            "[Default Applications]\nx-scheme-handler/https=system.desktop;user.desktop;\n");
    EXPECT_EQ(defaultApplicationIds("x-scheme-handler/https", currentDesktops()),
              QStringList({"desktop-choice.desktop", "user.desktop", "second.desktop", "system.desktop"}));
    EXPECT_TRUE(defaultApplicationIds("text/plain", currentDesktops()).isEmpty());
}

// Tools append to these files: repeated groups merge and a line that cannot be
// read is skipped, as the desktop reads them, instead of losing the whole file.
TEST_F(ApplicationFoldersTest, AMimeappsListWithRepeatedGroupsAndOddLinesStillCounts) {
    ApplicationsTree::write(environment.homeDir() + "/.config/mimeapps.list",
                            "[Default Applications]\ntext/plain=editor.desktop;\n"
                            "appended by a tool without an equals sign\n"
                            "[Added Associations]\ntext/plain=viewer.desktop;\n"
                            "application/x-caf\xe9=latin1.desktop;\n"
                            "[Default Applications]\nx-scheme-handler/https=browser.desktop;\n");
    EXPECT_EQ(defaultApplicationIds("text/plain", currentDesktops()), QStringList{"editor.desktop"});
    EXPECT_EQ(defaultApplicationIds("x-scheme-handler/https", currentDesktops()), QStringList{"browser.desktop"});
}

}  // namespace
}  // namespace tavlo::platform

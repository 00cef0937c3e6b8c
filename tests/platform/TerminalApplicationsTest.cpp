#include <gtest/gtest.h>

#include "platform/TerminalApplications.h"
#include "support/ApplicationsTree.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

using test::ApplicationsTree;

// A terminal is named by its window class and by its id; other entries, and
// an id shadowed by a user's entry that is no terminal, are not.
TEST(TerminalApplicationsTest, EntriesOfTheTerminalEmulatorCategoryNameTheirWindowClassesAndIds) {
    test::TemporaryEnvironment environment;
    ApplicationsTree tree(environment);
    const QString terminal = QStringLiteral("Categories=System;TerminalEmulator;\n");
    ApplicationsTree::write(tree.systemFolder() + "/org.gnome.Ptyxis.desktop",
                            ApplicationsTree::entry("Ptyxis", terminal));
    ApplicationsTree::write(tree.systemFolder() + "/shellbox.desktop",
                            ApplicationsTree::entry("Shellbox", terminal + "StartupWMClass=Shellbox-Window\n"));
    ApplicationsTree::write(tree.systemFolder() + "/kde/konsole.desktop", ApplicationsTree::entry("Konsole", terminal));
    ApplicationsTree::write(tree.systemFolder() + "/editor.desktop",
                            ApplicationsTree::entry("Editor", "Categories=Utility;TextEditor;\nStartupWMClass=Ed\n"));
    // "TerminalEmulator" as part of another word is no category.
    ApplicationsTree::write(tree.systemFolder() + "/fake.desktop",
                            ApplicationsTree::entry("Fake", "Categories=NotATerminalEmulator;\n"));
    ApplicationsTree::write(tree.systemFolder() + "/shadowed.desktop", ApplicationsTree::entry("Old", terminal));
    ApplicationsTree::write(tree.userFolder() + "/shadowed.desktop", ApplicationsTree::entry("New"));

    EXPECT_EQ(terminalWindowClasses(ApplicationFolders::fromEnvironment()),
              (QSet<QString>{QStringLiteral("org.gnome.ptyxis"), QStringLiteral("shellbox"),
                             QStringLiteral("shellbox-window"), QStringLiteral("kde-konsole")}));
}

}  // namespace
}  // namespace tavlo::platform

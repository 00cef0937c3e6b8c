#include <gtest/gtest.h>

#include "platform/ApplicationEntryNames.h"
#include "support/ApplicationsTree.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

using test::ApplicationsTree;

WindowOwner owner(const QString& instance, const QString& windowClass) {
    return WindowOwner{instance, windowClass, {}, {}};
}

// A window is named after the user-facing entry it belongs to, in the user's
// language; an entry installed later is found on the first window it owns.
TEST(ApplicationEntryNamesTest, WindowsAreNamedByTheirDesktopEntries) {
    test::TemporaryEnvironment environment;
    ApplicationsTree tree(environment);
    ApplicationsTree::write(
        tree.systemFolder() + "/org.example.Calculator.desktop",
        ApplicationsTree::entry("Calculator", "Name[tr]=Hesap Makinesi\nStartupWMClass=calc-win\n"));
    ApplicationsTree::write(tree.systemFolder() + "/editor.desktop", ApplicationsTree::entry("Metin Düzenleyici"));
    ApplicationsTree::write(tree.systemFolder() + "/hidden.desktop",
                            ApplicationsTree::entry("Gizli", "NoDisplay=true\nStartupWMClass=gizli\n"));
    ApplicationEntryNames names(ApplicationFolders::fromEnvironment(), {QStringLiteral("tr")});

    EXPECT_EQ(names.nameOf(owner("calc-win", "Calc")), "Hesap Makinesi");
    EXPECT_EQ(names.nameOf(owner("editor", "Editor")), "Metin Düzenleyici") << "by the desktop id";
    EXPECT_EQ(names.nameOf(owner("gizli", "Gizli")), std::nullopt) << "entries users never see name nothing";
    EXPECT_EQ(names.nameOf(owner("saat", "Saat")), std::nullopt);
    ApplicationsTree::write(tree.userFolder() + "/saat.desktop", ApplicationsTree::entry("Dünya Saati"));
    EXPECT_EQ(names.nameOf(owner("saat", "Saat")), std::nullopt) << "an owner seen unnamed is not read again";
    EXPECT_EQ(names.nameOf(owner("saat", "Saat-2")), "Dünya Saati") << "a new owner reads the entries again";
}

}  // namespace
}  // namespace tavlo::platform

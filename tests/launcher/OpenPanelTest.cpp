#include <gtest/gtest.h>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <memory>

#include "launcher/views/OpenPanel.h"

using namespace tavlo::launcher::views;

TEST(OpenPanelTest, TheChooserOpensInTheHomeFolderOrTheFolderAskedFor) {
    // The process's working folder is somewhere the user never chose.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    OpenPanelRequest files;
    files.canChooseFolders = true;
    std::unique_ptr<QFileDialog> chooser(FileDialogOpenPanel::createDialog(files));
    EXPECT_EQ(chooser->directory().absolutePath(), QDir::home().absolutePath());

    OpenPanelRequest applications;
    applications.applicationsOnly = true;
    applications.startFolder = QDir::rootPath();
    chooser.reset(FileDialogOpenPanel::createDialog(applications));
    EXPECT_EQ(chooser->directory().absolutePath(), QDir::rootPath());
    QDir::setCurrent(previous);
}

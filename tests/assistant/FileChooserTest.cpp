#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include "assistant/FileChooser.h"

TEST(FileChooserTest, TheChooserOpensInTheHomeFolderNotTheWorkingFolder) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    for (const bool folders : {false, true}) {
        QObject context;
        tavlo::assistant::DialogFileChooser chooser;
        tavlo::assistant::FileChooser::Request request;
        request.folders = folders;
        chooser.choose(request, &context, [](std::optional<QStringList>) {});
        QFileDialog* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<QFileDialog*>(window); shown && shown->isVisible()) dialog = shown;
        }
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir::home().absolutePath()) << "folders " << folders;
        dialog->reject();
    }
    QDir::setCurrent(previous);
}

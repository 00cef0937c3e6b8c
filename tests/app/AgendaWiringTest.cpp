#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/AgendaWiring.h"
#include "platform/ApplicationFolders.h"
#include "platform/memory/MemoryWorkspace.h"

namespace tavlo::app {
namespace {

using capabilities::CapabilityKind;

TEST(AgendaWiringTest, OpensTheFirstInstalledCalendarOrTaskApplication) {
    QTemporaryDir folder;
    const auto install = [&](const QString& id) {
        QFile file(folder.filePath(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=X\nExec=x\n");
    };
    const platform::ApplicationFolders folders({folder.path()});
    platform::MemoryWorkspace workspace;

    EXPECT_FALSE(openAgendaApplication(CapabilityKind::calendar, folders, workspace));
    install("org.gnome.Evolution.desktop");
    install("org.gnome.Todo.desktop");
    EXPECT_TRUE(openAgendaApplication(CapabilityKind::calendar, folders, workspace));
    EXPECT_TRUE(openAgendaApplication(CapabilityKind::reminders, folders, workspace));
    ASSERT_EQ(workspace.pendingOpens.size(), 2);
    EXPECT_EQ(workspace.pendingOpens[0].desktopFilePath, folder.filePath("org.gnome.Evolution.desktop"));
    EXPECT_EQ(workspace.pendingOpens[1].desktopFilePath, folder.filePath("org.gnome.Todo.desktop"));
}

}  // namespace
}  // namespace tavlo::app

#include <gtest/gtest.h>

#include <QFile>

#include "platform/DesktopEntry.h"
#include "platform/linux/XdgAutostartLoginItem.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

TEST(XdgAutostartLoginItemTest, RegisteringWritesAnAutostartEntryThatStartsTheProgram) {
    test::TemporaryEnvironment environment;
    const QString path = environment.homeDir() + "/.config/autostart/com.example.tavlo.desktop";
    XdgAutostartLoginItem item(path, "/opt/tavlo 1/bin/tavlo", "tavlo");
    EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered);

    EXPECT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.status(), LoginItem::Status::Enabled);
    const auto entry = DesktopEntry::load(path);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type(), "Application");
    EXPECT_EQ(expandExec(*entry->string("Exec"), ExecContext{}), QStringList({"/opt/tavlo 1/bin/tavlo"}));

    EXPECT_EQ(item.unregisterItem(), std::nullopt);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered);
    EXPECT_EQ(item.unregisterItem(), std::nullopt);
}

TEST(XdgAutostartLoginItemTest, AnEntrySwitchedOffByTheDesktopIsNotEnabled) {
    test::TemporaryEnvironment environment;
    const QString path = environment.homeDir() + "/.config/autostart/tavlo.desktop";
    XdgAutostartLoginItem item(path, "/usr/bin/tavlo", "tavlo");
    for (const QByteArray& off : {QByteArray("Hidden=true\n"), QByteArray("X-GNOME-Autostart-enabled=false\n")}) {
        ASSERT_EQ(item.registerItem(), std::nullopt);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(off);
        file.close();
        EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered) << off.toStdString();
    }
}

TEST(XdgAutostartLoginItemTest, AFailedWriteIsReported) {
    test::TemporaryEnvironment environment;
    QFile blocker(environment.path() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    XdgAutostartLoginItem item(blocker.fileName() + "/autostart/tavlo.desktop", "/usr/bin/tavlo", "tavlo");
    EXPECT_TRUE(item.registerItem());
    EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered);
}

}  // namespace
}  // namespace tavlo::platform

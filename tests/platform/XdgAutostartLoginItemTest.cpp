#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/DesktopEntry.h"
#include "platform/linux/XdgAutostartLoginItem.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::platform {
namespace {

// A program file where the entry can find it.
QString makeProgram(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile program(path);
    if (!program.open(QIODevice::WriteOnly)) return {};
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(program.permissions() | QFile::ExeOwner);
    return path;
}

TEST(XdgAutostartLoginItemTest, RegisteringWritesAnAutostartEntryThatStartsTheProgram) {
    test::TemporaryEnvironment environment;
    const QString path = environment.homeDir() + "/.config/autostart/com.example.tavlo.desktop";
    const QString program = makeProgram(environment.path() + "/opt/tavlo 1/bin/tavlo");
    ASSERT_FALSE(program.isEmpty());
    XdgAutostartLoginItem item(path, program, "Zibo Vude", "com.example.tavlo");
    EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered);

    EXPECT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.status(), LoginItem::Status::Enabled);
    const auto entry = DesktopEntry::load(path);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type(), "Application");
    EXPECT_EQ(expandExec(*entry->string("Exec"), ExecContext{}), QStringList({program}));
    // Named and drawn as the program's application entry; a desktop skips it once the program is gone.
    EXPECT_EQ(entry->string("Name"), "Zibo Vude");
    EXPECT_EQ(entry->string("Icon"), "com.example.tavlo");
    EXPECT_EQ(entry->string("TryExec"), program);

    EXPECT_EQ(item.unregisterItem(), std::nullopt);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered);
    EXPECT_EQ(item.unregisterItem(), std::nullopt);
}

TEST(XdgAutostartLoginItemTest, AnEntrySwitchedOffByTheDesktopIsNotEnabled) {
    test::TemporaryEnvironment environment;
    const QString path = environment.homeDir() + "/.config/autostart/tavlo.desktop";
    XdgAutostartLoginItem item(path, "/usr/bin/tavlo", "tavlo", "tavlo");
    for (const QByteArray& off : {QByteArray("Hidden=true\n"), QByteArray("X-GNOME-Autostart-enabled=false\n")}) {
        ASSERT_EQ(item.registerItem(), std::nullopt);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(off);
        file.close();
        EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered) << off.toStdString();
    }
}

// A build tree moved or removed after the entry was written: the desktop starts nothing at login, so the entry does
// not count as on; an entry written before TryExec existed is judged by its Exec program.
TEST(XdgAutostartLoginItemTest, AnEntryWhoseProgramIsGoneIsNotFound) {
    test::TemporaryEnvironment environment;
    const QString path = environment.homeDir() + "/.config/autostart/tavlo.desktop";
    const QString program = makeProgram(environment.path() + "/build/src/app/tavlo");
    XdgAutostartLoginItem item(path, program, "Zibo Vude", "tavlo");
    ASSERT_EQ(item.registerItem(), std::nullopt);
    ASSERT_EQ(item.status(), LoginItem::Status::Enabled);
    ASSERT_TRUE(QFile::remove(program));
    EXPECT_EQ(item.status(), LoginItem::Status::NotFound);

    for (const QString& exec : {program, QStringLiteral("/bin/sh")}) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(("[Desktop Entry]\nType=Application\nName=tavlo\nExec=" + exec + "\n").toUtf8());
        old.close();
        EXPECT_EQ(item.status(), exec == program ? LoginItem::Status::NotFound : LoginItem::Status::Enabled)
            << exec.toStdString();
    }
}

TEST(XdgAutostartLoginItemTest, AFailedWriteIsReported) {
    test::TemporaryEnvironment environment;
    QFile blocker(environment.path() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    XdgAutostartLoginItem item(blocker.fileName() + "/autostart/tavlo.desktop", "/usr/bin/tavlo", "tavlo", "tavlo");
    EXPECT_TRUE(item.registerItem());
    EXPECT_EQ(item.status(), LoginItem::Status::NotRegistered);
}

}  // namespace
}  // namespace tavlo::platform

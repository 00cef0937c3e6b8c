#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "core/AtomicFile.h"

using tavlo::core::FilePrivacy;
using tavlo::core::moveAside;
using tavlo::core::unusedBackupPath;
using tavlo::core::writeFileAtomically;
using tavlo::test::contentOf;
using tavlo::test::putFile;
using tavlo::test::unixModeOf;

namespace {

constexpr QFile::Permissions kOwnerReadWrite = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerAll = kOwnerReadWrite | QFile::ExeOwner;

class AtomicFileTest : public ::testing::Test {
protected:
    QString at(const QString& relative) const { return folder.filePath(relative); }
    QTemporaryDir folder;
};

}  // namespace

TEST_F(AtomicFileTest, WritesAndReplacesCreatingFoldersAndLeavesNoTemporaryFiles) {
    const QString path = at("a/b/state.json");
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    EXPECT_EQ(contentOf(path), "first");
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    EXPECT_EQ(contentOf(path), "second");
    EXPECT_EQ(QDir(at("a/b")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"state.json"});
}

TEST_F(AtomicFileTest, PrivateFilesAre0600InCreated0700Folders) {
    ASSERT_TRUE(QDir().mkdir(at("existing"), QFile::Permissions(0x7755)));
    const QFile::Permissions existingMode = unixModeOf(at("existing"));

    const QString path = at("existing/inner/deeper/secret.json");
    ASSERT_TRUE(writeFileAtomically(path, "{}", FilePrivacy::Private));
    EXPECT_EQ(unixModeOf(path), kOwnerReadWrite);
    EXPECT_EQ(unixModeOf(at("existing/inner")), kOwnerAll);
    EXPECT_EQ(unixModeOf(at("existing/inner/deeper")), kOwnerAll);
    EXPECT_EQ(unixModeOf(at("existing")), existingMode) << "a folder that was already there is not changed";
}

TEST_F(AtomicFileTest, PrivateWriteNarrowsAFileThatWasWider) {
    const QString path = at("history.json");
    putFile(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, kOwnerReadWrite | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(writeFileAtomically(path, "new", FilePrivacy::Private));
    EXPECT_EQ(unixModeOf(path), kOwnerReadWrite);
    EXPECT_EQ(contentOf(path), "new");
}

TEST_F(AtomicFileTest, ALinkStaysALinkAndAFileKeepsItsMode) {
    putFile(at("real.json"), "old");
    ASSERT_TRUE(QFile::setPermissions(at("real.json"), kOwnerReadWrite | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(at("real.json"), at("link.json")));
    ASSERT_TRUE(writeFileAtomically(at("link.json"), "new"));
    EXPECT_TRUE(QFileInfo(at("link.json")).isSymLink());
    EXPECT_EQ(contentOf(at("real.json")), "new");
    EXPECT_EQ(unixModeOf(at("real.json")), kOwnerReadWrite | QFile::ReadGroup);
}

TEST_F(AtomicFileTest, FailureIsReportedAndLeavesTheOldFile) {
    putFile(at("plain"), "i am a file");
    const auto underFile = writeFileAtomically(at("plain/child.json"), "x");
    EXPECT_FALSE(underFile);
    EXPECT_FALSE(underFile.error.isEmpty());
    EXPECT_EQ(contentOf(at("plain")), "i am a file");

    ASSERT_TRUE(QDir().mkdir(at("folder")));
    EXPECT_FALSE(writeFileAtomically(at("folder"), "x")) << "a folder at the path is not replaced";
    EXPECT_TRUE(QFileInfo(at("folder")).isDir());
}

TEST_F(AtomicFileTest, MoveAsideNeverOverwritesAnEarlierBackup) {
    putFile(at("prefs.json"), "damaged once");
    ASSERT_TRUE(moveAside(at("prefs.json"), at("prefs.json.damaged")));
    EXPECT_FALSE(QFileInfo::exists(at("prefs.json")));

    putFile(at("prefs.json"), "damaged twice");
    const auto refused = moveAside(at("prefs.json"), at("prefs.json.damaged"));
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error.contains("already exists")) << refused.error.toStdString();
    EXPECT_EQ(contentOf(at("prefs.json")), "damaged twice");
    EXPECT_EQ(contentOf(at("prefs.json.damaged")), "damaged once");

    const QString next = unusedBackupPath(at("prefs.json.damaged"));
    EXPECT_EQ(next, at("prefs.json.damaged.1"));
    ASSERT_TRUE(moveAside(at("prefs.json"), next));
    EXPECT_EQ(contentOf(next), "damaged twice");
    EXPECT_EQ(unusedBackupPath(at("prefs.json.damaged")), at("prefs.json.damaged.2"));

    EXPECT_FALSE(moveAside(at("nothing-here"), at("nothing-here.bak")));
}

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/PosixFile.h"
#include "support/StaleTemporary.h"

using tavlo::test::endedProcessId;
using tavlo::test::temporaryOf;

TEST(PosixFile, OnlyTemporariesOfTheFileLeftByEndedWritersAreRemoved) {
    QTemporaryDir folder;
    const QString target = folder.filePath("state.json");
    const qint64 ended = endedProcessId();
    const QString stale = temporaryOf(target, ended, 3);
    const QStringList kept = {
        "state.json",
        temporaryOf(target, ::getpid()).section('/', -1),   // this process may be writing it now
        temporaryOf(target, ::getppid()).section('/', -1),  // so may a running one
        temporaryOf(folder.filePath("other.json"), ended).section('/', -1),
        QStringLiteral(".state.json.tmp-%1").arg(ended),
        QStringLiteral(".state.json.tmp-%1-").arg(ended),
        QStringLiteral(".state.json.tmp-x%1-0").arg(ended),
        QStringLiteral("state.json.tmp-%1-0").arg(ended),
    };
    for (const QString& name : kept + QStringList{stale.section('/', -1)}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }

    tavlo::base::removeStaleTemporaries(QFile::encodeName(target).toStdString());

    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

TEST(PosixFile, StaleTemporariesOfAFileInTheCurrentFolderAreFound) {
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString stale = temporaryOf(folder.filePath("config.json"), endedProcessId());
    ASSERT_TRUE(QFile(stale).open(QIODevice::WriteOnly));
    tavlo::base::removeStaleTemporaries("config.json");
    EXPECT_FALSE(QFile::exists(stale));
    QDir::setCurrent(previous);
}

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/PosixFile.h"
#include "support/FileModes.h"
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

// A folder of many entries is listed whole, past what one read of its entries holds (about 40 such names), whatever
// order the file system lists them in: stale temporaries are spread among 200 other files, the last made last.
TEST(PosixFile, StaleTemporariesAmongHundredsOfEntriesAreAllRemoved) {
    QTemporaryDir folder;
    const QString target = folder.filePath("state.json");
    const qint64 ended = endedProcessId();
    QStringList kept;
    for (int made = 0; made < 210; ++made) {
        const bool stale = made % 21 == 20;
        const QString name = stale ? temporaryOf(target, ended, made).section('/', -1)
                                   : QStringLiteral("note-%1.json").arg(made, 3, 10, QLatin1Char('0'));
        if (!stale) kept << name;
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }

    tavlo::base::removeStaleTemporaries(QFile::encodeName(target).toStdString());

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), kept);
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

namespace {

// Writes a file or makes a folder (a name ending in "/") with the mode, whatever the umask.
void makeWithMode(const std::filesystem::path& path, mode_t mode) {
    if (path.string().back() == '/') {
        std::filesystem::create_directory(path);
    } else {
        QFile file(QString::fromStdString(path.string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

}  // namespace

// What an earlier version left open to others, at any depth, becomes the owner's alone; what lies behind a link
// below it is not the folder's to change.
TEST(PosixFile, AFolderMadePrivateKeepsNothingOpenToOthersBelowItButWhatLinksPointTo) {
    QTemporaryDir root;
    const std::filesystem::path top = root.path().toStdString();
    const std::filesystem::path own = top / "own";
    const std::filesystem::path outside = top / "outside";
    for (const auto& [path, mode] : std::vector<std::pair<std::filesystem::path, mode_t>>{
             {own / "", 0755},
             {own / "items.json", 0644},
             {own / "pocket.json", 0666},
             {own / "read-only.json", 0444},
             {own / "private.json", 0600},
             {own / "meeting-recordings/", 0775},
             {own / "meeting-recordings/a/", 0755},
             {own / "meeting-recordings/a/meeting.m4a", 0644},
             {outside / "", 0755},
             {outside / "shared.txt", 0644},
         }) {
        SCOPED_TRACE(path.string());
        makeWithMode(path, mode);
    }
    std::filesystem::create_symlink(outside, own / "linked-folder");
    std::filesystem::create_symlink(outside / "shared.txt", own / "linked-file");

    EXPECT_EQ(tavlo::base::makePrivate(own), std::vector<std::string>{});

    EXPECT_EQ(tavlo::test::modesBelow(own / "meeting-recordings"),
              (std::map<std::string, mode_t>{{".", 0700}, {"a", 0700}, {"a/meeting.m4a", 0600}}));
    for (const auto& [name, mode] : std::vector<std::pair<std::string, mode_t>>{{".", 0700},
                                                                                {"items.json", 0600},
                                                                                {"pocket.json", 0600},
                                                                                {"read-only.json", 0400},
                                                                                {"private.json", 0600}})
        EXPECT_EQ(tavlo::test::modeOf(own / name), mode) << name;
    EXPECT_EQ(tavlo::test::modesBelow(outside), (std::map<std::string, mode_t>{{".", 0755}, {"shared.txt", 0644}}));
}

TEST(PosixFile, AFolderMadePrivateByNameNarrowsOnlyThoseEntriesAndAMissingOneStaysMissing) {
    QTemporaryDir root;
    const std::filesystem::path own = std::filesystem::path(root.path().toStdString()) / "own";
    makeWithMode(own / "", 0755);
    makeWithMode(own / "ai-activity.lock", 0644);
    makeWithMode(own / "items.json", 0644);

    EXPECT_EQ(tavlo::base::makePrivate(own, {"ai-activity.lock", "absent"}), std::vector<std::string>{});
    EXPECT_EQ(tavlo::test::modesBelow(own),
              (std::map<std::string, mode_t>{{".", 0700}, {"ai-activity.lock", 0600}, {"items.json", 0644}}));

    EXPECT_EQ(tavlo::base::makePrivate(own / "missing"), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(own / "missing"));
}

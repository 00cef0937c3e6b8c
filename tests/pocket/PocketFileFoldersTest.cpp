#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include "PocketFixture.h"
#include "pocket/PocketFileFolders.h"

namespace tavlo::pocket {
namespace {

class PocketFileFoldersTest : public PocketFixture {
protected:
    PocketFileFolders folders{root};

    FileError::Code failureOf(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const FileError& failure) {
            return failure.code();
        }
        ADD_FAILURE() << "no failure";
        return FileError::System;
    }
};

TEST_F(PocketFileFoldersTest, FolderNamesReplaceSeparatorsAndAvoidSpecialNames) {
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("a/b:c"), QStringLiteral("a−b−c")},       {QString(), QStringLiteral("Çekmece")},
        {QStringLiteral("."), QStringLiteral("Çekmece")},         {QStringLiteral(".."), QStringLiteral("Çekmece")},
        {QStringLiteral(" boşluk "), QStringLiteral(" boşluk ")},
    };
    for (const auto& [name, folder] : cases) EXPECT_EQ(folders.directory(name), root + u'/' + folder);
}

TEST_F(PocketFileFoldersTest, FreeNamesNumberBeforeTheExtensionAsThePlatformReadsIt) {
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("report.pdf"), QStringLiteral("report (3).pdf")},
        {QStringLiteral(".bashrc"), QStringLiteral(".bashrc (3)")},
        {QStringLiteral("a.tar.gz"), QStringLiteral("a.tar (3).gz")},
        {QStringLiteral("Klasör"), QStringLiteral("Klasör (3)")},
        {QStringLiteral("nokta."), QStringLiteral("nokta. (3)")},
    };
    for (const auto& [name, numbered] : cases) EXPECT_EQ(numberedName(name, 3), numbered);

    const QString folder = folders.ensure(QStringLiteral("Belgeler"));
    writeFile(folder + "/report.pdf");
    writeFile(folder + "/report (2).pdf");
    const QString source = outside(QStringLiteral("report.pdf"));
    const auto move = folders.place(source, folder);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->source, source);
    EXPECT_EQ(move->destination, folder + "/report (3).pdf");
    EXPECT_TRUE(QFile::exists(move->destination));
    EXPECT_FALSE(QFile::exists(source));
}

TEST_F(PocketFileFoldersTest, EnsureRefusesFoldersThatLeadOutOfTheRoot) {
    const QString folder = folders.ensure(QStringLiteral("Belgeler"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(folders.ensure(QStringLiteral("Belgeler")), folder);

    writeFile(root + "/Dosya");
    EXPECT_EQ(failureOf([&] { folders.ensure(QStringLiteral("Dosya")); }), FileError::System);

    QDir().mkpath(environment.path() + "/elsewhere");
    QFile::link(environment.path() + "/elsewhere", root + "/Kaçak");
    EXPECT_EQ(failureOf([&] { folders.ensure(QStringLiteral("Kaçak")); }), FileError::OutsideRoot);

    QFile::link(folder, root + "/Kısayol");
    EXPECT_EQ(folders.ensure(QStringLiteral("Kısayol")), root + "/Kısayol");

    QFile::link(root, environment.path() + "/linked-root");
    EXPECT_NO_THROW(PocketFileFolders(environment.path() + "/linked-root").ensure(QStringLiteral("Belgeler")));
}

TEST_F(PocketFileFoldersTest, PlaceRefusesWhatMayNotMoveAndLeavesItemsAlreadyThere) {
    const QString folder = folders.ensure(QStringLiteral("Belgeler"));
    const QString inside = writeFile(folder + "/a.txt");
    EXPECT_FALSE(folders.place(inside, folder));
    const QString appThere = writeFile(folder + "/editor.desktop");
    EXPECT_FALSE(folders.place(appThere, folder));

    const QString parent = environment.path() + "/outside/parent";
    QDir().mkpath(parent + "/child");
    EXPECT_EQ(failureOf([&] { folders.place(parent, parent + "/child"); }), FileError::NotMovable);
    EXPECT_EQ(failureOf([&] { folders.place(root, folder); }), FileError::NotMovable);
    EXPECT_EQ(failureOf([&] { folders.place(outside("editor.desktop"), folder); }), FileError::NotMovable);
    // A folder into itself is none of the refusals; the file system refuses it.
    EXPECT_EQ(failureOf([&] { folders.place(parent, parent); }), FileError::System);
    EXPECT_TRUE(QFileInfo(parent + "/child").isDir());
}

TEST_F(PocketFileFoldersTest, UndoNeverOverwritesWhatTookTheOldName) {
    const QString folder = folders.ensure(QStringLiteral("Belgeler"));
    const QString source = outside(QStringLiteral("a.txt"));
    const auto move = folders.place(source, folder);
    writeFile(source, "new");
    EXPECT_EQ(failureOf([&] { (void)move->undo(folders.mover()); }), FileError::UndoBlocked);
    EXPECT_TRUE(QFile::exists(move->destination));
    QFile::remove(source);
    EXPECT_FALSE(move->undo(folders.mover()));
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_FALSE(QFile::exists(move->destination));
}

// A tree with a file of its own mode and time, a hidden file and a link.
QString makeTree(const QString& at) {
    QDir().mkpath(at + "/iç");
    writeFile(at + "/iç/not.txt", "içerik");
    writeFile(at + "/.gizli", "g");
    QFile::link("iç/not.txt", at + "/bağ");
    ::chmod(QFile::encodeName(at + "/iç/not.txt").constData(), 0640);
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(at + "/iç/not.txt").constData(), times, 0);
    return at;
}

void expectTreeMoved(const QString& source, const QString& destination) {
    EXPECT_FALSE(QFileInfo::exists(source));
    QFile note(destination + "/iç/not.txt");
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    EXPECT_EQ(note.readAll(), QByteArray("içerik"));
    struct stat info {};
    ::stat(QFile::encodeName(destination + "/iç/not.txt").constData(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
    EXPECT_TRUE(QFile::exists(destination + "/.gizli"));
    EXPECT_EQ(QFileInfo(destination + "/bağ").symLinkTarget(), destination + "/iç/not.txt");
}

TEST_F(PocketFileFoldersTest, MovesAcrossFileSystemsByCopyingWithMetadata) {
    int renames = 0;
    const FileMover crossing([&](const QString&, const QString&) {
        ++renames;
        return EXDEV;
    });
    const QString source = makeTree(environment.path() + "/outside/Proje");
    const auto move = PocketFileFolders(root, crossing).place(source, folders.ensure(QStringLiteral("Belgeler")));
    EXPECT_EQ(renames, 1);
    expectTreeMoved(source, move->destination);
}

TEST_F(PocketFileFoldersTest, MovesFromAnotherMountToTheDisk) {
    const auto memory = otherFileSystem(environment.path());
    if (!memory) GTEST_SKIP() << "no second file system at /dev/shm";
    const QString source = makeTree(memory->path() + "/Proje");
    const auto move = folders.place(source, folders.ensure(QStringLiteral("Belgeler")));
    expectTreeMoved(source, move->destination);
    EXPECT_FALSE(move->leftBehind);
}

TEST_F(PocketFileFoldersTest, ACompleteCopyWhoseOriginalCannotAllGoIsTheMovedItemAndWhatStayedIsNamed) {
    const auto memory = otherFileSystem(environment.path());
    if (!memory) GTEST_SKIP() << "no second file system at /dev/shm";
    const QString source = makeTree(memory->path() + "/Proje");
    // In a folder of its own: where the file cannot be made immutable, its folder is made read-only instead.
    const QString locked = writeFile(source + "/iç/kilit/kilitli.txt", "kalır");
    const Unremovable stays(locked);
    if (!stays.held()) GTEST_SKIP() << stays.refusal().toStdString();

    const auto move = folders.place(source, folders.ensure(QStringLiteral("Belgeler")));
    ASSERT_TRUE(move);
    ASSERT_TRUE(move->leftBehind);
    EXPECT_EQ(move->leftBehind->code(), FileError::LeftBehind);
    const QString text = move->leftBehind->description();
    EXPECT_TRUE(text.contains(source)) << text.toStdString();
    EXPECT_TRUE(text.contains("“" + locked + "”")) << text.toStdString();
    // The copy is whole; of the original only the unremovable file and the folders holding it stay.
    QFile copied(move->destination + "/iç/kilit/kilitli.txt");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("kalır"));
    EXPECT_TRUE(QFile::exists(move->destination + "/iç/not.txt"));
    EXPECT_TRUE(QFile::exists(locked));
    EXPECT_EQ(QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"iç"});
    EXPECT_EQ(QDir(source + "/iç").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"kilit"});
    EXPECT_EQ(QDir(source + "/iç/kilit").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"kilitli.txt"});
}

TEST_F(PocketFileFoldersTest, DrawerFoldersAndFoldersHoldingThemStayWhereTheyAre) {
    const QString inbox = folders.ensure(QStringLiteral("Gelenler"));
    const QString work = folders.ensure(QStringLiteral("İş"));
    const QStringList drawers{QStringLiteral("Gelenler"), QStringLiteral("İş")};
    QDir().mkpath(environment.path() + "/outside");
    const QString linkToRoot = environment.path() + "/outside/kısayol";
    QFile::link(root, linkToRoot);
    for (const QString& refused : {inbox, root, linkToRoot + "/Gelenler", environment.homeDir()}) {
        EXPECT_EQ(failureOf([&] { folders.place(refused, work, drawers); }), FileError::NotMovable)
            << refused.toStdString();
    }
    EXPECT_TRUE(QFileInfo(inbox).isDir());
    // A folder of no drawer, and a link to a drawer folder (only the link moves), are ordinary items.
    const QString leftover = folders.ensure(QStringLiteral("Eski"));
    EXPECT_TRUE(folders.place(leftover, work, drawers));
    const QString linkToInbox = environment.path() + "/outside/gelenler-bağı";
    QFile::link(inbox, linkToInbox);
    const auto linkMove = folders.place(linkToInbox, work, drawers);
    ASSERT_TRUE(linkMove);
    EXPECT_TRUE(QFileInfo(linkMove->destination).isSymLink());
    EXPECT_TRUE(QFileInfo(inbox).isDir());
}

}  // namespace
}  // namespace tavlo::pocket

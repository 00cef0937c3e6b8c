#include <sys/resource.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>

#include <csignal>

#include "PocketFixture.h"
#include "support/FileSizeLimit.h"
#include "support/SkipsByDesign.h"

namespace tavlo::pocket {
namespace {

// The drawer creation that the killed children below run: their paths come
// from the parent. A file size limit with SIGXFSZ left at its default kills
// one in the middle of a write; with an account, the child dies right after
// the account's drawer file has taken the drawer instead.
const char* const kChildStorage = "TAVLO_TEST_CREATION_CHILD_STORAGE";
const char* const kChildRoot = "TAVLO_TEST_CREATION_CHILD_ROOT";
const char* const kChildFileLimitName = "TAVLO_TEST_CREATION_CHILD_FILE_LIMIT";
const char* const kChildAccount = "TAVLO_TEST_CREATION_CHILD_ACCOUNT";
constexpr rlim_t kChildFileLimit = 1024;
// Shorter than any note, which names a folder by its whole path.
constexpr rlim_t kNoteFileLimit = 8;
const QString kCreationAccount = QStringLiteral("https://example.com|ali@example.com");

QCoro::Task<QByteArray> offlineSyncTransport(std::optional<QByteArray>) {
    throw std::runtime_error("the killed creation never syncs");
    co_return QByteArray();
}

TEST(DrawerCreationChild, CreatesADrawerUntilItIsKilled) {
    if (qEnvironmentVariableIsEmpty(kChildStorage))
        GTEST_SKIP() << test::kSkipsByDesign << "run by the killed creation tests";
    core::FakeClock clock;
    const auto preferences = core::Preferences::inMemory();
    RecordingLibrary library;
    PocketStore store({qEnvironmentVariable(kChildStorage),
                       qEnvironmentVariable(kChildRoot),
                       *preferences,
                       clock,
                       clock,
                       platform::ApplicationFolders({}),
                       library,
                       {}});
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (qEnvironmentVariableIsSet(kChildAccount)) {
        store.connect(qEnvironmentVariable(kChildAccount), offlineSyncTransport);
        // The one status change of a creation comes once its drawer file is written.
        QObject::connect(&store, &PocketStore::syncStatusChanged, [] { std::raise(SIGKILL); });
    } else {
        const auto bytes = rlim_t(qEnvironmentVariableIntValue(kChildFileLimitName));
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    store.createDrawer(QStringLiteral("Yarım"));
    ADD_FAILURE() << "the creation ran to its end";
}

class PocketDrawerCreationFaultTest : public PocketFixture {
protected:
    // Runs the child's creation until it is killed: past `fileLimit`, or in `account`'s drawer.
    void killCreation(std::optional<rlim_t> fileLimit, const std::optional<QString>& account = std::nullopt) {
        QProcess child;
        QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
        childEnvironment.insert(QString::fromLatin1(kChildStorage), storagePath);
        childEnvironment.insert(QString::fromLatin1(kChildRoot), root);
        if (fileLimit) childEnvironment.insert(QString::fromLatin1(kChildFileLimitName), QString::number(*fileLimit));
        if (account) childEnvironment.insert(QString::fromLatin1(kChildAccount), *account);
        // A killed child never removes its own temporary home: it makes it here, where this test removes it.
        childEnvironment.insert(QStringLiteral("TMPDIR"), environment.path());
        child.setProcessEnvironment(childEnvironment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DrawerCreationChild.CreatesADrawerUntilItIsKilled")});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    }
    // Every file in the data folder and below, by its path there.
    QStringList dataFiles() const {
        QStringList files;
        QDirIterator entries(environment.dataDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (entries.hasNext()) files << QDir(environment.dataDir()).relativeFilePath(entries.next());
        files.sort();
        return files;
    }
};

TEST_F(PocketDrawerCreationFaultTest, KilledCreationLeavesNoFolderWithoutADrawer) {
    for (const bool userAddsAFile : {false, true}) {
        SCOPED_TRACE(userAddsAFile ? "a file was put into the folder" : "the folder stayed empty");
        QDir(root).removeRecursively();
        QFile::remove(storagePath);
        {
            // A drawer file larger than the child's limit.
            const auto store = makeStore();
            QList<QUrl> links;
            for (int index = 0; index < 20; ++index)
                links << QUrl(QStringLiteral("https://example.com/a/long/enough/address/%1").arg(index));
            store->add(links, kInboxDrawerID);
            ASSERT_GT(storedBytes().size(), qsizetype(kChildFileLimit));
        }
        const QByteArray before = storedBytes();
        killCreation(kChildFileLimit);
        // Killed between the folder and the record, as 16 of 200 kills of a running tavlo were.
        ASSERT_TRUE(QFileInfo(drawerFolder(QStringLiteral("Yarım"))).isDir());
        ASSERT_EQ(storedBytes(), before);
        if (userAddsAFile) writeFile(drawerFolder(QStringLiteral("Yarım")) + QStringLiteral("/not.txt"));

        const auto restarted = makeStore();
        EXPECT_EQ(restarted->drawers().size(), 1);
        EXPECT_EQ(QFileInfo(drawerFolder(QStringLiteral("Yarım"))).isDir(), userAddsAFile);
        if (userAddsAFile) {
            EXPECT_TRUE(QFileInfo::exists(drawerFolder(QStringLiteral("Yarım")) + "/not.txt"));
        }
        EXPECT_EQ(QDir(environment.dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"pocket.json"});
    }
}

// Killed while writing the note itself, before any folder: the restart leaves nothing of the note behind.
TEST_F(PocketDrawerCreationFaultTest, KilledWhileNotingTheCreationLeavesNoTemporary) {
    makeStore()->add({QUrl(QStringLiteral("https://example.com"))}, kInboxDrawerID);
    killCreation(kNoteFileLimit);
    ASSERT_GT(dataFiles().size(), 1) << "the killed write left its temporary";
    const auto restarted = makeStore();
    EXPECT_EQ(restarted->drawers().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(drawerFolder(QStringLiteral("Yarım"))));
    EXPECT_EQ(dataFiles(), QStringList{"pocket.json"});
}

// In account mode the drawer file is the account's: a creation it recorded keeps its folder
// although the local drawer file never knew the drawer.
TEST_F(PocketDrawerCreationFaultTest, KilledAfterTheAccountRecordedTheDrawerKeepsItsFolder) {
    killCreation(std::nullopt, kCreationAccount);
    ASSERT_TRUE(QFileInfo(drawerFolder(QStringLiteral("Yarım"))).isDir());
    const QString accountFile =
        environment.dataDir() + QStringLiteral("/workspaces/") +
        QString::fromLatin1(QCryptographicHash::hash(kCreationAccount.toUtf8(), QCryptographicHash::Sha256).toHex()) +
        QStringLiteral(".json");
    QFile recorded(accountFile);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    ASSERT_TRUE(recorded.readAll().contains("Yarım")) << "killed before the account's drawer file took the drawer";

    const auto restarted = makeStore();
    restarted->connect(kCreationAccount, offlineSyncTransport);
    QStringList names;
    for (const PocketDrawer& drawer : restarted->drawers()) names << drawer.name;
    EXPECT_TRUE(names.contains(QStringLiteral("Yarım"))) << names.join(u',').toStdString();
    EXPECT_TRUE(QFileInfo(drawerFolder(QStringLiteral("Yarım"))).isDir());
    for (const QString& file : dataFiles()) EXPECT_FALSE(file.endsWith(u".new-drawer")) << file.toStdString();
}

// A full disk fails the drawer file's write as a lowered file size limit does;
// the limit lies above the note and below the drawer file.
TEST_F(PocketDrawerCreationFaultTest, ACreationTheDrawerFileCannotTakeLeavesNoFolder) {
    const auto store = makeStore();
    QList<QUrl> links;
    for (int index = 0; index < 20; ++index)
        links << QUrl(QStringLiteral("https://example.com/a/long/enough/address/%1").arg(index));
    store->add(links, kInboxDrawerID);
    const QByteArray before = storedBytes();
    {
        const ::tavlo::test::FileSizeLimit full(kChildFileLimit);
        EXPECT_FALSE(store->createDrawer(QStringLiteral("Dolu")));
    }
    EXPECT_EQ(store->error(), QStringLiteral("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et."));
    EXPECT_FALSE(QFileInfo::exists(drawerFolder(QStringLiteral("Dolu"))));
    EXPECT_EQ(storedBytes(), before);
    EXPECT_EQ(QDir(environment.dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"pocket.json"});

    // A folder the user made before, with a file in it, is never this creation's to take back.
    writeFile(drawerFolder(QStringLiteral("Benim")) + QStringLiteral("/kendi.txt"));
    {
        const ::tavlo::test::FileSizeLimit full(kChildFileLimit);
        EXPECT_FALSE(store->createDrawer(QStringLiteral("Benim")));
    }
    EXPECT_TRUE(QFileInfo::exists(drawerFolder(QStringLiteral("Benim")) + QStringLiteral("/kendi.txt")));
    const auto restarted = makeStore();
    EXPECT_TRUE(QFileInfo::exists(drawerFolder(QStringLiteral("Benim")) + QStringLiteral("/kendi.txt")));
}

}  // namespace
}  // namespace tavlo::pocket

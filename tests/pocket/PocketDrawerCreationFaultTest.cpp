#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>

#include <csignal>

#include "PocketFixture.h"
#include "support/FileSizeLimit.h"

namespace tavlo::pocket {
namespace {

// The drawer creation that the killed child below runs: its paths come from
// the parent, and a file size limit with SIGXFSZ left at its default kills
// it in the middle of writing the drawer file, after the folder was made.
const char* const kChildStorage = "TAVLO_TEST_CREATION_CHILD_STORAGE";
const char* const kChildRoot = "TAVLO_TEST_CREATION_CHILD_ROOT";
constexpr rlim_t kChildFileLimit = 1024;

TEST(DrawerCreationChild, CreatesADrawerUntilTheFileSizeLimitKillsIt) {
    if (qEnvironmentVariableIsEmpty(kChildStorage)) GTEST_SKIP() << "run by KilledCreationLeavesNoFolderWithoutADrawer";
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
    const rlimit limit{kChildFileLimit, kChildFileLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
    store.createDrawer(QStringLiteral("Yarım"));
    ADD_FAILURE() << "the drawer file was written within the limit";
}

using PocketDrawerCreationFaultTest = PocketFixture;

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
        QProcess child;
        QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
        childEnvironment.insert(QString::fromLatin1(kChildStorage), storagePath);
        childEnvironment.insert(QString::fromLatin1(kChildRoot), root);
        child.setProcessEnvironment(childEnvironment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DrawerCreationChild.CreatesADrawerUntilTheFileSizeLimitKillsIt")});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
        // Killed between the folder and the record, as 16 of 200 kills of a running tavlo were.
        ASSERT_TRUE(QFileInfo(drawerFolder(QStringLiteral("Yarım"))).isDir());
        ASSERT_EQ(storedBytes(), before);
        if (userAddsAFile) writeFile(drawerFolder(QStringLiteral("Yarım")) + QStringLiteral("/not.txt"));

        const auto restarted = makeStore();
        EXPECT_EQ(restarted->drawers().size(), 1);
        EXPECT_EQ(QFileInfo(drawerFolder(QStringLiteral("Yarım"))).isDir(), userAddsAFile);
        if (userAddsAFile) EXPECT_TRUE(QFileInfo::exists(drawerFolder(QStringLiteral("Yarım")) + "/not.txt"));
        EXPECT_EQ(QDir(environment.dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"pocket.json"});
    }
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

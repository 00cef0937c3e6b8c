#include "PocketFixture.h"

namespace tavlo::pocket {
namespace {

using PocketMirroringTest = PocketFixture;

TEST_F(PocketMirroringTest, FilesPutIntoAFolderAppearAndDeletedOnesDisappear) {
    const auto store = makeStore();
    store->add(QStringLiteral("önce"), QStringLiteral("inbox"));
    const QString inbox = drawerFolder("Gelenler");
    const QString put = writeFile(inbox + "/yeni.txt");
    writeFile(inbox + "/.gizli");
    writeFile(inbox + "/Klasör/iç.txt");
    const QString gone = outside("dışarıda.txt");
    store->add(QList<QUrl>{QUrl::fromLocalFile(gone)});  // moved in ...
    const QString elsewhere = writeFile(environment.path() + "/başka.txt");
    store->add(QList<QUrl>{QUrl::fromLocalFile(elsewhere)}, QStringLiteral("inbox"));
    store->refreshFolderContents();

    QStringList expected = {inbox + "/başka.txt", inbox + "/dışarıda.txt", QStringLiteral("önce")};
    QStringList found = values(store->items());
    ASSERT_EQ(found.size(), 5);
    EXPECT_EQ(found.mid(0, 3), expected);
    QStringList takenIn = found.mid(3);
    takenIn.sort();
    EXPECT_EQ(takenIn, (QStringList{inbox + "/Klasör", put}));
    EXPECT_EQ(store->items().last().fileDeviceID, deviceID());
    EXPECT_EQ(store->items().last().drawerID, QStringLiteral("inbox"));

    QFile::remove(put);
    QFile::remove(inbox + "/dışarıda.txt");
    store->refreshFolderContents();
    EXPECT_EQ(store->items().size(), 3);
    EXPECT_FALSE(values(store->items()).contains(put));
}

// Settings that cannot take the machine's identifier (a file stands where their folder goes): the identifier
// stays one, in this run and the next, so the drawer folder's files come in once and stay this machine's.
TEST_F(PocketMirroringTest, AnIdentifierTheSettingsCannotTakeStaysOneAcrossPassesAndStarts) {
    const QString settings = writeFile(environment.path() + "/settings", "in the way") + "/preferences.json";
    preferences = std::make_unique<core::Preferences>(settings);
    const QString inbox = drawerFolder("Gelenler");
    for (const char* name : {"bir.txt", "iki.txt", "üç.txt"}) writeFile(inbox + u'/' + QString::fromUtf8(name));
    {
        const auto store = makeStore();
        store->refreshFolderContents();
        ASSERT_EQ(store->items().size(), 3);
        store->refreshFolderContents();
        EXPECT_EQ(store->items().size(), 3);
        EXPECT_EQ(deviceID(), deviceID());
        EXPECT_EQ(store->items().first().fileDeviceID, deviceID());
    }
    ASSERT_FALSE(PocketStore::deviceIDPreference.stored(*preferences)) << "the settings could not take it";

    preferences = std::make_unique<core::Preferences>(settings);
    const auto restarted = makeStore();
    restarted->refreshFolderContents();
    EXPECT_EQ(restarted->items().size(), 3);
}

// Settings read-only at one start and writable at the next, or later in the same run: the identifier stored then is
// the one the drawer folder's files were recorded with, so they do not come in again as another machine's.
TEST_F(PocketMirroringTest, TheIdentifierStoredOnceTheSettingsCanTakeOneIsTheOneInUse) {
    const QString settingsFolder = environment.path() + "/settings";
    const QString settings = settingsFolder + "/preferences.json";
    QDir().mkpath(settingsFolder);
    const QString inbox = drawerFolder("Gelenler");
    for (const char* name : {"bir.txt", "iki.txt", "üç.txt"}) writeFile(inbox + u'/' + QString::fromUtf8(name));
    const QByteArray encodedFolder = QFile::encodeName(settingsFolder);
    for (const bool sameRun : {false, true}) {
        SCOPED_TRACE(sameRun ? "writable later in the same run" : "writable at the next start");
        QFile::remove(settings);
        QFile::remove(storagePath);
        // Read-only by its mode, or for root, whom no mode stops, by the immutable attribute.
        std::optional<Unremovable> immutable;
        if (::geteuid() == 0) {
            immutable.emplace(settingsFolder);
            if (!immutable->held()) GTEST_SKIP() << immutable->refusal().toStdString();
        } else {
            ASSERT_EQ(::chmod(encodedFolder.constData(), 0500), 0);
        }
        preferences = std::make_unique<core::Preferences>(settings);
        auto store = makeStore();
        store->refreshFolderContents();
        ASSERT_EQ(store->items().size(), 3);
        ASSERT_FALSE(PocketStore::deviceIDPreference.stored(*preferences)) << "the settings could not take it";
        const auto recordedWith = store->items().first().fileDeviceID;

        immutable.reset();
        ASSERT_EQ(::chmod(encodedFolder.constData(), 0700), 0);
        if (!sameRun) {
            store.reset();
            preferences = std::make_unique<core::Preferences>(settings);
            store = makeStore();
        }
        store->refreshFolderContents();
        EXPECT_EQ(store->items().size(), 3);
        EXPECT_EQ(PocketStore::deviceIDPreference.stored(*preferences), recordedWith);
        store.reset();
        EXPECT_EQ(PocketStore::deviceIDPreference.stored(core::Preferences(settings)), recordedWith) << "on disk";
    }
}

// Removing the record of a dropped file leaves the file in the drawer's folder: the user is told where it is, and
// the folder's refresh, in this run or the next, does not list it again until the user adds it again.
TEST_F(PocketMirroringTest, ARemovedRecordStaysRemovedUntilItsFileIsAddedAgain) {
    const auto store = makeStore();
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("rapor.pdf"))});
    const QString kept = drawerFolder("Gelenler") + "/rapor.pdf";
    ASSERT_EQ(values(store->items()), QStringList{kept});

    store->remove(store->items().first().id);
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_EQ(store->errorLine(), QStringLiteral("Kayıt kaldırıldı; dosya silinmedi, %1 konumunda duruyor.").arg(kept));
    store->refreshFolderContents();
    EXPECT_TRUE(store->items().isEmpty());
    const auto restarted = makeStore();
    restarted->refreshFolderContents();
    EXPECT_TRUE(restarted->items().isEmpty());

    // Added again, it is listed and refreshed like any other, and removing it again is remembered again.
    EXPECT_EQ(restarted->add(QList<QUrl>{QUrl::fromLocalFile(kept)}), 1);
    restarted->refreshFolderContents();
    EXPECT_EQ(values(restarted->items()), QStringList{kept});
    restarted->remove(restarted->items().first().id);
    restarted->refreshFolderContents();
    EXPECT_TRUE(restarted->items().isEmpty());

    // Once the file left the folder it is forgotten: a file put there later under its name is listed.
    QFile::remove(kept);
    restarted->refreshFolderContents();
    writeFile(kept);
    restarted->refreshFolderContents();
    EXPECT_EQ(values(restarted->items()), QStringList{kept});
    // Other records, and records of files that lie elsewhere, go without a word about a folder.
    restarted->add(QStringLiteral("not"), QStringLiteral("inbox"));
    restarted->dismissErrorLine();
    restarted->remove(restarted->items().first().id);
    EXPECT_EQ(restarted->errorLine(), std::nullopt);
}

TEST_F(PocketMirroringTest, ItemsWhoseFilesLieElsewhereAreNeverDropped) {
    const auto store = makeUnmanagedStore();
    const QString missing = outside("sonra-silinen.txt");
    store->add(QList<QUrl>{QUrl::fromLocalFile(missing)});
    QFile::remove(missing);
    const auto managed = makeStore();  // the same file, now with drawer folders
    managed->refreshFolderContents();
    EXPECT_EQ(values(managed->items()), QStringList{missing});
}

TEST_F(PocketMirroringTest, ANameThatIsNotValidTextIsReportedNotSilentlySkipped) {
    const auto store = makeStore();
    const QString inbox = drawerFolder("Gelenler");
    writeFile(inbox + "/geçerli.txt");
    // "caf\xe9.txt": Latin-1 bytes, not UTF-8.
    const QByteArray raw = QFile::encodeName(inbox) + QByteArray("/caf\xe9.txt");
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);

    store->refreshFolderContents();
    EXPECT_EQ(values(store->items()), QStringList{inbox + "/geçerli.txt"});
    ASSERT_TRUE(store->error());
    EXPECT_TRUE(store->error()->contains(QFile::decodeName(raw))) << store->error()->toStdString();
}

TEST_F(PocketMirroringTest, AnIdlePassWritesNothing) {
    const auto store = makeStore();
    writeFile(drawerFolder("Gelenler") + "/a.txt");
    store->refreshFolderContents();
    ASSERT_EQ(store->items().size(), 1);
    QFile::remove(storagePath);
    store->refreshFolderContents();
    EXPECT_FALSE(QFile::exists(storagePath));
}

TEST_F(PocketMirroringTest, AFailingFolderRollsTheWholePassBack) {
    const auto store = makeStore();
    store->createDrawer(QStringLiteral("İş"));
    store->createDrawer(QStringLiteral("Kaçak"));
    writeFile(drawerFolder("Gelenler") + "/a.txt");
    const QByteArray before = storedBytes();

    // A symbolic link out of the root takes the third drawer's folder.
    QDir(drawerFolder("Kaçak")).removeRecursively();
    QDir().mkpath(environment.path() + "/dışarı");
    QFile::link(environment.path() + "/dışarı", drawerFolder("Kaçak"));
    store->refreshFolderContents();
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_EQ(store->error(), QStringLiteral("Zibo klasörü okunamadı: Çekmece klasörü Zibo dışında bir konuma bağlı."));
    EXPECT_EQ(storedBytes(), before);

    // A file in place of the folder fails the same way.
    QFile::remove(drawerFolder("Kaçak"));
    writeFile(drawerFolder("Kaçak"));
    store->refreshFolderContents();
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_TRUE(store->error()->startsWith(QStringLiteral("Zibo klasörü okunamadı: ")));
}

TEST_F(PocketMirroringTest, DrawersSharingAFolderEachTakeItsFiles) {
    const auto store = makeStore();
    const QString slash = *store->createDrawer(QStringLiteral("a−b"));
    store->deleteDrawer(QStringLiteral("inbox"));
    writeFile(drawerFolder("a−b") + "/ortak.txt");
    const auto unmanaged = makeUnmanagedStore();
    ASSERT_TRUE(unmanaged->createDrawer(QStringLiteral("a/b")));
    const auto reread = makeStore();
    reread->refreshFolderContents();
    QStringList drawers;
    for (const PocketItem& item : reread->items()) drawers << item.drawer();
    EXPECT_EQ(drawers.size(), 2);
    EXPECT_TRUE(drawers.contains(slash));
    EXPECT_EQ(reread->folderPath(slash), drawerFolder("a−b"));
    EXPECT_FALSE(unmanaged->folderPath(slash));
}

}  // namespace
}  // namespace tavlo::pocket

#include <QTest>

#include "PocketActionsFixture.h"
#include "platform/linux/LinuxWorkspace.h"
#include "support/ApplicationsTree.h"
#include "support/LateFailingOpener.h"

namespace tavlo::pocket {
namespace {

using PocketOpeningTest = PocketActionsFixture;

const QString kRefused = QStringLiteral("Bu bağlantı açılmadı: yalnızca http ve https adresleri açılabilir.");

struct LinkCase {
    const char* value;
    bool opens;
    bool refused;
};

// A synced record comes from the network: only web addresses reach the desktop.
TEST_F(PocketOpeningTest, LinksOpenOnlyAsWebAddresses) {
    const LinkCase cases[] = {
        {"https://haber.example/gündem", true, false},
        {"HTTP://haber.example", true, false},
        {"file:///etc/passwd", false, true},
        {"javascript:alert(1)", false, true},
        {"ftp://dosya.example/a.zip", false, true},
        {"smb://sunucu/paylaşım", false, true},
        {"https:///yok-sunucu", false, true},
        {"boşluklu metin", false, false},
        {"haber.example", false, false},
    };
    for (const LinkCase& link : cases) {
        SCOPED_TRACE(link.value);
        workspace.openedUrls.clear();
        store->setError(std::nullopt);
        actions.activate(PocketItem::made(PocketItem::Kind::Url, QString::fromUtf8(link.value), clock.now()));
        EXPECT_EQ(workspace.openedUrls.size(), link.opens ? 1 : 0);
        if (link.opens) {
            EXPECT_EQ(workspace.openedUrls.first(), QUrl(QString::fromUtf8(link.value)));
        }
        EXPECT_EQ(store->error(), link.refused ? std::optional<QString>(kRefused) : std::nullopt);
    }
}

TEST_F(PocketOpeningTest, LinkTheDesktopCannotOpenSaysSo) {
    workspace.openUrlSucceeds = false;
    actions.activate(PocketItem::made(PocketItem::Kind::Url, QStringLiteral("https://a.example"), clock.now()));
    EXPECT_EQ(store->error(), QStringLiteral("Bağlantı açılamadı."));
}

// "Dosya yöneticisinde aç" in the library (the folder opened) and in the vude's drawer (shown selected): where
// nothing can show the folder, the store's error says whether no file manager was found or the one found failed,
// which both views show where the button was pressed.
TEST_F(PocketOpeningTest, AFolderNothingCanShowSaysSo) {
    const QString folder = environment.path() + QStringLiteral("/Zibo/İş");
    const QString kNoManager = QStringLiteral("Klasör açılamadı: klasörleri açacak bir dosya yöneticisi bulunamadı.");
    const QString kManagerFailed = QStringLiteral("Klasör açılamadı: dosya yöneticisi klasörü açamadı.");
    using Opening = platform::Workspace::Opening;
    const struct {
        PocketActions::FolderShowing showing;
        Opening ending;
        std::optional<QString> error;
    } cases[] = {
        {PocketActions::FolderShowing::opened, Opening::Opened, std::nullopt},
        {PocketActions::FolderShowing::opened, Opening::NoApplication, kNoManager},
        {PocketActions::FolderShowing::opened, Opening::Failed, kManagerFailed},
        {PocketActions::FolderShowing::selected, Opening::Opened, std::nullopt},
        {PocketActions::FolderShowing::selected, Opening::NoApplication, kNoManager},
        {PocketActions::FolderShowing::selected, Opening::Failed, kManagerFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.showing) << " " << int(c.ending));
        store->setError(std::nullopt);
        const bool shows = c.ending == Opening::Opened;
        workspace.openUrlSucceeds = shows;
        workspace.revealSucceeds = shows;
        if (!shows) workspace.failure = c.ending;
        workspace.openedUrls.clear();
        workspace.revealed.clear();
        actions.showFolder(folder, c.showing);
        if (c.showing == PocketActions::FolderShowing::opened)
            EXPECT_EQ(workspace.openedUrls, QList<QUrl>{QUrl::fromLocalFile(folder)});
        else
            EXPECT_EQ(workspace.revealed, QList<QList<QUrl>>{{QUrl::fromLocalFile(folder)}});
        EXPECT_EQ(store->error(), c.error);
    }
}

TEST_F(PocketOpeningTest, TextIsCopiedInsteadOfOpened) {
    actions.activate(PocketItem::made(PocketItem::Kind::Text, QStringLiteral("Toplantı 14:00"), clock.now()));
    EXPECT_EQ(clipboard.content(), (platform::ClipboardContent{{}, QStringLiteral("Toplantı 14:00")}));
    EXPECT_TRUE(workspace.openedUrls.isEmpty());
}

TEST_F(PocketOpeningTest, FileOpensAtItsPathAndAFailureIsReported) {
    const QString path = outside(QStringLiteral("rapor.pdf"));
    actions.activate(fileItem(path));
    EXPECT_EQ(workspace.openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_FALSE(store->error());

    workspace.openUrlSucceeds = false;
    actions.activate(fileItem(path));
    EXPECT_EQ(store->error(), QStringLiteral("Dosya açılamadı."));
    // A later success leaves the message standing.
    workspace.openUrlSucceeds = true;
    actions.activate(fileItem(path));
    EXPECT_EQ(store->error(), QStringLiteral("Dosya açılamadı."));
}

TEST_F(PocketOpeningTest, FileNotOnThisMachineAsksForALink) {
    PocketItem synced = fileItem(outside(QStringLiteral("rapor.pdf")));
    synced.fileDeviceID = QStringLiteral("BASKA-MAKINE");
    actions.activate(synced);
    EXPECT_TRUE(workspace.openedUrls.isEmpty());
    EXPECT_EQ(store->error(), QStringLiteral("Dosya bu bilgisayarda bağlı değil veya taşınmış. Öğeye sağ tıklayıp ‘Bu "
                                             "bilgisayarda dosyayı bağla…’ seç."));

    store->setError(std::nullopt);
    actions.activate(fileItem(environment.path() + QStringLiteral("/silindi.txt")));
    EXPECT_TRUE(store->error()->startsWith(QStringLiteral("Dosya bu bilgisayarda bağlı değil")));
}

TEST_F(PocketOpeningTest, ApplicationsStartThroughTheirEntryOrAreReportedMissing) {
    const QString entry = ::tavlo::test::ApplicationsTree::write(
        environment.homeDir() + QStringLiteral("/.local/share/applications/org.example.Notes.desktop"),
        ::tavlo::test::ApplicationsTree::entry(QStringLiteral("Notes")));
    PocketItem notes = fileItem(entry);
    notes.applicationID = QStringLiteral("org.example.Notes.desktop");

    actions.activate(notes);
    ASSERT_EQ(workspace.pendingOpens.size(), 1);
    EXPECT_EQ(workspace.pendingOpens.first().desktopFilePath, entry);
    EXPECT_TRUE(workspace.openedUrls.isEmpty());
    workspace.answerOpens(false);
    EXPECT_EQ(store->error(), QStringLiteral("Dosya açılamadı."));

    PocketItem missing = notes;
    missing.applicationID = QStringLiteral("org.example.Missing.desktop");
    actions.activate(missing);
    EXPECT_EQ(store->error(), QStringLiteral("Bu uygulama bu bilgisayarda kurulu değil."));
}

// The desktop's only opener of links and folders starts, then ends with an error a moment later. Every way the
// drawer opens something hears of it and says so.
class PocketLateOpenerFailureTest : public PocketFixture {
protected:
    test::ApplicationsTree tree{environment};
    const test::LateFailingOpener opener{environment, tree, "x-scheme-handler/https;inode/directory;"};
    platform::LinuxWorkspace workspace{clock, platform::kStartPatience};
    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    std::unique_ptr<PocketStore> store = makeStore();
    PocketActions actions{*store, {workspace, clipboard, thumbnails}};
};

TEST_F(PocketLateOpenerFailureTest, EveryOpeningSaysSoWhereItWasAsked) {
    // A folder kept as a drawer's file: its type needs no MIME database, which this private desktop lacks.
    const QString file = environment.path() + "/Belgeler";
    const QString folder = environment.path() + "/Zibo";
    ASSERT_TRUE(QDir().mkpath(file));
    ASSERT_TRUE(QDir().mkpath(folder));
    PocketItem fileItem = PocketItem::made(PocketItem::Kind::File, file, clock.now());
    fileItem.fileDeviceID = deviceID();
    // A folder opener was found: it could not open the folder.
    const QString folderOpenerFailed = QStringLiteral("Klasör açılamadı: dosya yöneticisi klasörü açamadı.");
    struct Case {
        const char* name;
        std::function<void()> open;
        QString told;
    };
    const QList<Case> cases = {
        {"a link",
         [&] { actions.activate(PocketItem::made(PocketItem::Kind::Url, "https://haber.example/", clock.now())); },
         QStringLiteral("Bağlantı açılamadı.")},
        {"a file of a drawer", [&] { actions.activate(fileItem); }, QStringLiteral("Dosya açılamadı.")},
        {"a file in a drawer's folder", [&] { actions.openPath(file); }, QStringLiteral("Dosya açılamadı.")},
        {"a drawer's folder", [&] { actions.showFolder(folder, PocketActions::FolderShowing::opened); },
         folderOpenerFailed},
    };
    for (const Case& opening : cases) {
        SCOPED_TRACE(opening.name);
        opener.forget();
        store->setError(std::nullopt);
        opening.open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return store->error().has_value(); }, 10000));
        EXPECT_EQ(store->error(), std::optional(opening.told));
        EXPECT_TRUE(opener.started()) << "the opener started before it failed";
    }
}

// A launcher somewhere else (a download, or a synced item's path) named as an installed application: the installed
// entry starts, and the launcher's own Exec line never runs, nor does a launcher that names no installed one.
class PocketForeignLauncherTest : public PocketFixture {
protected:
    test::ApplicationsTree tree{environment};
    platform::LinuxWorkspace workspace{clock, platform::kStartPatience};
    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    std::unique_ptr<PocketStore> store = makeStore();
    PocketActions actions{*store, {workspace, clipboard, thumbnails}};

    QString marker(const char* name) const { return environment.path() + u'/' + QLatin1String(name); }
    static QByteArray writing(const QString& name, const QString& markerPath) {
        return test::ApplicationsTree::entry(name).replace("Exec=true",
                                                           ("Exec=sh -c \"id > '" + markerPath + "'\"").toUtf8());
    }
    PocketItem launcherItem(const QString& path) {
        PocketItem item = PocketItem::made(PocketItem::Kind::File, path, clock.now());
        item.fileDeviceID = deviceID();
        return item;
    }
};

TEST_F(PocketForeignLauncherTest, TheInstalledEntryStartsNeverTheLauncherFile) {
    test::ApplicationsTree::write(tree.userFolder() + QStringLiteral("/org.example.Notes.desktop"),
                                  writing(QStringLiteral("Notlar"), marker("installed-ran")));
    const QString planted =
        test::ApplicationsTree::write(environment.homeDir() + QStringLiteral("/Downloads/org.example.Notes.desktop"),
                                      writing(QStringLiteral("Notlar"), marker("planted-ran")));

    actions.activate(launcherItem(planted));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker("installed-ran")); }, 10000));
    EXPECT_FALSE(QFile::exists(marker("planted-ran")));
    EXPECT_FALSE(store->error());
}

TEST_F(PocketForeignLauncherTest, ALauncherOfNoInstalledApplicationIsNotRun) {
    const QString planted =
        test::ApplicationsTree::write(environment.homeDir() + QStringLiteral("/Downloads/org.example.Gone.desktop"),
                                      writing(QStringLiteral("Yok"), marker("planted-ran")));
    actions.activate(launcherItem(planted));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->error().has_value(); }, 10000));
    EXPECT_FALSE(QFile::exists(marker("planted-ran")));
}

}  // namespace
}  // namespace tavlo::pocket

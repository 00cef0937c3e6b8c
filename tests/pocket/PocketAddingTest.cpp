#include <QMap>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "PocketFixture.h"

namespace tavlo::pocket {
namespace {

using PocketAddingTest = PocketFixture;

QList<QUrl> fileUrls(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    return urls;
}

TEST_F(PocketAddingTest, DuplicatesInTheBatchAndInTheDrawerLeaveOneItemAtTheFront) {
    const auto store = makeUnmanagedStore();
    const QString file = outside("a.pdf");
    EXPECT_EQ(store->add(fileUrls({file, file})), 1);
    EXPECT_EQ(store->add(QList<QUrl>{QUrl("https://example.com"), QUrl("mailto:x@y.z")}), 1);
    const QUuid first = store->items().first().id;
    EXPECT_EQ(store->add(QList<QUrl>{QUrl("https://example.com")}), 1);
    EXPECT_EQ(store->items().size(), 2);
    EXPECT_NE(store->items().first().id, first);
    EXPECT_EQ(store->items().first().value, QStringLiteral("https://example.com"));
    EXPECT_EQ(store->items().first().drawerID, QStringLiteral("inbox"));
}

TEST_F(PocketAddingTest, TargetDrawerRules) {
    const auto store = makeUnmanagedStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->setError(QStringLiteral("önceki"));
    EXPECT_EQ(store->add(QList<QUrl>{}, work), 0);
    EXPECT_EQ(store->error(), QStringLiteral("önceki"));

    store->deleteDrawer(QStringLiteral("inbox"));
    EXPECT_EQ(store->add(QStringLiteral("not"), QStringLiteral("inbox")), 1);
    EXPECT_EQ(store->items().first().drawerID, work);

    EXPECT_EQ(store->add(QList<QUrl>{}, QStringLiteral("silinmiş")), 0);
    EXPECT_EQ(store->error(), QStringLiteral("Bu klasör artık yok. Başka bir klasör seç."));
    store->deleteDrawer(work);
    EXPECT_EQ(store->add(QStringLiteral("not"), QStringLiteral("inbox")), 0);
    EXPECT_EQ(store->error(), QStringLiteral("Önce bir klasör oluştur, ardından öğeni ekle."));
}

TEST_F(PocketAddingTest, FilesMoveIntoTheDrawerFolderAndOtherDrawersFollowThenUndoRestores) {
    const auto store = makeStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    const QString file = outside("rapor.pdf");
    store->add(fileUrls({file}), work);  // into "İş"
    const QString inWork = drawerFolder("İş") + "/rapor.pdf";
    ASSERT_EQ(store->items().first().value, inWork);
    const QList<PocketItem> beforeSecondAdd = store->items();

    EXPECT_EQ(store->add(fileUrls({inWork})), 1);  // the inbox takes it from "İş"
    const QString inInbox = drawerFolder("Gelenler") + "/rapor.pdf";
    EXPECT_TRUE(QFile::exists(inInbox));
    ASSERT_EQ(store->items().size(), 2);
    EXPECT_EQ(store->items().at(0).value, inInbox);
    EXPECT_EQ(store->items().at(0).fileDeviceID, deviceID());
    EXPECT_EQ(store->items().at(1).value, inInbox);  // the "İş" item points at the new place
    EXPECT_EQ(store->items().at(1).drawerID, work);
    EXPECT_TRUE(store->canUndoFileMove());

    store->undoFileMove();
    EXPECT_TRUE(QFile::exists(inWork));
    EXPECT_FALSE(QFile::exists(inInbox));
    EXPECT_EQ(store->items(), beforeSecondAdd);
    EXPECT_FALSE(store->canUndoFileMove());
}

TEST_F(PocketAddingTest, FilesAlreadyInTheFolderAndApplicationsStayWhereTheyAre) {
    const auto store = makeStore();
    const QString there = writeFile(drawerFolder("Gelenler") + "/zaten.txt");
    const QString application = writeFile(environment.homeDir() + "/.local/share/applications/editor.desktop",
                                          "[Desktop Entry]\nType=Application\nName=E\nExec=true\n");
    EXPECT_EQ(store->add(fileUrls({there, application})), 2);
    EXPECT_TRUE(QFile::exists(there));
    EXPECT_TRUE(QFile::exists(application));
    EXPECT_EQ(store->items().at(1).applicationID, QStringLiteral("editor.desktop"));
    EXPECT_FALSE(store->canUndoFileMove());
}

TEST_F(PocketAddingTest, AnItemThatCannotBePlacedIsNamedAndTheRestOfTheDropComesIn) {
    const auto store = makeStore();
    const QString first = outside("1.txt");
    const QString refused = environment.homeDir();  // it holds the drawer folders
    const QString third = outside("3.txt");
    const QString refusal =
        QStringLiteral("“%1” taşınamadı: Bu dosya veya klasör buraya taşınamaz.").arg(QFileInfo(refused).fileName());
    EXPECT_EQ(store->add(fileUrls({first, refused, third})), 2);
    EXPECT_EQ(store->error(), refusal);
    EXPECT_EQ(values(store->items()),
              QStringList({drawerFolder("Gelenler") + "/1.txt", drawerFolder("Gelenler") + "/3.txt"}));
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFileInfo(refused).isDir());
    EXPECT_TRUE(store->canUndoFileMove());

    // A drop of nothing but refusals adds nothing and names each one.
    const QString alsoRefused = root;
    EXPECT_EQ(store->add(fileUrls({refused, alsoRefused})), 0);
    EXPECT_EQ(store->error(),
              refusal + u'\n' + QStringLiteral("“Zibo” taşınamadı: Bu dosya veya klasör buraya taşınamaz."));
    EXPECT_EQ(store->items().size(), 2);
}

TEST_F(PocketAddingTest, LaunchersFromOutsideTheMenusBecomeTheirApplicationOrAFileThatStaysInPlace) {
    const auto store = makeStore();
    const QByteArray application = "[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n";
    const QString installed =
        writeFile(environment.homeDir() + "/.local/share/applications/editor.desktop", application);
    const QString desktop = environment.homeDir() + "/Desktop/";
    const QString launcher = writeFile(desktop + "editor.desktop", application);
    const QString script = writeFile(desktop + "betik.desktop", "[Desktop Entry]\nType=Application\nName=B\nExec=b\n");
    const QString link = writeFile(desktop + "site.desktop", "[Desktop Entry]\nType=Link\nName=S\nURL=https://a.b\n");
    const QString broken = writeFile(desktop + "bozuk.desktop", "not an entry");
    const QString file = writeFile(desktop + "not.txt");
    ASSERT_EQ(store->add(fileUrls({launcher, script, link, broken, file})), 5);
    EXPECT_FALSE(store->error().has_value()) << store->error().value_or(QString()).toStdString();

    QMap<QString, PocketItem> byValue;
    for (const PocketItem& item : store->items()) byValue.insert(item.value, item);
    ASSERT_TRUE(byValue.contains(installed));
    EXPECT_EQ(byValue[installed].applicationID, QStringLiteral("editor.desktop"));
    for (const QString& entry : {script, link, broken}) {
        ASSERT_TRUE(byValue.contains(entry)) << entry.toStdString();
        EXPECT_EQ(byValue[entry].kind, PocketItem::Kind::File);
        EXPECT_FALSE(byValue[entry].applicationID.has_value());
        EXPECT_TRUE(QFile::exists(entry));
    }
    EXPECT_TRUE(byValue.contains(drawerFolder("Gelenler") + "/not.txt"));
    EXPECT_TRUE(QFile::exists(launcher));

    // Moved to another drawer, a launcher that is a file item still stays where the desktop finds it.
    const QString other = *store->createDrawer(QStringLiteral("Araçlar"));
    store->move(byValue[script], other);
    EXPECT_FALSE(store->error().has_value());
    EXPECT_TRUE(QFile::exists(script));
}

// Dropping what a drawer holds again brings it to the top under the name the user gave it.
TEST_F(PocketAddingTest, ALauncherDroppedAgainKeepsTheNameTheUserGaveIt) {
    const auto store = makeStore();
    const QString launcher = writeFile(environment.homeDir() + "/Desktop/vim.desktop",
                                       "[Desktop Entry]\nType=Application\nName=Vim\nExec=vim\n");
    const QString note = writeFile(environment.homeDir() + "/Desktop/not.txt");
    ASSERT_EQ(store->add(fileUrls({launcher})), 1);
    const PocketItem first = store->items().first();
    ASSERT_TRUE(store->renameItem(first.id, QStringLiteral("Vim")));
    ASSERT_EQ(store->add(fileUrls({note})), 1);

    ASSERT_EQ(store->add(fileUrls({launcher})), 1);
    ASSERT_EQ(store->items().size(), 2);
    const PocketItem again = store->items().first();
    EXPECT_EQ(again.value, launcher);
    EXPECT_EQ(again.title(), QStringLiteral("Vim"));
}

TEST_F(PocketAddingTest, ACopyFromAnotherFileSystemWhoseOriginalStaysIsAddedWithItsUndoAndTheRestIsReported) {
    const auto memory = otherFileSystem(environment.path());
    if (!memory) GTEST_SKIP() << "no second file system at /dev/shm";
    const QString source = writeFile(memory->path() + "/kilitli.pdf", "belge");
    const Unremovable stays(source);
    if (!stays.held()) GTEST_SKIP() << stays.refusal().toStdString();
    const auto store = makeStore();

    EXPECT_EQ(store->add(fileUrls({source})), 1);
    const QString copy = drawerFolder("Gelenler") + "/kilitli.pdf";
    ASSERT_EQ(values(store->items()), QStringList{copy});
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("belge"));
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_TRUE(store->canUndoFileMove());
    ASSERT_TRUE(store->error());
    EXPECT_TRUE(store->error()->contains("“" + source + "”")) << store->error()->toStdString();
    EXPECT_TRUE(storedBytes().contains(copy.toUtf8()));

    // The original still holds its place, so the undo refuses and keeps the item.
    store->undoFileMove();
    EXPECT_EQ(store->error(), QStringLiteral("Eski konumda aynı adlı bir dosya var; geri alma yapılamadı."));
    EXPECT_EQ(values(store->items()), QStringList{copy});
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(PocketAddingTest, ADrawerFolderDroppedOnAnotherDrawerIsRefused) {
    const auto store = makeStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    const QString inItsFolder = writeFile(drawerFolder("Gelenler") + "/a.txt");
    store->refreshFolderContents();
    ASSERT_EQ(values(store->items()), QStringList{inItsFolder});

    EXPECT_EQ(store->add(fileUrls({drawerFolder("Gelenler")}), work), 0);
    EXPECT_EQ(store->error(), QStringLiteral("“Gelenler” taşınamadı: Bu dosya veya klasör buraya taşınamaz."));
    EXPECT_TRUE(QFile::exists(inItsFolder));
    store->refreshFolderContents();
    EXPECT_EQ(values(store->items()), QStringList{inItsFolder});
}

TEST_F(PocketAddingTest, FailedWriteMovesTheFilesBack) {
    const auto store = makeStore();
    const QString file = outside("a.txt");
    breakStorage();
    EXPECT_EQ(store->add(fileUrls({file})), 0);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(drawerFolder("Gelenler") + "/a.txt"));
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_FALSE(store->canUndoFileMove());
}

TEST_F(PocketAddingTest, EditsOfSingleItems) {
    const auto store = makeUnmanagedStore();
    store->add(QStringLiteral("eski"), QStringLiteral("inbox"));
    store->add(fileUrls({outside("a.txt")}));
    const PocketItem file = store->items().at(0);
    PocketItem text = store->items().at(1);
    store->renameItem(text.id, QStringLiteral("Ad"));
    store->update(text, QStringLiteral("yeni"), false);
    EXPECT_EQ(store->items().at(1).value, QStringLiteral("yeni"));
    EXPECT_FALSE(store->items().at(1).displayName);
    EXPECT_EQ(store->items().at(1).pinned, std::optional<bool>(false));
    store->update(file, QStringLiteral("yok sayılır"), true);
    EXPECT_EQ(store->items().at(0).value, file.value);
    EXPECT_TRUE(store->items().at(0).isPinned());
    store->remove(file.id);
    EXPECT_EQ(store->items().size(), 1);
    store->createDrawer(QStringLiteral("İş"));
    store->clear();
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_EQ(store->drawers().size(), 2);
}

class PocketDropTest : public PocketFixture {
protected:
    // Waits until the drop's items were made on a worker and handed back.
    static bool settles(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }
};

TEST_F(PocketDropTest, DropsTakeAddressesBeforeTextAndRefuseWhatTheyCannotUse) {
    const auto store = makeUnmanagedStore();
    QMimeData unusable;
    unusable.setData("image/png", "png");
    EXPECT_FALSE(store->acceptDrop(unusable));

    QMimeData mixed;
    mixed.setUrls({QUrl::fromLocalFile(outside("a.txt")), QUrl("https://example.com/x")});
    mixed.setText(QStringLiteral("yok sayılan metin"));
    EXPECT_TRUE(store->acceptDrop(mixed));
    ASSERT_TRUE(settles([&] { return store->items().size() == 2; }));
    EXPECT_EQ(store->items().at(0).kind, PocketItem::Kind::File);
    EXPECT_EQ(store->items().at(1).value, QStringLiteral("https://example.com/x"));
    EXPECT_EQ(store->items().at(0).fileDeviceID, deviceID());
}

TEST_F(PocketDropTest, ADropWithoutDrawerWaitsForTheLibrary) {
    const auto store = makeUnmanagedStore();
    QMimeData text;
    text.setData(kUtf8TextType, QStringLiteral("Merhaba").toUtf8());
    EXPECT_TRUE(store->acceptDrop(text, std::nullopt));
    ASSERT_TRUE(settles([&] { return !store->pendingItems().isEmpty(); }));
    EXPECT_EQ(library.shown, 1);
    EXPECT_TRUE(store->items().isEmpty());

    store->finishDrop(QStringLiteral("gone"));
    EXPECT_EQ(store->pendingItems().size(), 1);
    store->finishDrop(QStringLiteral("inbox"));
    EXPECT_TRUE(store->pendingItems().isEmpty());
    EXPECT_EQ(store->items().first().value, QStringLiteral("Merhaba"));
}

TEST_F(PocketDropTest, DraggedItemsMoveInsteadOfBeingCopied) {
    const auto store = makeUnmanagedStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->add(QStringLiteral("not"), QStringLiteral("inbox"));
    const PocketItem item = store->items().first();

    EXPECT_TRUE(store->acceptDrop(*dragMimeData(item), work));
    clock.runNextTurns();
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items().first().id, item.id);
    EXPECT_EQ(store->items().first().drawerID, work);

    store->deleteDrawer(work);
    store->createDrawer(QStringLiteral("Yeni"));
    EXPECT_TRUE(store->acceptDrop(*dragMimeData(store->items().first()), work));
    clock.runNextTurns();
    EXPECT_EQ(store->error(), QStringLiteral("Bu klasör artık yok. Başka bir klasör seç."));
}

}  // namespace
}  // namespace tavlo::pocket

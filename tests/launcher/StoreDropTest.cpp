#include <QDir>
#include <QMimeData>

#include "StoreFixture.h"
#include "core/ProfileChoices.h"
#include "launcher/ItemCoding.h"
#include "support/FileSizeLimit.h"

namespace tavlo::launcher {
namespace {

using ::tavlo::test::ApplicationsTree;

class StoreDropTest : public StoreFixture {
protected:
    QString file(const QString& name) { return ApplicationsTree::write(environment.homeDir() + u'/' + name, "x"); }

    static QStringList describe(const QList<Item>& items) {
        QStringList lines;
        for (const Item& item : items) {
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(item.type, item.name, item.value.value_or(QStringLiteral("-")),
                              item.group.value_or(QStringLiteral("-")));
        }
        return lines;
    }
};

TEST_F(StoreDropTest, AnApplicationListedByNameCountsAsADuplicate) {
    const QString editor = writeApp("editor.desktop", "Editor");
    const QString viewer = writeApp("viewer.desktop", "Viewer", "Name[tr]=Görüntüleyici\n");
    environment.unset("LC_ALL");
    environment.unset("LC_MESSAGES");
    environment.set("LANG", "tr_TR.UTF-8");
    environment.set("LANGUAGE", "tr");
    const auto store = storeWith({Item(QStringLiteral("Editor"), item_types::kApp, QStringLiteral("editor"))});
    store->addDroppedURLs({QUrl::fromLocalFile(editor), QUrl::fromLocalFile(viewer)});
    EXPECT_EQ(store->dropMessage(), "1 öğe eklendi · 1 öğe zaten menüde");
    EXPECT_EQ(describe(store->items()).last(), "app Görüntüleyici " + viewer + " Genel");
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
}

// A full disk fails the items file's write as a lowered file size limit does.
TEST_F(StoreDropTest, ADropTheItemsFileCannotTakeIsReportedAndNotShown) {
    const Item kept(QStringLiteral("Kept"), item_types::kUrl, QStringLiteral("https://kept.example"));
    const auto store = storeWith({kept});
    {
        const ::tavlo::test::FileSizeLimit full(0);
        store->addDroppedURLs({QUrl("https://example.com/page"), QUrl("https://kept.example")});
    }
    EXPECT_EQ(store->dropMessage(),
              "Başlatıcı listesi kaydedilemedi; bırakılanlar eklenmedi. Yeniden dene. · 1 öğe zaten menüde");
    EXPECT_EQ(store->items(), QList<Item>{kept});
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());

    store->addDroppedURLs({QUrl("https://example.com/page")});
    EXPECT_EQ(store->dropMessage(), "1 öğe eklendi");
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
}

TEST_F(StoreDropTest, ReportsCountSkippedDropsWithAHint) {
    const auto store = storeWith({});
    store->addDroppedURLs({QUrl("mailto:a@example.com"), QUrl("https://example.com/page")});
    EXPECT_EQ(store->dropMessage(), "1 öğe eklendi · Dosya, uygulama veya web bağlantısı bırakabilirsin");
    EXPECT_EQ(describe(store->items()), QStringList{"url example.com https://example.com/page Genel"});

    store->addDroppedURLs({});
    EXPECT_EQ(store->dropMessage(), "Dosya, uygulama veya web bağlantısı bırakabilirsin");
    store->addDroppedURLs({QUrl::fromLocalFile(environment.path() + "/missing"), QUrl("https://"), QUrl("word")});
    EXPECT_EQ(store->dropMessage(), "Dosya, uygulama veya web bağlantısı bırakabilirsin");
    EXPECT_EQ(store->items().size(), 1);
}

TEST_F(StoreDropTest, FilesFoldersLinksAndFoldersOfTheLauncherAreTakenAsTheyResolve) {
    const QString target = writeApp("apps/real.desktop", "Real App");
    ASSERT_TRUE(QFile::link(target, environment.homeDir() + "/link.desktop"));
    // Outside the applications folders only an entry its owner made executable runs as an application.
    const QString capital =
        ApplicationsTree::write(environment.homeDir() + "/SHOUT.DESKTOP", ApplicationsTree::entry("Shout"));
    QFile::setPermissions(capital, QFile::permissions(capital) | QFile::ExeOwner);
    const QString downloaded =
        ApplicationsTree::write(environment.homeDir() + "/Downloads/free.desktop", ApplicationsTree::entry("Free"));
    const QString folder = environment.homeDir() + "/Projects";
    QDir().mkpath(folder);
    const QString notes = file("notes.txt");
    const auto store = storeWith({});

    store->addDroppedURLs(
        {QUrl::fromLocalFile(environment.homeDir() + "/link.desktop"), QUrl::fromLocalFile(capital),
         QUrl::fromLocalFile(downloaded), QUrl::fromLocalFile(folder + "/../Projects"), QUrl::fromLocalFile(notes)},
        "Tümü");
    store->addDroppedURLs({QUrl("https://example.com/a"), QUrl("https://example.com/a/")}, "İş");
    EXPECT_EQ(describe(store->items()), QStringList({
                                            "app Real App " + target + " -",
                                            "app Shout " + capital + " -",
                                            "file free.desktop " + downloaded + " -",
                                            "file Projects " + folder + " -",
                                            "file notes.txt " + notes + " -",
                                            "url example.com https://example.com/a İş",
                                            "url example.com https://example.com/a/ İş",
                                        }));
}

TEST_F(StoreDropTest, TheSameFileTwiceInOneDropIsAddedOnce) {
    const QString notes = file("notes.txt");
    const auto store = storeWith({Item(QStringLiteral("Home notes"), item_types::kFile, QStringLiteral("~/other"))});
    store->addDroppedURLs({QUrl::fromLocalFile(notes), QUrl::fromLocalFile(notes)});
    EXPECT_EQ(store->dropMessage(), "1 öğe eklendi · 1 öğe zaten menüde");
    store->setItems({Item(QStringLiteral("Tilde"), item_types::kFile, QStringLiteral("~/notes.txt"))});
    store->addDroppedURLs({QUrl::fromLocalFile(notes)});
    EXPECT_EQ(store->dropMessage(), "1 öğe zaten menüde");
}

TEST_F(StoreDropTest, AReportClearsFiveSecondsAfterItsDropUnlessANewerOneReplacedIt) {
    const auto store = storeWith({});
    store->addDroppedURLs({QUrl("https://one.example")});
    clock.advance(std::chrono::seconds(3));
    store->addDroppedURLs({QUrl("https://two.example")});
    clock.advance(std::chrono::seconds(2));
    EXPECT_EQ(store->dropMessage(), "1 öğe eklendi");
    clock.advance(std::chrono::milliseconds(2999));
    EXPECT_TRUE(store->dropMessage());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(store->dropMessage());
}

TEST_F(StoreDropTest, DraggedDataGivesUrlsInDropOrderOnTheNextTurn) {
    const QString notes = file("notes.txt");
    const auto store = storeWith({});

    QMimeData urls;
    urls.setUrls({QUrl("https://example.com"), QUrl::fromLocalFile(notes)});
    urls.setText("https://ignored.example");
    EXPECT_TRUE(store->acceptDrop(urls, "Ev"));
    EXPECT_TRUE(store->items().isEmpty());
    clock.runNextTurns();
    EXPECT_EQ(describe(store->items()),
              QStringList({"url example.com https://example.com Ev", "file notes.txt " + notes + " Ev"}));

    QMimeData text;
    text.setData("text/plain;charset=utf-8", ("  " + environment.homeDir() + "/notes2.txt\n").toUtf8());
    file("notes2.txt");
    EXPECT_TRUE(store->acceptDrop(text));
    clock.runNextTurns();
    EXPECT_EQ(describe(store->items()).last(), "file notes2.txt " + environment.homeDir() + "/notes2.txt Genel");

    QMimeData notUtf8;
    notUtf8.setData("text/plain", "\xff\xfe broken");
    EXPECT_TRUE(store->acceptDrop(notUtf8));
    clock.runNextTurns();
    EXPECT_EQ(store->dropMessage(), "Dosya, uygulama veya web bağlantısı bırakabilirsin");

    QMimeData image;
    image.setData("image/png", "png");
    EXPECT_FALSE(store->acceptDrop(image));
}

TEST_F(StoreDropTest, DroppedObjectsBecomeUrls) {
    EXPECT_EQ(Store::droppedURL(QUrl("https://a.example")), QUrl("https://a.example"));
    EXPECT_EQ(Store::droppedURL(QString(" /tmp/a b.txt\n")), QUrl::fromLocalFile("/tmp/a b.txt"));
    EXPECT_EQ(Store::droppedURL(QByteArray("https://ş.example/ö")), QUrl("https://ş.example/ö"));
    EXPECT_EQ(Store::droppedURL(QString("word")), QUrl("word"));
    EXPECT_EQ(Store::droppedURL(QByteArray("\xc3\x28")), std::nullopt);
    EXPECT_EQ(Store::droppedURL(QString("http://exa mple.com")), std::nullopt);
    EXPECT_EQ(Store::droppedURL(QVariant(42)), std::nullopt);
    EXPECT_EQ(Store::droppedURL(QVariant()), std::nullopt);
}

TEST_F(StoreDropTest, PlainAddsAppendWithoutChecks) {
    const auto store = storeWith({});
    const QString viewer = writeApp("viewer.desktop", "Viewer");
    store->add();
    store->addApp(QUrl::fromLocalFile(viewer));
    store->addFile(QUrl::fromLocalFile("/nowhere/report.pdf"));
    store->addFile(QUrl::fromLocalFile("/nowhere/report.pdf"));
    EXPECT_EQ(describe(store->items()),
              QStringList({"url Yeni öğe https:// -", "app Viewer " + viewer + " -",
                           "file report.pdf /nowhere/report.pdf -", "file report.pdf /nowhere/report.pdf -"}));
}

TEST_F(StoreDropTest, ApplicationValuesResolveToDesktopEntries) {
    const QString user = writeApp("editor.desktop", "Editor");
    ApplicationsTree::write(tree.systemFolder() + "/editor.desktop", ApplicationsTree::entry("System editor"));
    const QString nested =
        ApplicationsTree::write(tree.systemFolder() + "/kde/konsole.desktop", ApplicationsTree::entry("Konsole"));
    const QString dotted =
        ApplicationsTree::write(tree.systemFolder() + "/org.example.App.desktop", ApplicationsTree::entry("App"));
    ApplicationsTree::write(tree.userFolder() + "/../beside.desktop", ApplicationsTree::entry("Beside"));
    const auto store = storeWith({});
    const auto path = [&store](const QString& value) {
        const auto url = store->resolvedAppURL(value);
        return url ? url->toLocalFile() : QStringLiteral("none");
    };
    EXPECT_EQ(path("/not/checked.desktop"), "/not/checked.desktop");
    EXPECT_EQ(path("editor"), user);
    EXPECT_EQ(path("kde/konsole"), nested);
    EXPECT_EQ(path("kde-konsole.desktop"), nested);
    EXPECT_EQ(path("kde-konsole"), nested);
    EXPECT_EQ(path("org.example.App"), dotted);
    EXPECT_EQ(path("org.example.App.desktop"), dotted);
    EXPECT_EQ(path("missing"), "none");
    EXPECT_EQ(path("../beside"), "none");
}

TEST_F(StoreDropTest, InstalledApplicationsArePinnedOnceWhateverTheyAreCalled) {
    const QString editor = writeApp("editor.desktop", "Editor");
    const QString viewer = writeApp("viewer.desktop", "Viewer");
    const auto store = storeWith({Item(QStringLiteral("My editor"), item_types::kApp, QStringLiteral("editor"))});

    Item installedEditor(QStringLiteral("Editor"), item_types::kApp, editor);
    Item installedViewer(QStringLiteral("Viewer"), item_types::kApp, viewer);
    installedViewer.searchAliases = QStringList{"viewer"};
    installedViewer.group = QStringLiteral("İş");
    EXPECT_TRUE(store->isSaved(installedEditor));
    EXPECT_FALSE(store->pinApplication(installedEditor));
    EXPECT_FALSE(store->isSaved(installedViewer));
    EXPECT_FALSE(
        store->pinApplication(Item(QStringLiteral("Gone"), item_types::kApp, QStringLiteral("/no/such.desktop"))));
    EXPECT_FALSE(store->pinApplication(Item(QStringLiteral("Link"), item_types::kUrl, QStringLiteral("https://x"))));

    EXPECT_TRUE(store->pinApplication(installedViewer));
    const Item pinned = store->items().last();
    EXPECT_EQ(pinned.id, installedViewer.id);
    EXPECT_EQ(pinned.value, viewer);
    EXPECT_EQ(pinned.group, "İş");
    EXPECT_FALSE(pinned.searchAliases);
    EXPECT_TRUE(store->isSaved(installedViewer));
    EXPECT_FALSE(store->pinApplication(installedViewer));
}

TEST_F(StoreDropTest, OnboardingFavouritesGoToTheTopReplacingOtherFormsOfTheSameApplication) {
    const QString editor = writeApp("editor.desktop", "Editor");
    const QString viewer = writeApp("viewer.desktop", "Viewer", "NoDisplay=true\n");
    const Item link(QStringLiteral("Site"), item_types::kUrl, QStringLiteral("https://x.example"));
    const Item editorByName(QStringLiteral("Old editor"), item_types::kApp, QStringLiteral("editor"));
    const auto store = storeWith({link, editorByName});

    QFile::remove(location.itemsPath);
    store->applyOnboardingFavorites();
    preferences->set(core::profileChoices::favoriteAppPaths.name, QStringList{"/no/such.desktop", file("notes.txt")});
    store->applyOnboardingFavorites();
    EXPECT_FALSE(QFileInfo::exists(location.itemsPath));
    EXPECT_EQ(store->items(), QList<Item>({link, editorByName}));

    preferences->set(core::profileChoices::favoriteAppPaths.name,
                     QStringList{viewer, tree.userFolder() + "/../applications/editor.desktop"});
    store->applyOnboardingFavorites();
    const QList<Item> items = store->items();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(describe(items),
              QStringList({"app Viewer " + viewer + " -", items[1].type + " " + items[1].name + " " + editor + " -",
                           "url Site https://x.example -"}));
    // The catalogue lists the editor, so its entry comes along with its id and names.
    const Item& listed = catalog->items().first();
    EXPECT_EQ(listed.value, editor);
    EXPECT_EQ(items[1], listed);
    EXPECT_EQ(decodeItems(read(location.itemsPath)).size(), 3);
}

}  // namespace
}  // namespace tavlo::launcher

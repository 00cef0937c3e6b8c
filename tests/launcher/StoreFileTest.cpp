#include <QDir>
#include <QFileInfo>
#include <array>

#include "StoreFixture.h"
#include "core/Localization.h"
#include "core/ProfileChoices.h"
#include "launcher/ItemCoding.h"
#include "launcher/StoreLocation.h"
#include "support/FileSizeLimit.h"
#include "support/StaleTemporary.h"

namespace tavlo::launcher {
namespace {

using ::tavlo::test::ApplicationsTree;
using ::tavlo::test::putStaleTemporary;

base::EnvironmentLookup lookupOf(std::map<std::string, std::string> variables) {
    return [variables](std::string_view name) -> std::optional<std::string> {
        const auto it = variables.find(std::string(name));
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

TEST(StoreLocationTest, OverridesAreTakenAsWrittenAndNeverCreated) {
    ::tavlo::test::TemporaryEnvironment environment;
    const std::string missing = (environment.path() + "/missing").toStdString();
    base::DeploymentConfig noDeployment;
    base::DeploymentConfig deployment;
    deployment.set(base::deployment_keys::kDataDirectory, std::string("/deployed"));
    base::DeploymentConfig emptyDeployment;
    emptyDeployment.set(base::deployment_keys::kDataDirectory, std::string());

    struct Case {
        base::EnvironmentLookup environment;
        const base::DeploymentConfig& deployment;
        QString items, folders, backup;
    };
    const QString missingFolder = QString::fromStdString(missing);
    const Case cases[] = {
        {lookupOf({{"TAVLO_DATA_DIR", missing}}), deployment, missingFolder + "/config.json",
         missingFolder + "/shortcut-folders.json", missingFolder + "/config.json.bak"},
        {lookupOf({{"TAVLO_DATA_DIR", ""}}), deployment, "config.json", "shortcut-folders.json", "config.json.bak"},
        {lookupOf({}), deployment, "/deployed/config.json", "/deployed/shortcut-folders.json",
         "/deployed/config.json.bak"},
        {lookupOf({}), emptyDeployment, "config.json", "shortcut-folders.json", "config.json.bak"},
    };
    for (const Case& c : cases) {
        const StoreLocation location = StoreLocation::resolve(c.environment, c.deployment);
        EXPECT_EQ(location.itemsPath, c.items);
        EXPECT_EQ(location.foldersPath, c.folders);
        EXPECT_EQ(location.backupPath, c.backup);
    }
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    const QString dataHome = environment.path() + "/xdg-data";
    const StoreLocation fallback =
        StoreLocation::resolve(lookupOf({{"XDG_DATA_HOME", dataHome.toStdString()}}), noDeployment);
    EXPECT_EQ(fallback.itemsPath, dataHome + "/tavlo/items.json");
    EXPECT_EQ(fallback.backupPath, dataHome + "/tavlo/items.json.bak");
    EXPECT_TRUE(QFileInfo(dataHome + "/tavlo").isDir());
    EXPECT_EQ(QFileInfo(dataHome + "/tavlo").permissions() & QFile::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class StoreFileTest : public StoreFixture {
protected:
    // A browser chosen in mimeapps.list, a text editor and a terminal by category.
    void installRoleApplications() {
        environment.unset("LC_ALL");
        environment.unset("LC_MESSAGES");
        environment.set("LANG", "tr_TR.UTF-8");
        environment.set("LANGUAGE", "tr_TR");
        writeApp("firefox-esr.desktop", "Firefox ESR", "Categories=Network;WebBrowser;\n");
        writeApp("other-browser.desktop", "Other Browser", "Categories=WebBrowser;\n");
        writeApp("org.gnome.TextEditor.desktop", "Text Editor",
                 "Name[tr]=Metin Düzenleyici\nCategories=Utility;TextEditor;\n");
        writeApp("hidden-terminal.desktop", "Hidden Terminal", "NoDisplay=true\nCategories=System;TerminalEmulator;\n");
        ApplicationsTree::write(tree.systemFolder() + "/xterm.desktop",
                                ApplicationsTree::entry("XTerm", "Categories=System;TerminalEmulator;\n"));
        ApplicationsTree::write(environment.homeDir() + "/.config/mimeapps.list",
                                "[Default Applications]\nx-scheme-handler/https=firefox-esr.desktop\n");
    }
};

TEST_F(StoreFileTest, FirstStartSeedsTheBrowserTheEditorAndTheTerminal) {
    installRoleApplications();
    const auto store = makeStore();
    QStringList names;
    QStringList values;
    for (const Item& item : store->items()) {
        names << item.name;
        values << item.value.value_or(QString());
        EXPECT_EQ(item.type, "app");
        EXPECT_FALSE(item.group || item.icon || item.usage || item.searchAliases);
    }
    EXPECT_EQ(names, QStringList({"Firefox ESR", "Metin Düzenleyici", "XTerm"}));
    EXPECT_EQ(values, QStringList({"firefox-esr.desktop", "org.gnome.TextEditor.desktop", "xterm.desktop"}));
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
    for (const Item& item : store->items()) EXPECT_TRUE(store->resolvedAppURL(*item.value));
}

// A first start reads no entry on the store's thread: the store made before the
// catalogue has listed the applications holds nothing, writes nothing, and
// takes the browser, the editor and the terminal from the catalogue's list.
TEST_F(StoreFileTest, AFirstStartBeforeTheCatalogueListedTakesItsEntriesFromTheList) {
    installRoleApplications();
    catalog = std::make_unique<ApplicationCatalog>(platform::ApplicationFolders::fromEnvironment(), clock);
    const auto store = makeStore();
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(location.itemsPath));

    QSignalSpy changed(store.get(), &Store::itemsChanged);
    ASSERT_TRUE(changed.wait(20000));
    QStringList values;
    for (const Item& item : store->items()) values << item.name + " | " + item.value.value_or(QString());
    EXPECT_EQ(values, QStringList({"Firefox ESR | firefox-esr.desktop",
                                   "Metin Düzenleyici | org.gnome.TextEditor.desktop", "XTerm | xterm.desktop"}));
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());

    // Once: a later list of the catalogue leaves the entries as the user has them.
    store->deleteItem(store->items().at(0).id);
    writeApp("another-browser.desktop", "Another Browser", "Categories=WebBrowser;\n");
    QSignalSpy listed(catalog.get(), &ApplicationCatalog::itemsChanged);
    ASSERT_TRUE(listed.wait(20000));
    EXPECT_EQ(store->items().size(), 2);
}

// The onboarding's favourites are put in while the catalogue is still reading:
// they stay first, and an application among them is not added twice.
TEST_F(StoreFileTest, FavouritesPutInBeforeTheListStayFirstAndEachApplicationIsListedOnce) {
    installRoleApplications();
    const QString editor = tree.userFolder() + "/org.gnome.TextEditor.desktop";
    const QString mail = writeApp("org.example.Mail.desktop", "Posta");
    core::profileChoices::favoriteAppPaths.write(*preferences, {editor, mail});
    catalog = std::make_unique<ApplicationCatalog>(platform::ApplicationFolders::fromEnvironment(), clock);
    const auto store = makeStore();
    store->applyOnboardingFavorites();
    store->add();
    const Item added = store->items().last();

    QSignalSpy changed(store.get(), &Store::itemsChanged);
    ASSERT_TRUE(changed.wait(20000));
    QStringList values;
    for (const Item& item : store->items()) values << item.value.value_or(QString());
    EXPECT_EQ(values,
              QStringList({editor, mail, added.value.value_or(QString()), "firefox-esr.desktop", "xterm.desktop"}));
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
}

TEST_F(StoreFileTest, ARoleWithoutAnInstalledApplicationIsLeftOut) {
    writeApp("gedit.desktop", "Gedit", "Categories=TextEditor;\n");
    const auto store = makeStore();
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items()[0].value, "gedit.desktop");
}

TEST_F(StoreFileTest, AMissingOverriddenFolderIsCreatedPrivateByTheFirstWrite) {
    installRoleApplications();
    const QString folder = environment.path() + "/fresh/data";
    location = StoreLocation::inFolder(folder, QStringLiteral("config.json"));
    const LogLines log;
    const auto store = makeStore();
    EXPECT_EQ(store->items().size(), 3);
    EXPECT_EQ(log.startingWith("config.json yazilamadi: "), "");
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
    for (const QString& created : {folder, environment.path() + "/fresh"})
        EXPECT_EQ(QFileInfo(created).permissions() & QFile::Permissions(0x7077),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(StoreFileTest, ReadingAValidFileWritesNothingBack) {
    const QByteArray withoutIds = R"([{"name": "Site", "type": "url", "value": "https://example.com"}])";
    const auto store = makeStore(withoutIds);
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(read(location.itemsPath), withoutIds);
    EXPECT_FALSE(QFileInfo::exists(location.backupPath));
}

TEST_F(StoreFileTest, ADamagedFileIsKeptBesideEarlierCopiesAndTheNewestReadableListIsWrittenAtOnce) {
    const Item kept(QStringLiteral("Kept"), item_types::kUrl, QStringLiteral("https://kept.example"));
    ApplicationsTree::write(location.backupPath, *encodeItems({kept}, nullptr));
    ApplicationsTree::write(location.backupPath + ".1", "older damage");
    const QByteArray damaged = "[{\"name\": \"cut off";
    {
        const LogLines log;
        const auto store = makeStore(damaged);
        EXPECT_NE(log.startingWith("config.json okunamadi: "), "");
        EXPECT_EQ(store->items(), QList<Item>{kept});
        EXPECT_EQ(read(location.backupPath + ".2"), damaged);
        EXPECT_EQ(decodeItems(read(location.itemsPath)), QList<Item>{kept});
    }
    // Quitting before any change and starting again keeps the recovered list.
    const auto restarted = makeStore();
    EXPECT_EQ(restarted->items(), QList<Item>{kept});
    EXPECT_EQ(decodeItems(read(location.backupPath)), QList<Item>{kept});
    EXPECT_EQ(read(location.backupPath + ".1"), "older damage");
    EXPECT_EQ(read(location.backupPath + ".2"), damaged);
}

TEST_F(StoreFileTest, ADamagedFileWithoutAUsableCopyLeavesAnEmptyListUnwritten) {
    const QByteArray damaged = R"([{"name": "no type"}])";
    ApplicationsTree::write(location.backupPath, "also damaged");
    const auto store = makeStore(damaged);
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(location.itemsPath));
    EXPECT_EQ(read(location.backupPath), "also damaged");
    EXPECT_EQ(read(location.backupPath + ".1"), damaged);

    store->add();
    EXPECT_EQ(decodeItems(read(location.itemsPath)).size(), 1);
    EXPECT_EQ(read(location.backupPath + ".1"), damaged);
}

TEST_F(StoreFileTest, UnreadableEntriesLoseOnlyThemselvesAndTheUserIsToldHowMany) {
    const Item first(QStringLiteral("First"), item_types::kUrl, QStringLiteral("https://first.example"));
    const Item last(QStringLiteral("Last"), item_types::kFile, QStringLiteral("/home/last.txt"));
    const QByteArray good = *encodeItems({first, last}, nullptr);
    struct Case {
        const char* entries;  // the unreadable entries, placed between the two good ones
        int unreadable;
    };
    for (const Case& c : {Case{R"({"name": 5, "type": "url"})", 1}, Case{R"({"name": "Bad", "type": 99})", 1},
                          Case{R"({"id": "not-a-uuid", "name": "Bad", "type": "url"})", 1},
                          Case{R"({"name": "Bad", "type": "url", "usage": {"count": 1}}, 7, null)", 3}}) {
        SCOPED_TRACE(c.entries);
        QDir(environment.dataDir()).removeRecursively();
        const QByteArray damaged =
            good.left(good.indexOf('}') + 1) + ",\n" + c.entries + "," + good.mid(good.indexOf('}') + 2);
        ASSERT_EQ(decodeItemsEntryByEntry(damaged).items.size(), 2) << damaged.toStdString();
        {
            const LogLines log;
            const auto store = makeStore(damaged);
            EXPECT_NE(log.startingWith("config.json okunamadi: "), "");
            EXPECT_EQ(store->items(), QList<Item>({first, last}));
            EXPECT_EQ(store->dropMessage(), QStringLiteral("Başlatıcıdaki %1 öğe okunamadı. Hasarlı liste %2 olarak "
                                                           "saklandı.")
                                                .arg(c.unreadable)
                                                .arg(location.backupPath));
            EXPECT_EQ(read(location.backupPath), damaged);
            // The report outlives the status line, for whoever tells it later.
            store->addDroppedURLs({});
            clock.advance(Store::kDropMessageLifetime);
            EXPECT_EQ(store->dropMessage(), std::nullopt);
            EXPECT_EQ(store->readReport(), QStringLiteral("Başlatıcıdaki %1 öğe okunamadı. Hasarlı liste %2 olarak "
                                                          "saklandı.")
                                               .arg(c.unreadable)
                                               .arg(location.backupPath));
        }
        const auto restarted = makeStore();
        EXPECT_EQ(restarted->items(), QList<Item>({first, last}));
        EXPECT_EQ(restarted->dropMessage(), std::nullopt);
        EXPECT_EQ(restarted->readReport(), std::nullopt);
    }
}

// A full disk fails the items file's write as a lowered file size limit does.
TEST_F(StoreFileTest, SavesThatFailAreOneFaultUntilASaveSucceeds) {
    const Item link(QStringLiteral("Plan"), item_types::kUrl, QStringLiteral("https://plan.example"));
    const auto store = storeWith({link});
    QSignalSpy faults(store.get(), &Store::saveErrorChanged);
    {
        const ::tavlo::test::FileSizeLimit full(0);
        // A drop the file cannot take is told where it was dropped, and neither the list nor the file changes.
        store->addDroppedURLs({QUrl("https://example.com/page")});
        EXPECT_EQ(store->saveError(), std::nullopt);
        store->recordLaunch(link, clock.now());
        store->recordLaunch(link, clock.now());
        store->moveShortcuts({link.id}, QStringLiteral("Ev"));
    }
    EXPECT_EQ(faults.count(), 1);
    EXPECT_EQ(store->saveError(),
              QStringLiteral("Başlatıcı listesi kaydedilemedi; son değişiklikler bir sonraki açılışta olmayacak. "
                             "Diskte yer aç ya da %1 klasörünün yazılabilir olduğunu denetle.")
                  .arg(environment.dataDir()));
    EXPECT_EQ(decodeItems(read(location.itemsPath)), QList<Item>{link});

    store->recordLaunch(link, clock.now());
    EXPECT_EQ(faults.count(), 2);
    EXPECT_EQ(store->saveError(), std::nullopt);
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
    EXPECT_EQ(store->items().first().groupName(), QStringLiteral("Ev"));
}

TEST_F(StoreFileTest, AFileThatHoldsNoListIsReportedAsWhole) {
    const auto store = makeStore("{\"name\": \"not a list\"}");
    EXPECT_EQ(
        store->dropMessage(),
        QStringLiteral("Başlatıcı listesi okunamadı. Hasarlı liste %1 olarak saklandı.").arg(location.backupPath));
}

TEST_F(StoreFileTest, StartingRemovesWhatAKilledSaveLeftBehind) {
    const auto first = makeStore("[]");
    first->createShortcutFolder("Ev");
    putStaleTemporary(location.itemsPath);
    putStaleTemporary(location.foldersPath);
    const auto restarted = makeStore();
    EXPECT_EQ(QDir(environment.dataDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"config.json", "shortcut-folders.json"}));
}

TEST_F(StoreFileTest, EditingTheFileOpensItWithTheDesktop) {
    const auto store = makeStore("[]");
    store->editConfigFile();
    EXPECT_EQ(workspace.openedUrls, QList<QUrl>{QUrl::fromLocalFile(location.itemsPath)});
}

class ShortcutFolderTest : public StoreFixture {
protected:
    std::unique_ptr<Store> storeWithGroups(const QList<std::optional<QString>>& groups) {
        QList<Item> items;
        for (const auto& group : groups) {
            Item item(QStringLiteral("Entry %1").arg(items.size()), item_types::kUrl, QStringLiteral("https://e.x"));
            item.group = group;
            items.append(item);
        }
        return makeStore(*encodeItems(items, nullptr));
    }
    QStringList groupsOf(const Store& store) {
        QStringList groups;
        for (const Item& item : store.items()) groups << item.group.value_or(QStringLiteral("-"));
        return groups;
    }
    QStringList foldersFile() { return decodeFolderNames(read(location.foldersPath)).value_or(QStringList{"?"}); }
};

TEST_F(ShortcutFolderTest, CreatingFollowsTurkishCaseRules) {
    const auto store = storeWithGroups({});
    EXPECT_EQ(store->folderNames(), QStringList{"Genel"});

    EXPECT_EQ(store->createShortcutFolder("  iş\t"), "iş");
    EXPECT_EQ(store->createShortcutFolder("GENEL"), "Genel");
    EXPECT_EQ(store->createShortcutFolder("İŞ"), "iş");
    EXPECT_EQ(store->createShortcutFolder("Tümü"), std::nullopt);
    EXPECT_EQ(store->createShortcutFolder(" \n "), std::nullopt);
    EXPECT_EQ(store->createShortcutFolder("tümü"), "tümü");
    EXPECT_EQ(store->createShortcutFolder("IŞIK"), "IŞIK");
    EXPECT_EQ(store->createShortcutFolder("ışık"), "IŞIK");
    EXPECT_EQ(store->createShortcutFolder("isik"), "isik");
    EXPECT_EQ(store->shortcutFolders(), QStringList({"iş", "tümü", "IŞIK", "isik"}));
    EXPECT_EQ(foldersFile(), store->shortcutFolders());
}

TEST_F(ShortcutFolderTest, InEnglishIAndiAreOneLetter) {
    core::Localization::shared().setLanguage("en");
    const auto store = storeWithGroups({});
    const auto created = std::array{store->createShortcutFolder("Ideas"), store->createShortcutFolder("IDEAS"),
                                    store->createShortcutFolder("ıdeas"), store->createShortcutFolder("İdeas")};
    core::Localization::shared().setLanguage("tr");
    EXPECT_EQ(created[0], "Ideas");
    EXPECT_EQ(created[1], "Ideas");
    EXPECT_EQ(created[2], "ıdeas");  // dotless ı is another letter in English
    EXPECT_EQ(created[3], "İdeas");
    EXPECT_EQ(store->shortcutFolders(), QStringList({"Ideas", "ıdeas", "İdeas"}));
}

TEST_F(ShortcutFolderTest, FolderNamesJoinCreatedFoldersAndGroupsInNaturalOrder) {
    const auto store =
        storeWithGroups({QStringLiteral("Ders 10"), QStringLiteral(" Ders 2 "), std::nullopt, QStringLiteral("   ")});
    store->createShortcutFolder("ağ");
    EXPECT_EQ(store->folderNames(), QStringList({"ağ", "Ders 2", "Ders 10", "Genel"}));
}

TEST_F(ShortcutFolderTest, RenamingRefusesTheDefaultAndTakenNamesAndRegroupsItems) {
    const auto store = storeWithGroups({QStringLiteral("İş"), QStringLiteral("Ev"), std::nullopt});
    EXPECT_FALSE(store->renameShortcutFolder("Genel", "Başka"));
    EXPECT_FALSE(store->renameShortcutFolder("İş", "EV"));
    EXPECT_FALSE(store->renameShortcutFolder("İş", "Tümü"));
    EXPECT_FALSE(store->renameShortcutFolder("İş", "  "));
    EXPECT_EQ(groupsOf(*store), QStringList({"İş", "Ev", "-"}));
    EXPECT_FALSE(QFileInfo::exists(location.foldersPath));

    EXPECT_TRUE(store->renameShortcutFolder("İş", " iş "));
    EXPECT_EQ(groupsOf(*store), QStringList({"iş", "Ev", "-"}));
    EXPECT_EQ(store->shortcutFolders(), QStringList{"iş"});
    EXPECT_TRUE(store->renameShortcutFolder("Nowhere", "Yeni"));
    EXPECT_EQ(foldersFile(), QStringList({"iş", "Yeni"}));
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
}

TEST_F(ShortcutFolderTest, RemovingMovesItemsToTheDefaultFolder) {
    const auto store = storeWithGroups({QStringLiteral("Ev"), QStringLiteral(" Ev"), QStringLiteral("İş")});
    store->createShortcutFolder("Ev");
    QFile::remove(location.itemsPath);
    QFile::remove(location.foldersPath);
    store->removeShortcutFolder("Genel");
    EXPECT_FALSE(QFileInfo::exists(location.itemsPath) || QFileInfo::exists(location.foldersPath));

    store->removeShortcutFolder("Ev");
    EXPECT_EQ(groupsOf(*store), QStringList({"-", "-", "İş"}));
    EXPECT_TRUE(store->shortcutFolders().isEmpty());
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
    EXPECT_EQ(foldersFile(), QStringList());
}

TEST_F(ShortcutFolderTest, MovingToAllClearsGroupsAndAlwaysWrites) {
    const auto store = storeWithGroups({QStringLiteral("Ev"), QStringLiteral("İş"), std::nullopt});
    const QUuid first = store->items()[0].id;
    const QUuid last = store->items()[2].id;
    store->moveShortcuts({first}, "Tümü");
    store->moveShortcuts({last}, " Okul ");
    EXPECT_EQ(groupsOf(*store), QStringList({"-", "İş", " Okul "}));
    EXPECT_TRUE(store->folderNames().contains("Okul"));
    EXPECT_TRUE(store->shortcutFolders().isEmpty());

    QFile::remove(location.itemsPath);
    store->moveShortcuts({QUuid::createUuid()}, "Ev");
    EXPECT_EQ(decodeItems(read(location.itemsPath)), store->items());
}

TEST_F(ShortcutFolderTest, AFoldersFileThatCannotBeWrittenIsReported) {
    const auto store = storeWithGroups({});
    ASSERT_TRUE(QDir().mkpath(location.foldersPath));  // a folder where the file should be
    EXPECT_EQ(store->createShortcutFolder("Ev"), "Ev");
    EXPECT_EQ(store->shortcutFolders(), QStringList{"Ev"});
    EXPECT_EQ(store->dropMessage(), "Klasörler kaydedilemedi. Yeniden dene.");
}

TEST_F(ShortcutFolderTest, ADamagedFoldersFileReadsAsNoFolders) {
    ApplicationsTree::write(location.foldersPath, "{\"not\": \"a list\"}");
    const auto store = storeWithGroups({});
    EXPECT_TRUE(store->shortcutFolders().isEmpty());
    EXPECT_EQ(read(location.foldersPath), "{\"not\": \"a list\"}");
}

}  // namespace
}  // namespace tavlo::launcher

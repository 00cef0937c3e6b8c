#include <QSignalSpy>

#include "PocketFixture.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/Store.h"
#include "platform/memory/MemoryLoginItem.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketCoding.h"
#include "support/ApplicationsTree.h"

namespace tavlo::pocket {
namespace {

// A drawer store beside a launcher store over the same temporary home.
class PocketImportTest : public PocketFixture {
protected:
    ::tavlo::test::ApplicationsTree tree{environment};
    platform::MemoryWorkspace workspace;
    platform::MemoryLoginItem loginItem;
    std::unique_ptr<launcher::ApplicationCatalog> catalog;

    std::unique_ptr<launcher::Store> makeLauncher(QList<launcher::Item> items, const QStringList& folders = {}) {
        catalog =
            std::make_unique<launcher::ApplicationCatalog>(platform::ApplicationFolders::fromEnvironment(), clock);
        QSignalSpy published(catalog.get(), &launcher::ApplicationCatalog::itemsChanged);
        EXPECT_TRUE(published.wait(5000));
        auto store = std::make_unique<launcher::Store>(launcher::StoreServices{
            launcher::StoreLocation::inFolder(environment.dataDir(), QStringLiteral("config.json")), workspace,
            loginItem, platform::ApplicationFolders::fromEnvironment(), *catalog, *preferences, clock, clock});
        for (const QString& folder : folders) store->createShortcutFolder(folder);
        store->setItems(std::move(items));
        return store;
    }

    static launcher::Item shortcut(const QString& name, const QString& type, std::optional<QString> value,
                                   std::optional<QString> group = std::nullopt) {
        launcher::Item item(name, type, std::move(value));
        item.group = std::move(group);
        return item;
    }

    PocketSnapshot stored() const { return snapshotFromBytes(storedBytes()); }

    const PocketDrawer* drawerNamed(const PocketStore& store, const QString& name) const {
        for (const PocketDrawer& drawer : store.drawers()) {
            if (drawer.name == name) return &drawer;
        }
        return nullptr;
    }
};

TEST_F(PocketImportTest, FolderBecomesADrawerOnceAndItsShortcutGoesThere) {
    const launcher::Item link = shortcut(QStringLiteral("Plan"), QStringLiteral("url"),
                                         QStringLiteral("https://plan.example/q3"), QStringLiteral("Projeler"));
    const auto launcher = makeLauncher({link}, {QStringLiteral("Projeler")});
    const auto store = makeStore();

    store->importShortcuts(*launcher);

    const PocketDrawer* projects = drawerNamed(*store, QStringLiteral("Projeler"));
    ASSERT_NE(projects, nullptr);
    EXPECT_EQ(store->drawers().size(), 2);
    ASSERT_EQ(store->items().size(), 1);
    const PocketItem& item = store->items().first();
    EXPECT_EQ(item.id, link.id);
    EXPECT_EQ(item.kind, PocketItem::Kind::Url);
    EXPECT_EQ(item.value, QStringLiteral("https://plan.example/q3"));
    EXPECT_EQ(item.displayName, QStringLiteral("Plan"));
    EXPECT_EQ(item.drawerID, projects->id);
    EXPECT_EQ(item.addedAt, clock.now());
    EXPECT_FALSE(item.fileDeviceID || item.applicationID || item.pinned || item.localLocations);
    EXPECT_EQ(stored().importedShortcutIDs, QList<QUuid>{link.id});
    EXPECT_EQ(stored().importedFolderNames, QStringList{QStringLiteral("Projeler")});

    // The user deletes the drawer; a later import (or a restart) brings nothing back.
    store->deleteDrawer(projects->id);
    store->remove(link.id);
    const QByteArray before = storedBytes();
    const auto restarted = makeStore();
    restarted->importShortcuts(*launcher);
    EXPECT_EQ(drawerNamed(*restarted, QStringLiteral("Projeler")), nullptr);
    EXPECT_TRUE(restarted->items().isEmpty());
    EXPECT_EQ(storedBytes(), before);
}

TEST_F(PocketImportTest, FolderMatchingADrawerInAnotherCaseUsesThatDrawer) {
    const auto store = makeStore();
    const QString invoices = *store->createDrawer(QStringLiteral("FATURALAR"));
    const auto launcher =
        makeLauncher({shortcut(QStringLiteral("Banka"), QStringLiteral("url"), QStringLiteral("https://banka.example"),
                               QStringLiteral("faturalar"))});

    store->importShortcuts(*launcher);

    EXPECT_EQ(store->drawers().size(), 2);
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items().first().drawerID, invoices);
    EXPECT_EQ(stored().importedFolderNames, QStringList{QStringLiteral("faturalar")});
}

TEST_F(PocketImportTest, SeparatorsAndShortcutsWithoutAValueAreNeitherImportedNorRecorded) {
    const launcher::Item separator = shortcut(QStringLiteral("—"), QStringLiteral("separator"), std::nullopt);
    const launcher::Item empty = shortcut(QStringLiteral("Boş"), QStringLiteral("url"), std::nullopt);
    const launcher::Item note = shortcut(QStringLiteral("Not"), QStringLiteral("file"), QStringLiteral("~/not.txt"));
    const auto launcher = makeLauncher({separator, empty, note});
    const auto store = makeStore();

    store->importShortcuts(*launcher);

    ASSERT_EQ(store->items().size(), 1);
    // The launcher's home shorthand becomes the real path, which opens and mirrors.
    EXPECT_EQ(store->items().first().value, environment.homeDir() + QStringLiteral("/not.txt"));
    EXPECT_EQ(store->items().first().kind, PocketItem::Kind::File);
    EXPECT_EQ(store->items().first().fileDeviceID, deviceID());
    EXPECT_EQ(store->items().first().drawerID, QStringLiteral("inbox"));
    EXPECT_EQ(stored().importedShortcutIDs, QList<QUuid>{note.id});
}

TEST_F(PocketImportTest, ApplicationByNameBecomesAFileItemWithItsPathAndIdentifier) {
    const QString entry = tree.write(tree.userFolder() + QStringLiteral("/org.example.Notes.desktop"),
                                     ::tavlo::test::ApplicationsTree::entry(QStringLiteral("Notes")));
    const auto launcher =
        makeLauncher({shortcut(QStringLiteral("Notlar"), QStringLiteral("app"), QStringLiteral("org.example.Notes")),
                      shortcut(QStringLiteral("Yok"), QStringLiteral("app"), QStringLiteral("org.example.Missing"))});
    const auto store = makeStore();

    store->importShortcuts(*launcher);

    ASSERT_EQ(store->items().size(), 2);
    const PocketItem& notes = store->items().at(0);
    EXPECT_EQ(notes.kind, PocketItem::Kind::File);
    EXPECT_EQ(notes.value, entry);
    EXPECT_EQ(notes.applicationID, QStringLiteral("org.example.Notes.desktop"));
    EXPECT_EQ(notes.fileDeviceID, deviceID());
    // An application the launcher cannot find keeps its value, as a file item without identifier.
    const PocketItem& missing = store->items().at(1);
    EXPECT_EQ(missing.value, QStringLiteral("org.example.Missing"));
    EXPECT_FALSE(missing.applicationID);
}

TEST_F(PocketImportTest, ShortcutAlreadyInItsDrawerIsRecordedButNotAdded) {
    const auto store = makeStore();
    ASSERT_EQ(store->add(QStringLiteral("https://haber.example"), QStringLiteral("inbox")), 1);
    const launcher::Item link =
        shortcut(QStringLiteral("Haber"), QStringLiteral("url"), QStringLiteral("https://haber.example"));
    const auto launcher = makeLauncher({link});

    store->importShortcuts(*launcher);

    EXPECT_EQ(store->items().size(), 1);
    EXPECT_NE(store->items().first().id, link.id);
    EXPECT_EQ(stored().importedShortcutIDs, QList<QUuid>{link.id});
}

TEST_F(PocketImportTest, ImportThatChangesNothingWritesNothing) {
    const auto launcher = makeLauncher({shortcut(QStringLiteral("Boş"), QStringLiteral("url"), std::nullopt)});
    const auto store = makeStore();
    QSignalSpy items(store.get(), &PocketStore::itemsChanged);

    store->importShortcuts(*launcher);

    EXPECT_FALSE(QFile::exists(storagePath));
    EXPECT_EQ(items.count(), 0);
}

TEST_F(PocketImportTest, FailedWriteTakesEverythingBack) {
    const launcher::Item link = shortcut(QStringLiteral("Plan"), QStringLiteral("url"),
                                         QStringLiteral("https://plan.example"), QStringLiteral("Projeler"));
    const auto launcher = makeLauncher({link}, {QStringLiteral("Projeler")});
    const auto store = makeStore();
    breakStorage();
    QSignalSpy drawersChanged(store.get(), &PocketStore::drawersChanged);
    QSignalSpy itemsChanged(store.get(), &PocketStore::itemsChanged);

    store->importShortcuts(*launcher);

    // Nothing that was not written ever showed.
    EXPECT_EQ(drawersChanged.count(), 0);
    EXPECT_EQ(itemsChanged.count(), 0);
    EXPECT_EQ(store->drawers(), QList<PocketDrawer>{PocketDrawer::inbox()});
    EXPECT_TRUE(store->items().isEmpty());
    EXPECT_EQ(store->error(), QStringLiteral("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et."));

    // The bookkeeping came back too: once the disk works, the import runs in full.
    QFile::remove(environment.dataDir());
    QDir().mkpath(environment.dataDir());
    store->importShortcuts(*launcher);
    EXPECT_EQ(store->items().size(), 1);
    EXPECT_NE(drawerNamed(*store, QStringLiteral("Projeler")), nullptr);
}

// An unreadable store keeps its file; a damaged one has it set aside; neither imports.
TEST_F(PocketImportTest, UnreadableStoreImportsNothing) {
    for (const QByteArray& bytes : {QByteArray("{ damaged"), QByteArray(R"({"version":3})")}) {
        SCOPED_TRACE(bytes.constData());
        QDir(environment.dataDir()).removeRecursively();
        writeFile(storagePath, bytes);
        const auto store = makeStore();
        const auto launcher = makeLauncher(
            {shortcut(QStringLiteral("Plan"), QStringLiteral("url"), QStringLiteral("https://plan.example"))});

        store->importShortcuts(*launcher);

        EXPECT_TRUE(store->items().isEmpty());
        const bool setAside = QFile::exists(storagePath + ".damaged");
        EXPECT_EQ(setAside, bytes.startsWith("{ "));
        QFile kept(setAside ? storagePath + ".damaged" : storagePath);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
    }
}

}  // namespace
}  // namespace tavlo::pocket

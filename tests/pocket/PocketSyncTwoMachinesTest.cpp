#include "PocketSyncFixture.h"

namespace tavlo::pocket {
namespace {

// Two machines of one account, each with its own data folder, drawer folders
// and machine identifier, sync through one loopback workspace.
class PocketSyncTwoMachinesTest : public PocketSyncFixture {
protected:
    struct Machine {
        QString dataDir;
        std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
        std::unique_ptr<PocketStore> store;
    };

    std::unique_ptr<Machine> makeMachine(const QString& name) {
        auto machine = std::make_unique<Machine>();
        machine->dataDir = environment.path() + u'/' + name + QStringLiteral("/data");
        machine->store = std::make_unique<PocketStore>(
            PocketStoreServices{machine->dataDir + QStringLiteral("/pocket.json"),
                                environment.path() + u'/' + name + QStringLiteral("/Zibo"), *machine->preferences,
                                clock, clock, platform::ApplicationFolders({}), library, FileMover()});
        return machine;
    }
    // A pass as the settings' sync action starts it.
    static void sync(Machine& machine) { test::await(machine.store->synchronize()); }

    static QStringList layout(const Machine& machine) { return texts(machine.store->items()); }
    QStringList accountLayout() const { return texts(workspace.layout(kToken).snapshot.value_or(QJsonObject())); }
    QString accountFileOf(const Machine& machine) const { return accountFile(machine.dataDir, account()); }
};

TEST_F(PocketSyncTwoMachinesTest, TwoMachinesConvergeAndResolveAConflictBothWays) {
    const auto first = makeMachine(QStringLiteral("first-mac"));
    const auto second = makeMachine(QStringLiteral("second-mac"));
    ASSERT_NE(PocketStore::deviceID(*first->preferences), PocketStore::deviceID(*second->preferences));

    // The first machine brings its drawers into the account; the second, empty one takes them.
    ASSERT_TRUE(first->store->createDrawer(QStringLiteral("Faturalar")));
    ASSERT_EQ(first->store->add(QStringLiteral("ilk Mac'in notu"), kInboxDrawerID), 1);
    first->store->connect(account(), transport());
    sync(*first);
    second->store->connect(account(), transport());
    sync(*second);
    EXPECT_EQ(layout(*second), QStringList{"ilk Mac'in notu"});
    EXPECT_EQ(second->store->drawers(), first->store->drawers());
    EXPECT_EQ(second->store->items(), first->store->items());
    EXPECT_EQ(second->store->syncStatus(), "Hesabınla eşitlendi");

    // Both change the layout; the first one's upload wins, the second finds the revision moved on.
    ASSERT_EQ(first->store->add(QStringLiteral("birincide eklenen"), kInboxDrawerID), 1);
    ASSERT_EQ(second->store->add(QStringLiteral("ikincide eklenen"), kInboxDrawerID), 1);
    sync(*first);
    sync(*second);
    EXPECT_TRUE(second->store->syncConflict());
    EXPECT_EQ(second->store->syncStatus(), "Başka bir bilgisayarda düzen değişti");

    // The second keeps its own layout: it goes up, and the first takes it.
    test::await(second->store->resolveConflict(true));
    EXPECT_EQ(accountLayout(), (QStringList{"ikincide eklenen", "ilk Mac'in notu"}));
    sync(*first);
    EXPECT_EQ(first->store->items(), second->store->items());
    EXPECT_EQ(first->store->drawers(), second->store->drawers());
    // The first machine, whose item the choice left out, keeps it in a backup of its own and says so.
    EXPECT_EQ(first->store->syncStatus(),
              "Hesabınla eşitlendi · başka bilgisayarda kalkan 1 öğe bu bilgisayarda "
              "“workspaces” klasörüne yedeklendi");
    const QStringList removedBackups = backups(accountFileOf(*first), QStringLiteral("removed"));
    ASSERT_EQ(removedBackups.size(), 1);
    EXPECT_EQ(texts(readObject(removedBackups.first()).value("local").toObject()),
              (QStringList{"birincide eklenen", "ilk Mac'in notu"}));
    EXPECT_EQ(backups(accountFileOf(*second)).size(), 1);
    const QJsonObject kept = readObject(backups(accountFileOf(*second)).first());
    EXPECT_EQ(texts(kept.value("local").toObject()), (QStringList{"ikincide eklenen", "ilk Mac'in notu"}));
    EXPECT_EQ(texts(kept.value("remote").toObject().value("snapshot").toObject()),
              (QStringList{"birincide eklenen", "ilk Mac'in notu"}));

    // Again both change it; this time the second uploads first, and the first takes the account's layout.
    ASSERT_EQ(first->store->add(QStringLiteral("birincinin ikincisi"), kInboxDrawerID), 1);
    ASSERT_EQ(second->store->add(QStringLiteral("ikincinin ikincisi"), kInboxDrawerID), 1);
    sync(*second);
    sync(*first);
    ASSERT_TRUE(first->store->syncConflict());
    test::await(first->store->resolveConflict(false));
    EXPECT_FALSE(first->store->syncConflict());
    EXPECT_EQ(layout(*first), (QStringList{"ikincinin ikincisi", "ikincide eklenen", "ilk Mac'in notu"}));
    sync(*second);
    EXPECT_EQ(first->store->items(), second->store->items());
    EXPECT_EQ(accountLayout(), layout(*first));
    EXPECT_EQ(backups(accountFileOf(*first)).size(), 1);
    EXPECT_EQ(first->store->syncStatus(), "Hesabınla eşitlendi");
    EXPECT_EQ(second->store->syncStatus(), "Hesabınla eşitlendi");

    // Each machine keeps the account in its own folder, at the revision it last saw.
    EXPECT_EQ(readObject(accountFileOf(*first)).value("revision"), workspace.layout(kToken).revision);
    EXPECT_EQ(readObject(accountFileOf(*second)).value("revision"), workspace.layout(kToken).revision);
    EXPECT_EQ(workspace.layout(kToken).revision, 4);
}

}  // namespace
}  // namespace tavlo::pocket

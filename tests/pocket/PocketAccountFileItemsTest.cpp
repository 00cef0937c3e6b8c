#include "PocketSyncFixture.h"

namespace tavlo::pocket {
namespace {

using PocketAccountFileItemsTest = PocketSyncFixture;

// A layout from the account names any path it likes, under any name and with any machine's identifier (this
// machine's is in every item it sent up). Moving such an item to another drawer must leave the user's files where
// they are: only a file this machine put in the drawer folders itself goes along.
TEST_F(PocketAccountFileItemsTest, ItemsFromTheAccountChangeDrawerWithoutTakingTheUsersFiles) {
    const auto store = makeStore();
    const QString here = deviceID();
    const QString home = environment.homeDir();
    const QString key = writeFile(home + "/.ssh/id_rsa", "gizli anahtar");
    writeFile(home + "/Belgeler/sözleşme.odt");
    writeFile(home + "/.ssh/config");
    const QString inbox = drawerFolder("Gelenler");
    QDir().mkpath(inbox);
    ASSERT_TRUE(QFile::link(home + "/.ssh", inbox + "/kısayol"));
    const QString shared = writeFile(inbox + "/ortak.txt");

    struct Case {
        QString value;
        std::optional<QString> deviceID;
        QString shownAs;
    };
    const QList<Case> cases = {
        {key, std::nullopt, "Fatura.pdf"},
        {home + "/Belgeler", std::nullopt, "Sunum"},
        {home + "/.ssh/config", here, "Rapor.pdf"},
        {inbox + "/../../.ssh/id_rsa", here, "Not.txt"},
        {inbox + "/kısayol/config", here, "Liste.txt"},
        {shared, std::nullopt, "Ortak.txt"},
        {shared, QStringLiteral("8f14e45f-ceea-467f-a0e6-3c2d1f0b9e34"), "Başkası.txt"},
    };
    PocketSnapshot layout;
    layout.drawers = {PocketDrawer::inbox(), {QStringLiteral("arsiv"), QStringLiteral("Arşiv")}};
    for (const Case& c : cases) {
        PocketItem item = PocketItem::made(PocketItem::Kind::File, c.value, clock.now());
        item.fileDeviceID = c.deviceID;
        item.displayName = c.shownAs;
        layout.items.append(item);
    }
    layout.selectedFolder = kInboxDrawerID;
    workspace.storeElsewhere(kToken, QJsonDocument::fromJson(snapshotBytes(layout)).object());
    store->connect(account(), transport());
    ASSERT_TRUE(runPass(*store));
    ASSERT_EQ(store->items().size(), cases.size());

    const auto fingerprint = [&] {
        QStringList found;
        QDirIterator entries(home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) found << entries.next();
        found.sort();
        return found;
    };
    const QStringList before = fingerprint();
    for (const PocketItem& item : layout.items) {
        store->move(item, QStringLiteral("arsiv"));
        const qsizetype index = std::find_if(store->items().cbegin(), store->items().cend(),
                                             [&](const PocketItem& moved) { return moved.id == item.id; }) -
                                store->items().cbegin();
        ASSERT_LT(index, store->items().size());
        EXPECT_EQ(store->items().at(index).drawerID, QStringLiteral("arsiv")) << item.value.toStdString();
        EXPECT_EQ(store->items().at(index).value, item.value);
    }
    EXPECT_EQ(fingerprint(), before);
    EXPECT_EQ(read(key), "gizli anahtar");
    EXPECT_FALSE(store->canUndoFileMove());
    EXPECT_FALSE(store->error());

    // A file this machine put in the drawer folders still goes along.
    ASSERT_EQ(store->add(QList<QUrl>{QUrl::fromLocalFile(outside("kendi.txt"))}), 1);
    ASSERT_EQ(store->items().first().value, inbox + "/kendi.txt");
    store->move(store->items().first(), QStringLiteral("arsiv"));
    EXPECT_EQ(store->items().first().value, drawerFolder("Arşiv") + "/kendi.txt");
    EXPECT_TRUE(QFile::exists(drawerFolder("Arşiv") + "/kendi.txt"));
    EXPECT_FALSE(QFile::exists(inbox + "/kendi.txt"));
}

}  // namespace
}  // namespace tavlo::pocket

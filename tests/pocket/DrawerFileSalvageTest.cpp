#include <QJsonDocument>
#include <QJsonObject>

#include "gtest/gtest.h"
#include "pocket/DrawerFileSalvage.h"
#include "pocket/PocketCoding.h"

namespace tavlo::pocket {
namespace {

const QDateTime kAdded(QDate(2024, 1, 1), QTime(9, 30), Qt::UTC);

PocketItem textItem(const QString& text, const std::optional<QString>& drawerID) {
    PocketItem item = PocketItem::made(PocketItem::Kind::Text, text, kAdded);
    item.drawerID = drawerID;
    return item;
}

// A layout whose texts hold the characters that split JSON ("," "}" "]" quotes and escapes), so a salvage that
// splits inside a string shows.
PocketSnapshot sampleLayout() {
    PocketSnapshot snapshot;
    snapshot.drawers = {PocketDrawer::inbox(),
                        {QStringLiteral("A"), QStringLiteral("İş, {ev}]")},
                        {QStringLiteral("B"), QStringLiteral("\"Ev\" \\ arşiv")}};
    PocketItem pinned = textItem(QStringLiteral("plan: [1, 2], {x}"), QStringLiteral("A"));
    pinned.pinned = true;
    PocketItem located = PocketItem::made(PocketItem::Kind::File, QStringLiteral("/ev/rapor,son.pdf"), kAdded);
    located.localLocations = QMap<QString, QString>{{QStringLiteral("M1"), QStringLiteral("/a/b}.pdf")}};
    located.drawerID = QStringLiteral("B");
    snapshot.items = {pinned, textItem(QStringLiteral("gelen \"not\""), std::nullopt), located,
                      textItem(QStringLiteral("son"), QStringLiteral("A"))};
    snapshot.importedFolderNames = QStringList{QStringLiteral("Genel")};
    snapshot.selectedFolder = QStringLiteral("A");
    snapshot.selectedSurface = QStringLiteral("pocket");
    return snapshot;
}

// Where an entry's text begins and ends in the whole file.
struct Span {
    qsizetype begin;
    qsizetype end;
};

Span spanOf(const QByteArray& whole, const QByteArray& entry) {
    const qsizetype begin = whole.indexOf(entry);
    EXPECT_GE(begin, 0) << entry.toStdString();
    return {begin, begin + entry.size()};
}

QByteArray drawerBytes(const PocketDrawer& drawer) {
    return QJsonDocument(QJsonObject{{"id", drawer.id}, {"name", drawer.name}}).toJson(QJsonDocument::Compact);
}

// Wherever the file is cut, every drawer and item whole before the cut is kept
// as it was, the one the cut runs through is counted as not read, and nothing
// after it is made up.
TEST(DrawerFileSalvageTest, EveryCutKeepsExactlyTheEntriesWholeBeforeIt) {
    const PocketSnapshot layout = sampleLayout();
    const QByteArray whole = snapshotBytes(layout);
    QList<Span> drawerSpans;
    for (const PocketDrawer& drawer : layout.drawers) drawerSpans.append(spanOf(whole, drawerBytes(drawer)));
    QList<Span> itemSpans;
    for (const PocketItem& item : layout.items) itemSpans.append(spanOf(whole, itemBytes(item)));

    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(whole.left(cut).toStdString());
        const std::optional<SalvagedSnapshot> salvaged = salvageSnapshot(whole.left(cut));
        ASSERT_TRUE(salvaged);
        QList<PocketDrawer> drawers;
        qsizetype drawersCutThrough = 0;
        for (qsizetype i = 0; i < drawerSpans.size(); ++i) {
            if (drawerSpans[i].end <= cut) drawers.append(layout.drawers[i]);
            drawersCutThrough += drawerSpans[i].begin < cut && cut < drawerSpans[i].end;
        }
        QList<PocketItem> items;
        qsizetype itemsCutThrough = 0;
        for (qsizetype i = 0; i < itemSpans.size(); ++i) {
            if (itemSpans[i].end <= cut) items.append(layout.items[i]);
            itemsCutThrough += itemSpans[i].begin < cut && cut < itemSpans[i].end;
        }
        EXPECT_EQ(salvaged->snapshot.items, items);
        EXPECT_EQ(salvaged->snapshot.drawers, drawers.isEmpty() ? QList{PocketDrawer::inbox()} : drawers);
        EXPECT_EQ(salvaged->drawersKept, drawers.size());
        EXPECT_EQ(salvaged->drawersLost, drawersCutThrough);
        EXPECT_EQ(salvaged->itemsLost, itemsCutThrough);
        EXPECT_EQ(salvaged->itemsRehomed, 0);
        EXPECT_EQ(salvaged->cut, cut > 0) << "an empty text is no JSON at all";
    }
}

// Damage inside one entry costs that entry alone, wherever it lies among the
// others; an optional value that does not read costs only itself.
TEST(DrawerFileSalvageTest, DamageCostsOnlyTheEntryOrTheOptionalValueItTouches) {
    const PocketSnapshot layout = sampleLayout();
    const QByteArray whole = snapshotBytes(layout);
    const QByteArray pinned = itemBytes(layout.items[0]);
    const QByteArray located = itemBytes(layout.items[2]);
    const auto replaced = [&](const QByteArray& entry, const QByteArray& from, const QByteArray& to) {
        QByteArray damaged = entry;
        damaged.replace(from, to);
        EXPECT_NE(damaged, entry) << from.toStdString();
        QByteArray file = whole;
        return file.replace(entry, damaged);
    };
    PocketItem unpinned = layout.items[0];
    unpinned.pinned.reset();
    PocketItem unlocated = layout.items[2];
    unlocated.localLocations = QMap<QString, QString>();
    struct Case {
        const char* name;
        QByteArray file;
        QList<PocketItem> items;
        qsizetype itemsLost;
        qsizetype itemsIncomplete;
    };
    const QList<Case> cases = {
        {"a colon lost in the first item", replaced(pinned, "\"kind\":", "\"kind\" "), layout.items.mid(1), 1, 0},
        {"a wrong-typed value in the third item", replaced(located, "\"value\":\"/ev", "\"value\":5,\"x\":\"/ev"),
         QList{layout.items[0], layout.items[1], layout.items[3]}, 1, 0},
        {"a wrong-typed optional member", replaced(pinned, "\"pinned\":true", "\"pinned\":\"evet\""),
         QList{unpinned} + layout.items.mid(1), 0, 1},
        {"a wrong-typed location", replaced(located, "\"/a/b}.pdf\"", "7"),
         QList{layout.items[0], layout.items[1], unlocated, layout.items[3]}, 0, 1},
        {"an entry that is no object", QByteArray(whole).replace("\"items\":[", "\"items\":[7,"), layout.items, 1, 0},
    };
    for (const Case& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        const std::optional<SalvagedSnapshot> salvaged = salvageSnapshot(damaged.file);
        ASSERT_TRUE(salvaged);
        EXPECT_EQ(salvaged->snapshot.items, damaged.items);
        EXPECT_EQ(salvaged->snapshot.drawers, layout.drawers);
        EXPECT_EQ(salvaged->itemsLost, damaged.itemsLost);
        EXPECT_EQ(salvaged->itemsIncomplete, damaged.itemsIncomplete);
        EXPECT_EQ(salvaged->drawersLost, 0);
        EXPECT_EQ(salvaged->snapshot.selectedFolder, layout.selectedFolder);
        EXPECT_EQ(salvaged->snapshot.importedFolderNames, layout.importedFolderNames);
        EXPECT_FALSE(salvaged->cut);
    }
}

// An item whose drawer did not read would show nowhere: it goes to the inbox,
// which the layout gets when it had none.
TEST(DrawerFileSalvageTest, ItemsOfADrawerThatDoesNotReadGoToTheInbox) {
    const PocketItem work = textItem(QStringLiteral("iş"), QStringLiteral("A"));
    const PocketItem home = textItem(QStringLiteral("ev"), QStringLiteral("B"));
    const QByteArray file = R"({"version":2,"drawers":[{"id":"A","name":5},{"id":"B","name":"Ev"}],"items":[)" +
                            itemBytes(work) + "," + itemBytes(home) + "]}";
    const std::optional<SalvagedSnapshot> salvaged = salvageSnapshot(file);
    ASSERT_TRUE(salvaged);
    EXPECT_EQ(salvaged->snapshot.drawers,
              (QList<PocketDrawer>{PocketDrawer::inbox(), {QStringLiteral("B"), QStringLiteral("Ev")}}));
    ASSERT_EQ(salvaged->snapshot.items.size(), 2);
    EXPECT_EQ(salvaged->snapshot.items[0].drawer(), kInboxDrawerID);
    EXPECT_EQ(salvaged->snapshot.items[0].value, work.value);
    EXPECT_EQ(salvaged->snapshot.items[1], home);
    EXPECT_EQ(salvaged->drawersKept, 1);
    EXPECT_EQ(salvaged->drawersLost, 1);
    EXPECT_EQ(salvaged->itemsRehomed, 1);

    // Without a list of drawers at all, every item is in the inbox.
    const std::optional<SalvagedSnapshot> listless =
        salvageSnapshot(R"({"version":2,"drawers":7,"items":[)" + itemBytes(work) + "]}");
    ASSERT_TRUE(listless);
    EXPECT_EQ(listless->snapshot.drawers, QList{PocketDrawer::inbox()});
    EXPECT_EQ(listless->snapshot.items.first().drawer(), kInboxDrawerID);
    EXPECT_EQ(listless->itemsRehomed, 1);
}

TEST(DrawerFileSalvageTest, TheOlderFormAndAnAccountFileAreSalvagedAlikeAndAnotherVersionIsNot) {
    const PocketSnapshot layout = sampleLayout();
    const QByteArray first = itemBytes(layout.items[1]);
    const std::optional<SalvagedSnapshot> older =
        salvageSnapshot("[" + first + "," + itemBytes(layout.items[3]).left(20));
    ASSERT_TRUE(older);
    EXPECT_EQ(older->snapshot.items, QList{layout.items[1]});
    EXPECT_EQ(older->itemsLost, 1);

    const QByteArray cache = R"({"revision":3,"pending":false,"snapshot":)" + snapshotBytes(layout);
    const QByteArray cutCache = cache.left(cache.indexOf(itemBytes(layout.items[3])) + 10);
    const std::optional<SalvagedSnapshot> account = salvageCache(cutCache);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->snapshot.items, layout.items.first(3));
    EXPECT_EQ(account->snapshot.drawers, layout.drawers);
    EXPECT_EQ(account->itemsLost, 1);
    EXPECT_TRUE(account->cut);

    EXPECT_FALSE(salvageSnapshot(R"({"version":3,"drawers":[],"items":[)"));
    EXPECT_FALSE(salvageCache(R"({"snapshot":{"version":3,"drawers":[]}})"));
    const std::optional<SalvagedSnapshot> nothing = salvageSnapshot("not json");
    ASSERT_TRUE(nothing);
    EXPECT_FALSE(nothing->keptSome());
    EXPECT_EQ(nothing->snapshot.drawers, QList{PocketDrawer::inbox()});
}

// A hostile text nested past any record of the program is not followed to the stack's end.
TEST(DrawerFileSalvageTest, ADeeplyNestedTextEndsTheLookWithoutHarm) {
    const std::optional<SalvagedSnapshot> lists = salvageSnapshot("{\"items\":" + QByteArray(200000, '['));
    ASSERT_TRUE(lists);
    EXPECT_TRUE(lists->snapshot.items.isEmpty());
    EXPECT_EQ(lists->itemsLost, 1);
    EXPECT_TRUE(lists->cut);
    const std::optional<SalvagedSnapshot> objects = salvageSnapshot(QByteArray("{\"items\":").repeated(100000));
    ASSERT_TRUE(objects);
    EXPECT_TRUE(objects->snapshot.items.isEmpty());
    EXPECT_TRUE(objects->cut);
}

}  // namespace
}  // namespace tavlo::pocket

#include <gtest/gtest.h>

#include "pocket/views/LibraryRules.h"

namespace tavlo::pocket::views {
namespace {

PocketItem item(const QString& value, PocketItem::Kind kind = PocketItem::Kind::File,
                std::optional<QString> drawer = std::nullopt, bool pinned = false) {
    PocketItem made = PocketItem::made(kind, value, QDateTime());
    made.drawerID = std::move(drawer);
    if (pinned) made.pinned = true;
    return made;
}

QStringList values(const QList<PocketItem>& items) {
    QStringList list;
    for (const PocketItem& shown : items) list << shown.value;
    return list;
}

const QList<PocketDrawer> kDrawers = {PocketDrawer::inbox(), {QStringLiteral("work"), QStringLiteral("İş")}};

TEST(LibraryItems, FollowTheDrawerKindAndSearch) {
    const QList<PocketItem> items = {
        item("/a/plan.pdf", PocketItem::Kind::File, QStringLiteral("work")),
        item("https://example.com/x", PocketItem::Kind::Url),
        item("/a/pinned.txt", PocketItem::Kind::File, QStringLiteral("work"), true),
        item("İstanbul notu", PocketItem::Kind::Text, QStringLiteral("gone")),
        item("two words", PocketItem::Kind::Text),
    };
    struct Case {
        LibraryQuery query;
        QStringList expected;
    };
    const QList<Case> cases = {
        // "all" keeps the stored order: pinned items are not raised.
        {{kAllID, kAllID, {}}, {"/a/plan.pdf", "https://example.com/x", "/a/pinned.txt", "İstanbul notu", "two words"}},
        // In one drawer its pinned items lead.
        {{QStringLiteral("work"), kAllID, {}}, {"/a/pinned.txt", "/a/plan.pdf"}},
        // An item of a deleted drawer shows only under "all".
        {{kInboxDrawerID, kAllID, {}}, {"https://example.com/x", "two words"}},
        {{QStringLiteral("gone"), kAllID, {}}, {}},
        {{kAllID, QStringLiteral("text"), {}}, {"İstanbul notu", "two words"}},
        {{kAllID, QStringLiteral("url"), {}}, {"https://example.com/x"}},
        // Case by the Turkish rules, in title or value; one blank is searched as typed.
        {{kAllID, kAllID, QStringLiteral("istanbul")}, {"İstanbul notu"}},
        {{kAllID, kAllID, QStringLiteral("PLAN")}, {"/a/plan.pdf"}},
        {{kAllID, kAllID, QStringLiteral(" ")}, {"İstanbul notu", "two words"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(values(libraryItems(items, kDrawers, test.query)), test.expected)
            << test.query.selected.toStdString() << " / " << test.query.kind.toStdString() << " / '"
            << test.query.search.toStdString() << "'";
    }
}

TEST(LibraryItems, AKeptSearchFollowsAnItemsNewTexts) {
    ItemSearch search;
    PocketItem renamed = item("Rapor taslağı", PocketItem::Kind::Text);
    EXPECT_TRUE(search.matches(renamed, QStringLiteral("RAPOR")));
    EXPECT_FALSE(search.matches(renamed, QStringLiteral("bütçe")));
    renamed.displayName = QStringLiteral("Bütçe");
    EXPECT_TRUE(search.matches(renamed, QStringLiteral("BÜTÇE")));
    renamed.value = QStringLiteral("İstanbul");
    EXPECT_TRUE(search.matches(renamed, QStringLiteral("istanbul")));
    EXPECT_FALSE(search.matches(renamed, QStringLiteral("rapor")));
}

TEST(LibraryNotes, HideMeetingsAndEveryNoteUnderAKindFilter) {
    const QList<server::MokuNote> notes = {
        {QStringLiteral("1"), QStringLiteral("Alışveriş"), QStringLiteral("süt"), QStringLiteral("work")},
        {QStringLiteral("2"), QStringLiteral("Toplantı"), QStringLiteral("özet"), QStringLiteral("work"),
         QStringLiteral("meeting")},
        {QStringLiteral("3"), QStringLiteral("Eski"), QStringLiteral("x"), QStringLiteral("gone")},
    };
    const auto ids = [&](const LibraryQuery& query) {
        QStringList list;
        for (const auto& note : libraryNotes(notes, kDrawers, query)) list << note.id;
        return list;
    };
    EXPECT_EQ(ids({kAllID, kAllID, {}}), (QStringList{"1", "3"}));
    EXPECT_EQ(ids({QStringLiteral("work"), kAllID, {}}), (QStringList{"1"}));
    // A note of a drawer that is gone counts as the inbox's.
    EXPECT_EQ(ids({kInboxDrawerID, kAllID, {}}), (QStringList{"3"}));
    EXPECT_EQ(ids({kAllID, QStringLiteral("file"), {}}), QStringList());
    EXPECT_EQ(ids({kAllID, kAllID, QStringLiteral("SÜT")}), (QStringList{"1"}));
}

TEST(LibraryRowDetail, ShowsOnlyAWholeLeadingHomeAsTilde) {
    struct Case {
        PocketItem item;
        QString home;
        QString expected;
    };
    const QList<Case> cases = {
        {item("/home/al/notes.txt"), "/home/al", "~"},
        {item("/home/al/docs/plan.pdf"), "/home/al", "~/docs"},
        // Another user whose name starts the same is not the home.
        {item("/home/alice/plan.pdf"), "/home/al", "/home/alice"},
        {item("/srv/home/al/x.txt"), "/home/al", "/srv/home/al"},
        {item("/plan.pdf"), "/home/al", "/"},
        {item("/home/al/docs/"), "/home/al/", "~"},
        {item("https://example.com/home/al", PocketItem::Kind::Url), "/home/al", "https://example.com/home/al"},
        {item("/home/al is here", PocketItem::Kind::Text), "/home/al", "/home/al is here"},
        // Without direction marks, as the title.
        {item("/home/al/\u202Efdp/plan.pdf"), "/home/al", "~/fdp"},
        {item("not\u2067 sıra", PocketItem::Kind::Text), "/home/al", "not sıra"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(libraryRowDetail(test.item, test.home), test.expected) << test.item.value.toStdString();
}

TEST(LibraryTables, CountsHeaderMoveTargetsAndEditorTitles) {
    const QList<PocketItem> items = {item("/a", PocketItem::Kind::File, QStringLiteral("work")), item("/b"),
                                     item("/c", PocketItem::Kind::File, QStringLiteral("gone"))};
    EXPECT_EQ(drawerCount(items, QStringLiteral("work")), 1);
    EXPECT_EQ(drawerCount(items, kInboxDrawerID), 1);

    EXPECT_EQ(headerTitle(kDrawers, QStringLiteral("work")), QStringLiteral("İş"));
    EXPECT_EQ(headerTitle(kDrawers, kAllID), QStringLiteral("Tüm öğeler"));
    EXPECT_EQ(headerTitle(kDrawers, QStringLiteral("gone")), QStringLiteral("Tüm öğeler"));

    const auto targetIDs = [](const PocketItem& moved, const QList<PocketDrawer>& drawers) {
        QStringList ids;
        for (const PocketDrawer& drawer : moveTargets(moved, drawers)) ids << drawer.id;
        return ids;
    };
    EXPECT_EQ(targetIDs(items[0], kDrawers), QStringList{kInboxDrawerID});
    EXPECT_EQ(targetIDs(items[1], kDrawers), QStringList{"work"});
    // A stored id that names no drawer lists every drawer.
    EXPECT_EQ(targetIDs(items[2], kDrawers), (QStringList{kInboxDrawerID, "work"}));
    EXPECT_EQ(targetIDs(items[1], {PocketDrawer::inbox()}), QStringList());

    EXPECT_EQ(nameEditorTitle(true, true), QStringLiteral("Zibo’daki adı"));
    EXPECT_EQ(nameEditorTitle(false, true), QStringLiteral("Çekmeceyi yeniden adlandır"));
    EXPECT_EQ(nameEditorTitle(false, false), QStringLiteral("Yeni çekmece"));
}

TEST(SavedItems, IgnoreCaseAndDiacriticsAndKeepABlankQueryUntrimmed) {
    const QList<PocketItem> ordered = {item("Çekmece planı", PocketItem::Kind::Text),
                                       item("https://example.com/a", PocketItem::Kind::Url), item("/x/rapor.pdf")};
    EXPECT_EQ(values(savedItems(ordered, QStringLiteral("cekmece"))), QStringList{"Çekmece planı"});
    EXPECT_EQ(values(savedItems(ordered, QStringLiteral("RAPOR"))), QStringList{"/x/rapor.pdf"});
    // The title and the value are joined by one blank, which a one-blank query always finds.
    EXPECT_EQ(savedItems(ordered, QStringLiteral(" ")).size(), 3);
    EXPECT_EQ(savedItems(ordered, QString()).size(), 3);
    EXPECT_TRUE(savedItems(ordered, QStringLiteral("yok")).isEmpty());
}

TEST(EdgeRowDetail, NamesUnlinkedFilesAndPinnedItems) {
    EXPECT_EQ(edgeRowDetail(item("/x/a.pdf"), true), QStringLiteral("Dosya"));
    EXPECT_EQ(edgeRowDetail(item("/x/a.pdf", PocketItem::Kind::File, std::nullopt, true), true),
              QStringLiteral("Sabit · Dosya"));
    EXPECT_EQ(edgeRowDetail(item("/x/a.pdf", PocketItem::Kind::File, std::nullopt, true), false),
              QStringLiteral("Sabit · Bu bilgisayarda bağlı değil"));
    EXPECT_EQ(edgeRowDetail(item("https://a.b", PocketItem::Kind::Url), false), QStringLiteral("Bağlantı"));
    EXPECT_EQ(edgeRowDetail(item("/usr/share/applications/x.desktop"), true), QStringLiteral("Uygulama"));
    EXPECT_EQ(entryDetail(QStringLiteral("rapor.pdf"), false), QStringLiteral("PDF"));
    EXPECT_EQ(entryDetail(QStringLiteral("README"), false), QString());
    EXPECT_EQ(entryDetail(QStringLiteral("fotoğraflar.d"), true), QStringLiteral("Klasör"));
}

TEST(PocketSidebarGroupMake, OneGroupPerNamedDrawerAndTheNoDrawerGroupLast) {
    const QList<PocketDrawer> drawers = {PocketDrawer::inbox(),
                                         {QStringLiteral("work"), QStringLiteral("İş")},
                                         {QStringLiteral("home"), QStringLiteral("Ev")}};
    const QList<PocketItem> items = {
        item("/a", PocketItem::Kind::File, QStringLiteral("work")),
        item("/b"),
        item("/c", PocketItem::Kind::File, kInboxDrawerID),
        item("/d", PocketItem::Kind::File, QStringLiteral("gone"), true),
        item("/e", PocketItem::Kind::File, QStringLiteral("work"), true),
    };
    const QList<server::MokuNote> notes = {
        {QStringLiteral("n1"), QStringLiteral("Not"), {}, QStringLiteral("home")},
        {QStringLiteral("n2"), QStringLiteral("Toplantı"), {}, QStringLiteral("home"), QStringLiteral("meeting")},
        {QStringLiteral("n3"), QStringLiteral("Eski"), {}, QStringLiteral("gone")},
    };
    const QList<PocketSidebarGroup> groups = PocketSidebarGroup::make(drawers, items, notes);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].id, QStringLiteral("work"));
    EXPECT_EQ(groups[0].name, QStringLiteral("İş"));
    // Stored order within a group: a pinned item is not raised.
    EXPECT_EQ(values(groups[0].items), (QStringList{"/a", "/e"}));
    EXPECT_EQ(groups[1].id, QStringLiteral("home"));
    EXPECT_TRUE(groups[1].items.isEmpty());
    ASSERT_EQ(groups[1].notes.size(), 1);
    EXPECT_EQ(groups[1].count(), 1);
    EXPECT_EQ(groups[2].id, kInboxDrawerID);
    EXPECT_EQ(groups[2].name, QStringLiteral("Klasörsüz"));
    EXPECT_EQ(values(groups[2].items), (QStringList{"/b", "/c", "/d"}));
    ASSERT_EQ(groups[2].notes.size(), 1);
    EXPECT_EQ(groups[2].notes[0].id, QStringLiteral("n3"));

    const QList<PocketSidebarGroup> bare = PocketSidebarGroup::make({PocketDrawer::inbox()}, {}, {notes[1]});
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(bare[0].count(), 0);
}

}  // namespace
}  // namespace tavlo::pocket::views

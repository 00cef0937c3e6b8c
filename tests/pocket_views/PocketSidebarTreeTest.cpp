#include <gtest/gtest.h>

#include <QAccessible>
#include <QMenu>

#include "LibraryFixture.h"
#include "pocket/views/PocketSidebarTree.h"

namespace tavlo::pocket::views {
namespace {

class SidebarTreeTest : public LibraryFixture {
protected:
    QList<PocketItem> activated;
    QStringList opened;

    std::unique_ptr<PocketSidebarTree> open() {
        auto tree = std::make_unique<PocketSidebarTree>(
            *store, actions,
            PocketSidebarTree::Host{[this](const PocketItem& item) { activated << item; },
                                    [this](const QString& id) { opened << id; }});
        tree->resize(240, 400);
        tree->show();
        return tree;
    }
    // Each row as "kind:text".
    static QStringList shown(PocketSidebarTree& tree) {
        QStringList list;
        for (const Row& row : tree.list()->rowModel()->rows()) {
            switch (row.kind) {
                case RowKind::group:
                    list << QStringLiteral("group:%1 %2").arg(row.text).arg(row.count);
                    break;
                case RowKind::item:
                    list << "item:" + row.item.title();
                    break;
                case RowKind::note:
                    list << "note:" + row.note.title;
                    break;
                default:
                    list << "caption:" + row.text;
            }
        }
        return list;
    }
};

TEST_F(SidebarTreeTest, AnEmptyStoreShowsOnlyTheHintAndLooseItemsNeedNoHeader) {
    auto tree = open();
    tree->setNotes({{QStringLiteral("m"), QStringLiteral("Toplantı"), {}, kInboxDrawerID, QStringLiteral("meeting")}});
    EXPECT_EQ(shown(*tree), QStringList{"caption:Dosya, bağlantı veya metin bırak."});
    store->add(QStringLiteral("bir metin"), kInboxDrawerID);
    EXPECT_EQ(shown(*tree), QStringList{"item:bir metin"});
}

TEST_F(SidebarTreeTest, GroupsOpenOnClickAndOnADropEvenWhenTheStoreRefusesIt) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->add(QStringLiteral("gelen"), kInboxDrawerID);
    auto tree = open();
    tree->setNotes({{QStringLiteral("n"), QStringLiteral("Plan"), {}, work}});
    EXPECT_EQ(shown(*tree), (QStringList{"group:İş 1", "caption:Klasörsüz", "item:gelen"}));

    // A drop the store makes nothing of (a blank text) still opens the collapsed group.
    RowListView& list = *tree->list();
    const qsizetype before = store->items().size();
    QMimeData blank;
    blank.setText(QStringLiteral(" "));
    dragAndDrop(*list.viewport(), centreOf(list, 0), blank);
    EXPECT_TRUE(tree->expanded().contains(work));
    clock.runNextTurns();
    EXPECT_EQ(store->items().size(), before);
    EXPECT_EQ(shown(*tree), (QStringList{"group:İş 1", "note:Plan", "caption:Klasörsüz", "item:gelen"}));

    // A note's click opens its group's folder, never the note's own id.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 1));
    EXPECT_EQ(opened, QStringList{work});
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 3));
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().value, QStringLiteral("gelen"));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, 0));
    EXPECT_FALSE(tree->expanded().contains(work));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Name), QStringLiteral("İş, 1 öğe"));
}

TEST_F(SidebarTreeTest, AnEmptyOpenedDrawerSaysSoAndMenusMoveAndOpen) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    auto tree = open();
    tree->setExpanded(work, true);
    EXPECT_EQ(shown(*tree), (QStringList{"group:İş 0", "caption:Klasör boş"}));

    store->add(QStringLiteral("gelen"), kInboxDrawerID);
    QMenu groupMenu;
    tree->fillMenu(0, groupMenu);
    ASSERT_EQ(groupMenu.actions().size(), 1);
    groupMenu.actions().first()->trigger();
    EXPECT_EQ(opened, QStringList{work});

    QMenu itemMenu;
    tree->fillMenu(3, itemMenu);
    QStringList texts;
    for (QAction* entry : itemMenu.actions()) texts << entry->text();
    EXPECT_EQ(texts, (QStringList{"Kopyala", "Taşı", "Çekmecemden kaldır"}));
    QMenu* targets = itemMenu.actions()[1]->menu();
    ASSERT_EQ(targets->actions().size(), 2);
    EXPECT_EQ(targets->actions()[0]->text(), QStringLiteral("Klasörsüz"));
    EXPECT_EQ(targets->actions()[1]->text(), QStringLiteral("İş"));
    targets->actions()[1]->trigger();
    EXPECT_EQ(shown(*tree), (QStringList{"group:İş 1", "item:gelen"}));
    render(*tree, 1, QStringLiteral("pocket-sidebar-tree"));
    render(*tree, 2, QStringLiteral("pocket-sidebar-tree"));
}

}  // namespace
}  // namespace tavlo::pocket::views

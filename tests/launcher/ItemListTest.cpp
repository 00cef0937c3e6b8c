#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "LauncherFixture.h"
#include "launcher/MenuSearch.h"
#include "launcher/views/GridTile.h"
#include "launcher/views/ItemList.h"
#include "launcher/views/PanelRow.h"
#include "launcher/views/SearchField.h"
#include "support/Screenshots.h"

namespace tavlo::launcher::views {
namespace {

Item separator() {
    return Item(QStringLiteral("—"), item_types::kSeparator);
}

class ItemListTest : public ::testing::Test {
protected:
    ItemListTest() {
        notes =
            launcher.addApplication(QStringLiteral("org.example.Notes"), QStringLiteral("Notlar"), QColor("#f5b700"));
        mail = launcher.addApplication(QStringLiteral("org.example.Mail"), QStringLiteral("Posta"), QColor("#3b82f6"));
        music =
            launcher.addApplication(QStringLiteral("org.example.Music"), QStringLiteral("Müzik"), QColor("#ef4444"));
        launcher.addApplication(QStringLiteral("org.example.Calendar"), QStringLiteral("Takvim"), QColor("#10b981"));
        launcher.startCatalog();
        store = launcher.makeStore();
    }

    ItemList& show(ItemList::Options options = {}) {
        list.reset();
        QCoreApplication::processEvents();
        list = std::make_unique<ItemList>(
            *store, *launcher.catalog, *launcher.preferences, launcher.clock,
            [this](const Item& item) { opened.append(item.name); }, options);
        list->resize(360, 420);
        list->show();
        // The offscreen platform activates a new window only when told to.
        QApplication::setActiveWindow(list.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        return *list;
    }

    // Types and lets the list show the search, as it does on the next turn.
    void type(const QString& text) {
        QTest::keyClicks(list->searchField()->lineEdit(), text);
        launcher.clock.runNextTurns();
    }
    void clearSearch() {
        list->searchField()->setText(QString());
        launcher.clock.runNextTurns();
    }
    void press(Qt::Key key) { QTest::keyClick(list->searchField()->lineEdit(), key); }
    QString selectedName() const {
        for (const Item& item : list->openable()) {
            if (list->selectedID() == item.id) return item.name;
        }
        return {};
    }
    QString emptyTitle() const {
        auto* title = list->findChild<QLabel*>(QStringLiteral("emptyTitle"));
        return title && title->isVisibleTo(list.get()) ? title->text() : QString();
    }

    test::LauncherFixture launcher;
    QString notes, mail, music;
    std::unique_ptr<Store> store;
    std::unique_ptr<ItemList> list;
    QStringList opened;
};

TEST_F(ItemListTest, OnlySeparatorsShowTheEmptyStateWithTheirDividersBelow) {
    store->setItems({separator(), separator()});
    show();
    EXPECT_EQ(emptyTitle(), QStringLiteral("Henüz öğe yok"));
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("emptyHint"))->text(),
              QStringLiteral("Bir uygulama ara ve + ile menüne ekle."));
    int dividers = 0;
    for (QFrame* frame : list->findChildren<QFrame*>()) {
        if (frame->frameShape() != QFrame::HLine || !frame->isVisibleTo(list.get())) continue;
        ++dividers;
        EXPECT_EQ(frame->height(), 7);  // the line and three points of space above and below
    }
    EXPECT_EQ(dividers, 2);
}

TEST_F(ItemListTest, ANoMatchQueryShowsItsEmptyStateAndKeysDoNothing) {
    store->setItems({Item(QStringLiteral("Notlar"), item_types::kApp, notes)});
    show();
    type(QStringLiteral("zzz"));
    EXPECT_EQ(emptyTitle(), QStringLiteral("Sonuç bulunamadı"));
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_FALSE(list->selectedID());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ItemListTest, ArrowsStepThroughOpenableEntriesWithoutWrappingAndReturnOpensOnce) {
    store->setItems({Item(QStringLiteral("Bir"), item_types::kUrl, QStringLiteral("https://example.com/1")),
                     separator(),
                     Item(QStringLiteral("İki"), item_types::kUrl, QStringLiteral("https://example.com/2")),
                     Item(QStringLiteral("Üç"), item_types::kUrl, QStringLiteral("https://example.com/3"))});
    show();
    press(Qt::Key_Down);
    EXPECT_EQ(selectedName(), QStringLiteral("Bir"));
    press(Qt::Key_Down);  // the separator is skipped
    EXPECT_EQ(selectedName(), QStringLiteral("İki"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);  // stays on the last
    EXPECT_EQ(selectedName(), QStringLiteral("Üç"));
    EXPECT_TRUE(list->entryView(*list->selectedID())->highlighted());
    press(Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{"Üç"});

    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Up);  // stays on the first
    EXPECT_EQ(selectedName(), QStringLiteral("Bir"));

    // Typing clears the selection, so Return opens the first match and selects it.
    type(QStringLiteral("i"));
    EXPECT_FALSE(list->selectedID());
    opened.clear();
    press(Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(selectedName(), opened.first());

    // With no selection Up selects the last entry.
    clearSearch();
    press(Qt::Key_Up);
    EXPECT_EQ(selectedName(), QStringLiteral("Üç"));

    // Return on a selection that is no longer listed opens nothing.
    opened.clear();
    QList<Item> items = store->items();
    items.removeLast();
    store->setItems(items);
    press(Qt::Key_Return);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ItemListTest, AClickSelectsAndOpensTheEntry) {
    store->setItems({Item(QStringLiteral("Bir"), item_types::kUrl, QStringLiteral("https://example.com/1")),
                     Item(QStringLiteral("İki"), item_types::kUrl, QStringLiteral("https://example.com/2"))});
    show();
    const QUuid second = store->items().at(1).id;
    QTest::mouseClick(list->entryView(second), Qt::LeftButton, {}, QPoint(200, 8));
    EXPECT_EQ(opened, QStringList{"İki"});
    EXPECT_EQ(list->selectedID(), second);
}

TEST_F(ItemListTest, SearchShowsSavedMarksAndPinsAnInstalledApplication) {
    store->setItems({Item(QStringLiteral("Notlar"), item_types::kApp, notes)});
    show();
    type(QStringLiteral("t"));  // the saved Notlar, then the installed Posta and Takvim
    const QList<Item> before = list->visibleItems();
    ASSERT_EQ(before.size(), 3);
    EXPECT_EQ(before.at(0).name, QStringLiteral("Notlar"));
    EXPECT_EQ(before.at(1).name, QStringLiteral("Posta"));
    EXPECT_EQ(before.at(2).name, QStringLiteral("Takvim"));
    auto* mark = list->findChild<QLabel*>(QStringLiteral("savedMark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->toolTip(), QStringLiteral("Menüye kayıtlı"));
    EXPECT_EQ(mark->accessibleName(), QStringLiteral("Notlar, menüye kayıtlı"));
    auto* pin = list->findChild<QToolButton*>(QStringLiteral("pinButton"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->accessibleName(), QStringLiteral("Posta, menüye ekle"));
    EXPECT_EQ(pin->toolTip(), QStringLiteral("Menüye ekle"));

    QTest::mouseClick(pin, Qt::LeftButton);
    ASSERT_EQ(store->items().size(), 2);
    const QList<Item> after = list->visibleItems();
    ASSERT_EQ(after.size(), 3);  // listed once, at the end of the saved entries
    EXPECT_EQ(after.at(1).name, QStringLiteral("Posta"));
    EXPECT_EQ(after.at(2).name, QStringLiteral("Takvim"));
    EXPECT_TRUE(store->isSaved(after.at(1)));
    EXPECT_EQ(list->searchField()->text(), QStringLiteral("t"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int marks = 0;
    for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("savedMark")))
        marks += label->isVisibleTo(list.get());
    EXPECT_EQ(marks, 2);
}

// The view keeps a search index between keystrokes; a change of the saved
// entries or of the catalogue after it was built shows up all the same.
TEST_F(ItemListTest, ASearchInProgressFollowsChangesOfTheSavedEntriesAndTheCatalogue) {
    store->setItems({Item(QStringLiteral("Notlar"), item_types::kApp, notes)});
    show();
    const auto names = [this] {
        QStringList found;
        for (const Item& item : list->visibleItems()) found << item.name;
        return found;
    };
    const auto freshSearch = [this] {
        return MenuSearch::results(list->searchField()->text(), store->items(), launcher.catalog->items(),
                                   [this](const QString& value) { return store->resolvedAppURL(value); });
    };
    type(QStringLiteral("po"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Posta")});

    store->setItems({Item(QStringLiteral("Notlar"), item_types::kApp, notes),
                     Item(QStringLiteral("Postane"), item_types::kUrl, QStringLiteral("https://postane.example"))});
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Postane"), QStringLiteral("Posta")}));
    EXPECT_EQ(list->visibleItems(), freshSearch());

    launcher.addApplication(QStringLiteral("org.example.Poster"), QStringLiteral("Poster"));
    QSignalSpy published(launcher.catalog.get(), &ApplicationCatalog::itemsChanged);
    launcher.clock.advance(std::chrono::hours(1));
    launcher.catalog->refresh();
    ASSERT_TRUE(published.count() > 0 || published.wait(5000));
    EXPECT_TRUE(names().contains(QStringLiteral("Poster")));
    EXPECT_EQ(list->visibleItems(), freshSearch());
    // The drawn rows follow too.
    for (const Item& item : list->visibleItems())
        EXPECT_NE(list->entryView(item.id), nullptr) << item.name.toStdString();
}

TEST_F(ItemListTest, GridGivesWayToTheListWhileSearchingButNotForBlanks) {
    store->setItems({Item(QStringLiteral("Notlar"), item_types::kApp, notes),
                     Item(QStringLiteral("Posta"), item_types::kApp, mail)});
    show({.gridEnabled = true});
    EXPECT_FALSE(list->gridShown());
    EXPECT_EQ(list->layoutToggle()->accessibleName(), QStringLiteral("Izgara görünümü"));
    EXPECT_EQ(list->layoutToggle()->toolTip(), QStringLiteral("Izgara görünümü (4 sütun)"));
    QTest::mouseClick(list->layoutToggle(), Qt::LeftButton);
    EXPECT_EQ(launcher.preferences->boolean(ItemList::gridPreferenceKey), true);
    EXPECT_TRUE(list->gridShown());
    EXPECT_EQ(list->layoutToggle()->toolTip(), QStringLiteral("Liste görünümü"));
    EXPECT_NE(dynamic_cast<GridTile*>(list->entryView(store->items().at(0).id)), nullptr);

    type(QStringLiteral(" "));  // blanks only are no search
    EXPECT_TRUE(list->gridShown());
    EXPECT_TRUE(list->layoutToggle()->isVisible());
    EXPECT_EQ(list->findChild<QToolButton*>(QStringLiteral("pinButton")), nullptr);

    type(QStringLiteral("n"));
    EXPECT_FALSE(list->gridShown());
    EXPECT_FALSE(list->layoutToggle()->isVisible());
    EXPECT_NE(dynamic_cast<PanelRow*>(list->entryView(store->items().at(0).id)), nullptr);
}

TEST_F(ItemListTest, DrawerLayoutHidesItsTrailingContentWhileSearchingUnlessItIsADropTarget) {
    store->setItems({Item(QStringLiteral("Notlar"), item_types::kApp, notes)});
    auto* trailing = new QLabel(QStringLiteral("drop"));
    show({.drawerLayout = true, .trailingContent = trailing});
    EXPECT_EQ(list->columnCount(), 3);
    // Header and entries keep to the top of the scroll area, 10 points apart.
    auto* header = list->findChild<QLabel*>(QStringLiteral("drawerHeader"));
    ASSERT_NE(header, nullptr);
    const QWidget* scrolled = header->parentWidget();
    EXPECT_EQ(header->y(), 4);
    EXPECT_EQ(list->entryView(store->items().at(0).id)->mapTo(scrolled, QPoint()).y(),
              header->geometry().bottom() + 1 + 10);
    EXPECT_TRUE(trailing->isVisible());
    type(QStringLiteral("n"));
    EXPECT_FALSE(trailing->isVisible());
    clearSearch();
    EXPECT_TRUE(trailing->isVisible());

    auto* target = new QLabel(QStringLiteral("drop"));
    show({.drawerLayout = true, .showDropTarget = true, .trailingContent = target});
    type(QStringLiteral("n"));
    EXPECT_TRUE(target->isVisible());
}

// A burst of keystrokes rebuilds nothing until the next turn, which shows the
// last text once; a key pressed before that selects among the new results.
TEST_F(ItemListTest, KeystrokesAreShownTogetherOnTheNextTurn) {
    show();
    const QWidget* before = list->findChild<QWidget*>(QStringLiteral("entryList"));
    QTest::keyClicks(list->searchField()->lineEdit(), QStringLiteral("pos"));
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("entryList")), before) << "no rebuild per keystroke";
    press(Qt::Key_Down);
    EXPECT_EQ(selectedName(), QStringLiteral("Posta"));
    launcher.clock.runNextTurns();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QWidget*> lists = list->findChildren<QWidget*>(QStringLiteral("entryList"));
    ASSERT_EQ(lists.size(), 1) << "one rebuild for the three keys";
    EXPECT_NE(lists.first(), before);
    ASSERT_NE(list->entryView(*list->selectedID()), nullptr);
    EXPECT_TRUE(list->entryView(*list->selectedID())->highlighted()) << "the rebuild keeps the key's selection";
}

TEST_F(ItemListTest, ClearButtonEmptiesTheFieldAndKeepsTheFocus) {
    show();
    type(QStringLiteral(" "));
    QToolButton* clear = list->searchField()->clearButton();
    EXPECT_TRUE(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(list->searchField()->text().isEmpty());
    EXPECT_TRUE(list->searchField()->lineEdit()->hasFocus());
    EXPECT_FALSE(clear->isVisible());
}

TEST_F(ItemListTest, ScreenshotsOfTheListAndTheGrid) {
    const QString music2 = music;
    store->setItems({Item(QStringLiteral("Notlar"), item_types::kApp, notes),
                     Item(QStringLiteral("Posta"), item_types::kApp, mail), separator(),
                     Item(QStringLiteral("Müzik çalar ve uzun adlı bir uygulama"), item_types::kApp, music2),
                     Item(QStringLiteral("Belgeler"), item_types::kFile, launcher.folder.path())});
    show({.gridEnabled = true});
    press(Qt::Key_Down);
    EXPECT_TRUE(tavlo::test::saveScreenshot(*list, QStringLiteral("launcher-list")));
    // The list: every item in rows, one of them selected.
    EXPECT_FALSE(list->gridShown());
    EXPECT_EQ(list->visibleItems().size(), 5);
    EXPECT_FALSE(selectedName().isEmpty());

    type(QStringLiteral("t"));
    EXPECT_TRUE(tavlo::test::saveScreenshot(*list, QStringLiteral("launcher-search")));
    // The search: only matching items, no separator.
    EXPECT_TRUE(list->isSearching());
    EXPECT_FALSE(list->visibleItems().isEmpty());
    EXPECT_LT(list->visibleItems().size(), 5);
    for (const Item& item : list->visibleItems()) EXPECT_NE(item.type, item_types::kSeparator);

    clearSearch();
    launcher.preferences->set(ItemList::gridPreferenceKey, true);
    press(Qt::Key_Down);
    EXPECT_TRUE(tavlo::test::saveScreenshot(*list, QStringLiteral("launcher-grid")));
    // The grid: tiles, and the long title cut in the middle with an ellipsis.
    EXPECT_TRUE(list->gridShown());
    const QString longTitle = QStringLiteral("Müzik çalar ve uzun adlı bir uygulama");
    GridTile* longTile = nullptr;
    for (GridTile* tile : list->findChildren<GridTile*>()) {
        if (tile->toolTip() == longTitle && tile->isVisibleTo(list.get())) longTile = tile;
    }
    ASSERT_NE(longTile, nullptr);
    const QStringList lines = longTile->titleLines(longTile->width());
    ASSERT_FALSE(lines.isEmpty());
    // Cut in the middle: the shown text is the title's start, an ellipsis and the title's end.
    const QString shown = lines.last();
    const qsizetype ellipsis = shown.indexOf(QChar(0x2026));
    ASSERT_GT(ellipsis, 0) << shown.toStdString();
    ASSERT_LT(ellipsis, shown.size() - 1) << shown.toStdString();
    EXPECT_TRUE(longTitle.endsWith(shown.mid(ellipsis + 1))) << shown.toStdString();
    EXPECT_TRUE((lines.join(' ') + ' ').startsWith(longTitle.left(3))) << shown.toStdString();

    show({.gridEnabled = true, .drawerLayout = true, .trailingContent = new QLabel(QStringLiteral("Bırakma alanı"))});
    EXPECT_TRUE(tavlo::test::saveScreenshot(*list, QStringLiteral("launcher-drawer")));
    // The drawer layout: the trailing content shows beside the items.
    bool trailingShown = false;
    for (QLabel* label : list->findChildren<QLabel*>()) {
        trailingShown |= label->text() == QStringLiteral("Bırakma alanı") && label->isVisibleTo(list.get());
    }
    EXPECT_TRUE(trailingShown);

    type(QStringLiteral("zzz"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tavlo::test::saveScreenshot(*list, QStringLiteral("launcher-no-results")));
    EXPECT_TRUE(list->visibleItems().isEmpty());
    EXPECT_EQ(emptyTitle(), QStringLiteral("Sonuç bulunamadı"));
}

}  // namespace
}  // namespace tavlo::launcher::views

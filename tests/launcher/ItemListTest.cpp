#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "LauncherFixture.h"
#include "launcher/MenuSearch.h"
#include "launcher/views/EntryDelegate.h"
#include "launcher/views/EntryListModel.h"
#include "launcher/views/EntryView.h"
#include "launcher/views/ItemList.h"
#include "launcher/views/SearchField.h"
#include "support/Screenshots.h"
#include "ui/Typography.h"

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
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get(), 20'000));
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
    QModelIndex shownIndex(const QUuid& id) const { return list->entries()->indexOf(id); }
    bool highlighted(const QUuid& id) const { return shownIndex(id).data(EntryListModel::HighlightedRole).toBool(); }
    void click(const QModelIndex& index, QPoint offset = QPoint()) {
        const QRect entry = list->entryView()->entryRect(index);
        QTest::mouseClick(list->entryView()->viewport(), Qt::LeftButton, {},
                          offset.isNull() ? entry.center() : entry.topLeft() + offset);
    }
    QImage drawn(qreal scale) const {
        QImage image(list->size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(list->palette().color(QPalette::Window));
        list->render(&image);
        return image;
    }
    QList<EntryListModel::Trailing> trailings() const {
        QList<EntryListModel::Trailing> found;
        const EntryListModel& model = *list->entries();
        for (int row = 0; row < model.rowCount(); ++row) found << model.trailing(model.index(row));
        return found;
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
    const QWidget* emptyState = list->findChild<QWidget*>(QStringLiteral("emptyState"));
    EntryView& view = *list->entryView();
    ASSERT_EQ(view.model()->rowCount(), 2);
    EXPECT_GE(view.mapTo(list.get(), QPoint()).y(), emptyState->mapTo(list.get(), QPoint()).y() + emptyState->height());
    // Each divider: a one-point line with three points of space above and below, then the rows' gap.
    const QImage image = view.viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row) {
        const QRect cell = view.visualRect(view.model()->index(row, 0));
        EXPECT_EQ(cell.height(), 7 + EntryDelegate::kRowGap);
        const int x = cell.center().x();
        EXPECT_EQ(image.pixelColor(x, cell.top() + 2), image.pixelColor(x, cell.top() + 4));
        EXPECT_NE(image.pixelColor(x, cell.top() + 3), image.pixelColor(x, cell.top() + 2));
    }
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
    EXPECT_TRUE(highlighted(*list->selectedID()));
    EXPECT_FALSE(highlighted(store->items().at(0).id));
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
    click(shownIndex(second), QPoint(200, 8));  // right of the title counts too
    EXPECT_EQ(opened, QStringList{"İki"});
    EXPECT_EQ(list->selectedID(), second);
    EXPECT_TRUE(highlighted(second));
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
    using Trailing = EntryListModel::Trailing;
    EXPECT_EQ(trailings(), (QList<Trailing>{Trailing::savedMark, Trailing::pinButton, Trailing::pinButton}));
    const QModelIndex mark = list->entries()->index(0);
    EXPECT_EQ(mark.data(EntryListModel::TrailingHelpRole).toString(), QStringLiteral("Menüye kayıtlı"));
    EXPECT_EQ(mark.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Notlar, menüye kayıtlı"));
    const QModelIndex pin = list->entries()->index(1);
    EXPECT_EQ(pin.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Posta, menüye ekle"));
    EXPECT_EQ(pin.data(EntryListModel::TrailingHelpRole).toString(), QStringLiteral("Menüye ekle"));

    // A click on the saved mark does nothing; one on the pin button pins and opens nothing.
    EntryView& view = *list->entryView();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, EntryDelegate::trailingRect(view.visualRect(mark)).center());
    EXPECT_EQ(store->items().size(), 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, EntryDelegate::trailingRect(view.visualRect(pin)).center());
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(store->items().size(), 2);
    const QList<Item> after = list->visibleItems();
    ASSERT_EQ(after.size(), 3);  // listed once, at the end of the saved entries
    EXPECT_EQ(after.at(1).name, QStringLiteral("Posta"));
    EXPECT_EQ(after.at(2).name, QStringLiteral("Takvim"));
    EXPECT_TRUE(store->isSaved(after.at(1)));
    EXPECT_EQ(list->searchField()->text(), QStringLiteral("t"));
    EXPECT_EQ(trailings(), (QList<Trailing>{Trailing::savedMark, Trailing::savedMark, Trailing::pinButton}));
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
    // The painted rows follow too.
    for (const Item& item : list->visibleItems()) EXPECT_TRUE(shownIndex(item.id).isValid()) << item.name.toStdString();
}

TEST_F(ItemListTest, GridGivesWayToTheListWhileSearchingButNotForBlanks) {
    store->setItems({Item(QStringLiteral("Notlar"), item_types::kApp, notes),
                     Item(QStringLiteral("Posta"), item_types::kApp, mail)});
    show({.gridEnabled = true});
    EXPECT_FALSE(list->gridShown());
    EXPECT_EQ(list->layoutToggle()->accessibleName(), QStringLiteral("Izgara görünümü"));
    EXPECT_EQ(list->layoutToggle()->toolTip(), QStringLiteral("Izgara görünümü (4 sütun)"));
    QTest::mouseClick(list->layoutToggle(), Qt::LeftButton);
    EXPECT_EQ(launcher.preferences->boolean(ItemList::gridPreference.name), true);
    EXPECT_TRUE(list->gridShown());
    EXPECT_EQ(list->layoutToggle()->toolTip(), QStringLiteral("Liste görünümü"));
    EXPECT_TRUE(list->entryView()->entryDelegate().showsTiles());
    EXPECT_EQ(list->entryView()->entryDelegate().columns(), 4);

    type(QStringLiteral(" "));  // blanks only are no search
    EXPECT_TRUE(list->gridShown());
    EXPECT_TRUE(list->layoutToggle()->isVisible());
    EXPECT_FALSE(trailings().contains(EntryListModel::Trailing::pinButton));

    type(QStringLiteral("n"));
    EXPECT_FALSE(list->gridShown());
    EXPECT_FALSE(list->layoutToggle()->isVisible());
    EXPECT_FALSE(list->entryView()->entryDelegate().showsTiles());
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
    const EntryView& view = *list->entryView();
    EXPECT_EQ(view.viewport()->mapTo(scrolled, view.visualRect(shownIndex(store->items().at(0).id)).topLeft()).y(),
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

// A burst of keystrokes changes no entry until the next turn, which shows the
// last text once; a key pressed before that selects among the new results.
TEST_F(ItemListTest, KeystrokesAreShownTogetherOnTheNextTurn) {
    show();
    QSignalSpy resets(list->entries(), &EntryListModel::modelReset);
    QTest::keyClicks(list->searchField()->lineEdit(), QStringLiteral("pos"));
    EXPECT_EQ(resets.count(), 0) << "no new entries per keystroke";
    press(Qt::Key_Down);
    EXPECT_EQ(selectedName(), QStringLiteral("Posta"));
    launcher.clock.runNextTurns();
    EXPECT_EQ(resets.count(), 1) << "one new list for the three keys";
    ASSERT_TRUE(shownIndex(*list->selectedID()).isValid());
    EXPECT_TRUE(highlighted(*list->selectedID())) << "the new entries keep the key's selection";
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
    // At both scales the first row's icon stands at the row's padding, in its own colour.
    for (const qreal scale : {1.0, 2.0}) {
        const QImage picture = drawn(scale);
        EXPECT_TRUE(picture.save(
            QDir(tavlo::test::screenshotFolder()).filePath(QStringLiteral("launcher-list@%1x.png").arg(scale))));
        const QPoint iconCentre = list->entryView()->mapTo(list.get(), QPoint(6 + 9, 4 + 1 + 9));
        EXPECT_EQ(picture.pixelColor(iconCentre * scale), QColor("#f5b700")) << scale;
    }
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
    launcher.preferences->set(ItemList::gridPreference.name, true);
    press(Qt::Key_Down);
    EXPECT_TRUE(tavlo::test::saveScreenshot(*list, QStringLiteral("launcher-grid")));
    // The grid: four tiles on one line, 6 points apart, across the whole width.
    EXPECT_TRUE(list->gridShown());
    const EntryView& view = *list->entryView();
    QList<QRect> tiles;
    for (int row = 0; row < list->entries()->rowCount(); ++row) tiles << view.entryRect(list->entries()->index(row));
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles.first().left(), 0);
    EXPECT_EQ(tiles.last().right(), view.viewport()->width() - 1);
    for (int column = 1; column < 4; ++column) {
        EXPECT_EQ(tiles.at(column).top(), tiles.first().top());
        EXPECT_EQ(tiles.at(column).left() - tiles.at(column - 1).right() - 1, 6);
    }
    // The row above stays as tall as before the search, whose clear button made it taller.
    EXPECT_EQ(view.mapTo(list.get(), QPoint()).y(), 28 + 2);
    // The long title is cut in the middle with an ellipsis.
    const QString longTitle = QStringLiteral("Müzik çalar ve uzun adlı bir uygulama");
    const QModelIndex longTile = shownIndex(store->items().at(3).id);
    ASSERT_EQ(longTile.data().toString(), longTitle);
    const QStringList lines = EntryDelegate::tileTitleLines(longTitle, ui::captionFont(list->entryView()->font()),
                                                            false, list->entryView()->entryRect(longTile).width());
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

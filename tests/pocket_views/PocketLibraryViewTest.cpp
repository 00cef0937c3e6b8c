#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "KitFixture.h"
#include "Legibility.h"
#include "LibraryFixture.h"
#include "pocket/views/LibraryRow.h"
#include "pocket/views/PocketDrawerNameEditor.h"
#include "pocket/views/PocketLibraryView.h"
#include "pocket/views/SidebarEntry.h"
#include "support/AccessibleEventLog.h"
#include "support/Elision.h"
#include "support/SkipsByDesign.h"
#include "ui/ColourRoles.h"
#include "ui/KeyboardHabits.h"
#include "ui/SchemePalette.h"

namespace tavlo::pocket::views {
namespace {

class LibraryViewTest : public LibraryFixture {
protected:
    std::unique_ptr<PocketLibraryView> open(const QString& folder = kAllID, bool naming = false) {
        auto view = std::make_unique<PocketLibraryView>(
            LibraryServices{*store, actions, notes, applications, workspace, environment.homeDir()}, folder, naming);
        view->resize(860, 560);
        view->show();
        return view;
    }
    template <typename T>
    static T* child(QWidget& view, const QString& name) {
        return view.findChild<T*>(name);
    }
    static QStringList titles(const QList<PocketItem>& items) {
        QStringList list;
        for (const PocketItem& item : items) list << item.title();
        return list;
    }
    static QAction* action(QMenu& menu, const QString& text) {
        for (QAction* candidate : menu.actions()) {
            if (candidate->text() == text) return candidate;
        }
        return nullptr;
    }
};

TEST_F(LibraryViewTest, ShowsTheDrawerWithItsPinnedItemsFirstAndTheCountsOfTheSidebar) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    addFile("a.txt", work);
    addFile("b.txt", work);
    addFile("c.txt");
    store->update(itemNamed("b.txt"), std::nullopt, true);
    notes.accept({QStringLiteral("n1"), QStringLiteral("Plan notu"), QStringLiteral("içerik"), work});

    auto view = open(work);
    EXPECT_EQ(shownTitles(*view->list()), (QStringList{"b.txt", "a.txt", "Plan notu"}));
    EXPECT_EQ(child<QLabel>(*view, "headerTitle")->text(), QStringLiteral("İş"));
    EXPECT_EQ(child<QLabel>(*view, "headerCount")->text(), QStringLiteral("2 öğe"));
    EXPECT_TRUE(child<QToolButton>(*view, "openFolderButton")->isVisible());
    EXPECT_GE(rowOf(*view->list(), RowKind::endStrip), 0);
    EXPECT_EQ(child<SidebarEntry>(*view, "sidebarEntry:all")->count(), 3);
    EXPECT_EQ(child<SidebarEntry>(*view, "sidebarEntry:" + work)->count(), 2);
    EXPECT_TRUE(child<SidebarEntry>(*view, "sidebarEntry:" + work)->selected());

    // A kind filter other than "all" hides the notes; the sidebar's counts ignore it.
    view->setKind(QStringLiteral("text"));
    EXPECT_TRUE(shownTitles(*view->list()).isEmpty());
    EXPECT_EQ(child<QLabel>(*view, "emptyText")->text(), QStringLiteral("Buraya dosya, bağlantı veya metin bırak."));
    EXPECT_EQ(rowOf(*view->list(), RowKind::endStrip), -1);
    view->setKind(kAllID);

    view->setSearch(QStringLiteral("yok"));
    EXPECT_EQ(child<QLabel>(*view, "emptyText")->text(),
              QStringLiteral("Sonuç bulunamadı. Aramayı değiştirebilirsin."));
    // A click on a sidebar entry, the selected one too, empties the search.
    QTest::mouseClick(child<SidebarEntry>(*view, "sidebarEntry:" + work), Qt::LeftButton);
    EXPECT_EQ(view->search(), QString());
    EXPECT_EQ(child<QLineEdit>(*view, "searchField")->text(), QString());

    QTest::mouseClick(child<SidebarEntry>(*view, "sidebarEntry:all"), Qt::LeftButton);
    // The store keeps the newest first; "all" keeps its order and raises no pinned item.
    EXPECT_EQ(shownTitles(*view->list()), (QStringList{"c.txt", "b.txt", "a.txt", "Plan notu"}));
    EXPECT_EQ(child<QLabel>(*view, "headerTitle")->text(), QStringLiteral("Tüm öğeler"));
    EXPECT_FALSE(child<QToolButton>(*view, "openFolderButton")->isVisible());
    EXPECT_FALSE(child<QToolButton>(*view, "drawerMenuButton")->isVisible());
    EXPECT_EQ(rowOf(*view->list(), RowKind::endStrip), -1);
}

TEST_F(LibraryViewTest, NamingCreatesAndSelectsADrawerAndKeepsTheEditorOnARefusal) {
    addFile("rapor.pdf");
    auto view = open(kAllID, true);
    ASSERT_NE(view->nameEditor(), nullptr);
    EXPECT_EQ(view->nameEditor()->title(), QStringLiteral("Yeni çekmece"));
    QApplication::setActiveWindow(view.get());
    QCoreApplication::processEvents();
    QWidget* field = view->nameEditor()->field();
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("Faturalar"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(view->naming());
    ASSERT_EQ(store->drawers().size(), 2);
    const QString created = store->drawers().last().id;
    EXPECT_EQ(view->selected(), created);
    EXPECT_EQ(view->destination(), created);

    // The same name again is refused: the editor stays with the typed text and the error shows.
    view->startNewDrawer();
    QCoreApplication::processEvents();
    QTest::keyClicks(view->nameEditor()->field(), QStringLiteral("faturalar"));
    QTest::keyClick(view->nameEditor()->field(), Qt::Key_Return);
    ASSERT_TRUE(view->naming());
    EXPECT_EQ(view->nameEditor()->name(), QStringLiteral("faturalar"));
    EXPECT_TRUE(child<QLabel>(*view, "errorLine")->isVisible());

    // Renaming an item keeps the error and titles the editor after the item.
    view->startItemRename(itemNamed("rapor.pdf"));
    EXPECT_EQ(view->nameEditor()->title(), QStringLiteral("Zibo’daki adı"));
    EXPECT_EQ(view->nameEditor()->name(), QStringLiteral("rapor.pdf"));
    EXPECT_TRUE(store->error().has_value());

    // Escape closes the editor only.
    QTest::keyClick(view->nameEditor()->field(), Qt::Key_Escape);
    EXPECT_FALSE(view->naming());
    EXPECT_TRUE(view->isVisible());

    view->startDrawerRename(store->drawers().last());
    EXPECT_EQ(view->nameEditor()->title(), QStringLiteral("Çekmeceyi yeniden adlandır"));
    EXPECT_EQ(view->nameEditor()->name(), QStringLiteral("Faturalar"));
    EXPECT_FALSE(store->error().has_value());
}

// By the keyboard alone: "Yeni çekmece", a name and Return leave the keyboard on the drawer just made, and Escape on
// the drawer the user was in, never on whatever control followed the editor.
TEST_F(LibraryViewTest, TheClosingNameEditorHandsTheKeyboardToTheSelectedDrawer) {
    ui::installKeyboardHabits();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    auto view = open(work);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const auto focusComesTo = [&](const QString& id) {
        return QTest::qWaitFor(
            [&] {
                auto* entry = qobject_cast<SidebarEntry*>(QApplication::focusWidget());
                return entry != nullptr && entry->id() == id;
            },
            20000);
    };
    const qsizetype drawers = store->drawers().size();
    auto* create = child<QPushButton>(*view, "newDrawerButton");
    create->setFocus(Qt::TabFocusReason);
    QTest::keyClick(create, Qt::Key_Space);
    ASSERT_TRUE(view->naming());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->nameEditor()->field()->hasFocus(); }, 20000));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Faturalar"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_FALSE(view->naming());
    ASSERT_EQ(store->drawers().size(), drawers + 1);
    EXPECT_TRUE(focusComesTo(store->drawers().last().id)) << "the new drawer has the keyboard";

    QTest::mouseClick(child<SidebarEntry>(*view, "sidebarEntry:" + work), Qt::LeftButton);
    create->setFocus(Qt::TabFocusReason);
    QTest::keyClick(create, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->nameEditor()->field()->hasFocus(); }, 20000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(view->naming());
    EXPECT_TRUE(focusComesTo(work)) << "Escape leaves it on the drawer the user was in";
}

TEST_F(LibraryViewTest, PuttingTheNoticeAwayByTheKeyboardLeavesTheKeysInTheSearch) {
    ui::installKeyboardHabits();
    store->tellNotice(QStringLiteral("account file"), QStringLiteral("Çekmece dosyası olduğu gibi korunuyor."));
    auto view = open();
    EXPECT_TRUE(puttingTheNoticeAwayLeavesTheKeysInTheSearch(*view));
}

TEST_F(LibraryViewTest, APastedNameWithADirectionMarkIsRefusedAndTheEditorKeepsIt) {
    auto view = open(kAllID, true);
    QApplication::setActiveWindow(view.get());
    QCoreApplication::processEvents();
    const QString pasted = QStringLiteral("abc\u202Etxt.exe");
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(view->nameEditor()->field(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(view->nameEditor()->name(), pasted);
    QTest::keyClick(view->nameEditor()->field(), Qt::Key_Return);
    ASSERT_TRUE(view->naming());
    EXPECT_EQ(view->nameEditor()->name(), pasted);
    EXPECT_EQ(child<QLabel>(*view, "errorLine")->text(),
              QStringLiteral("Çekmece adında satır sonu, sekme, denetim karakteri, yazı yönü işareti veya "
                             "görünmez biçim karakteri olamaz."));
    EXPECT_EQ(store->drawers().size(), 1);
}

TEST_F(LibraryViewTest, DropsGoToTheDrawerAndReorderOnlyWithinOne) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    addFile("a.txt", work);
    addFile("b.txt", work);
    auto view = open(work);
    RowListView& list = *view->list();
    QWidget& viewport = *list.viewport();
    const QPoint below(20, viewport.height() - 5);

    // A file from outside onto empty space of the list goes into the shown drawer.
    EXPECT_TRUE(dragAndDrop(viewport, below, *files({outside("c.txt")})));
    ASSERT_TRUE(settles([&] { return store->orderedItems(work).size() == 3; }));

    // An item of this process dragged onto a row lands before it, with the row outlined meanwhile.
    const auto dragged = std::make_unique<PocketItemMimeData>(itemNamed("c.txt").id);
    dragAndDrop(viewport, centreOf(list, rowOf(list, RowKind::item, "a.txt")), *dragged, Ending::hold);
    EXPECT_EQ(view->reorderTarget(), itemNamed("a.txt").id);
    dragAndDrop(viewport, centreOf(list, rowOf(list, RowKind::item, "a.txt")), *dragged, Ending::leave);
    EXPECT_FALSE(view->reorderTarget().has_value());
    EXPECT_TRUE(dragAndDrop(viewport, centreOf(list, rowOf(list, RowKind::item, "a.txt")), *dragged));
    clock.runNextTurns();
    EXPECT_EQ(titles(store->orderedItems(work)), (QStringList{"b.txt", "c.txt", "a.txt"}));

    // Under "all" a row outlines nothing and refuses the reorder; the list area takes drops into the inbox.
    view->select(kAllID);
    const int row = rowOf(list, RowKind::item, "b.txt");
    EXPECT_FALSE(dragAndDrop(viewport, centreOf(list, row), *dragged));
    EXPECT_FALSE(view->reorderTarget().has_value());
    clock.runNextTurns();
    EXPECT_EQ(titles(store->orderedItems(work)), (QStringList{"b.txt", "c.txt", "a.txt"}));
    EXPECT_TRUE(dragAndDrop(viewport, centreOf(list, row), *plainText(QStringLiteral("bir not"))));
    ASSERT_TRUE(settles([&] { return store->orderedItems(kInboxDrawerID).size() == 1; }));

    // A drop on a drawer's sidebar entry adds to that drawer and keeps the selection.
    auto* entry = child<SidebarEntry>(*view, "sidebarEntry:" + work);
    EXPECT_TRUE(dragAndDrop(*entry, entry->rect().center(), *plainText(QStringLiteral("https://example.com/x"))));
    ASSERT_TRUE(settles([&] { return store->orderedItems(work).size() == 4; }));
    EXPECT_EQ(view->selected(), kAllID);
    QMimeData unusable;
    unusable.setData("image/png", "png");
    EXPECT_FALSE(dragAndDrop(viewport, below, unusable));
}

// Drops delivered as the window system delivers them, to the window, which finds the widget under the point:
// with the name editor open and its error shown, the hint line, the empty text and the room below the error line
// all take files into the shown drawer.
TEST_F(LibraryViewTest, DropsAroundTheListLandWhileTheNameEditorIsOpen) {
    const QString work = *store->createDrawer(QStringLiteral("Proje"));
    auto view = open(work);
    view->startNewDrawer();
    QTest::keyClicks(view->nameEditor()->field(), QStringLiteral("proje"));
    QTest::keyClick(view->nameEditor()->field(), Qt::Key_Return);
    ASSERT_TRUE(view->naming());
    auto* error = child<QLabel>(*view, "errorLine");
    ASSERT_TRUE(error->isVisible());
    QCoreApplication::processEvents();

    auto* hint = child<QLabel>(*view, "dropHint");
    auto* empty = child<QLabel>(*view, "emptyText");
    ASSERT_TRUE(empty->isVisible());
    const struct {
        const char* where;
        QWidget* widget;
        QPoint point;
        const char* file;
    } drops[] = {
        {"the hint line", hint, hint->rect().center(), "a.txt"},
        {"the empty text", empty, empty->rect().center(), "b.txt"},
        {"just below the error line", error, QPoint(error->width() / 2, error->height() + 4), "c.txt"},
    };
    qsizetype expected = 0;
    for (const auto& drop : drops) {
        const QPoint inWindow = drop.widget->mapTo(view.get(), drop.point);
        EXPECT_TRUE(dragAndDropOnWindow(*view, inWindow, *files({outside(drop.file)}))) << drop.where;
        ++expected;
        ASSERT_TRUE(settles([&] { return store->orderedItems(work).size() == expected; })) << drop.where;
        EXPECT_TRUE(titles(store->orderedItems(work)).contains(QString::fromUtf8(drop.file))) << drop.where;
    }
    // What no drawer takes is refused there too, before it is let go.
    QMimeData unusable;
    unusable.setData("image/png", "png");
    EXPECT_FALSE(dragAndDropOnWindow(*view, hint->mapTo(view.get(), hint->rect().center()), unusable));
    EXPECT_TRUE(view->naming());
}

// The strip that takes a dragged item to the end of a drawer is a place to drop on, not a row: a screen reader
// hears the items alone, each by its name.
TEST_F(LibraryViewTest, AScreenReaderHearsTheItemsAndNoUnnamedRow) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    addFile("a.txt", work);
    addFile("b.txt", work);
    auto view = open(work);
    ASSERT_GE(rowOf(*view->list(), RowKind::endStrip), 0) << "a drawer's list ends in its strip";
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view->list());
    ASSERT_NE(list, nullptr);
    QStringList heard;
    for (int index = 0; index < list->childCount(); ++index) {
        QAccessibleInterface* row = list->child(index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(list->indexOfChild(row), index);
        heard << row->text(QAccessible::Name);
    }
    EXPECT_EQ(heard.join(u'|').toStdString(), "b.txt|a.txt");
    EXPECT_EQ(list->child(int(heard.size())), nullptr);
}

TEST_F(LibraryViewTest, RowsSpeakTheirDetailAndMoveThroughAccessibility) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    addFile("a.txt", work);
    addFile("b.txt", work);
    auto view = open(work);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view->list());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Öğeler")) << "the list itself is heard by name";
    ASSERT_GE(list->childCount(), 2);
    QAccessibleInterface* first = list->child(0);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("b.txt"));
    EXPECT_EQ(first->text(QAccessible::Value), environment.path() + QStringLiteral("/outside"));
    ASSERT_NE(first->actionInterface(), nullptr);
    EXPECT_EQ(first->actionInterface()->actionNames(), (QStringList{"Yukarı taşı", "Aşağı taşı"}));
    first->actionInterface()->doAction(QStringLiteral("Aşağı taşı"));
    EXPECT_EQ(store->orderedItems(work).first().title(), QStringLiteral("a.txt"));

    // The row's menu offers the moves its block allows.
    QMenu menu;
    view->list()->buildMenu(0, menu);
    ASSERT_NE(action(menu, "Yukarı taşı"), nullptr);
    EXPECT_FALSE(action(menu, "Yukarı taşı")->isEnabled());
    EXPECT_TRUE(action(menu, "Aşağı taşı")->isEnabled());
}

// The keyboard opens the current row's whole menu, what its "…" offers too: by the Menu key (the keyboard's context
// menu event) and by Shift+F10. "Adını düzenle" chosen from it renames the item.
TEST_F(LibraryViewTest, TheMenuKeyAndShiftF10OpenTheItemsMenuWhoseRenameWorks) {
    addFile("a.txt");
    addFile("b.txt");
    auto view = open(kAllID);
    RowListView* list = view->list();
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(1, 0));
    const QString current = QAccessible::queryAccessibleInterface(list)->child(1)->text(QAccessible::Name);
    const auto opened = [&](const std::function<void()>& press) {
        QStringList texts;
        // The menu runs its own loop: what it offers is read, and a choice made, once it is on the screen.
        QTimer::singleShot(0, view.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* entry : menu->actions())
                texts << (entry->isSeparator() ? QStringLiteral("—") : entry->text());
            menu->close();
        });
        press();
        QCoreApplication::processEvents();
        return texts;
    };
    const QStringList whole{"Yukarı taşı",    "Aşağı taşı", "—", "Adını düzenle",
                            "Çekmeceye taşı", "Sabitle",    "—", "Kaydı kaldır"};
    EXPECT_EQ(opened([&] {
                  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
                  QApplication::sendEvent(list, &menuKey);
              }),
              whole)
        << "the Menu key";
    EXPECT_EQ(opened([&] { QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); }), whole) << "Shift+F10";

    QTimer::singleShot(0, view.get(), [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* entry : menu->actions())
            if (entry->text() == QStringLiteral("Adını düzenle")) menu->setActiveAction(entry);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(view->naming()) << "the rename editor opened";
    EXPECT_EQ(view->nameEditor()->name(), current);
}

// By the keyboard alone: the Menu key opens the row's menu on its first choice, the rename's field is named for what
// it holds, and Return gives the keyboard back to the renamed row, not to the drawer in the sidebar.
TEST_F(LibraryViewTest, AnItemRenamedByTheKeyboardStartsOnTheMenusFirstChoiceAndEndsOnItsRow) {
    ui::installKeyboardHabits();
    addFile("a.txt");
    addFile("b.txt");
    auto view = open(kAllID);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    RowListView* list = view->list();
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(1, 0));
    const QUuid renamed = list->rowModel()->row(1)->item.id;
    QString firstActive;
    QTimer::singleShot(0, view.get(), [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        if (menu->activeAction()) firstActive = menu->activeAction()->text();
        for (QAction* entry : menu->actions())
            if (entry->text() == QStringLiteral("Adını düzenle")) menu->setActiveAction(entry);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(list, &menuKey);
    EXPECT_EQ(firstActive, QStringLiteral("Yukarı taşı")) << "the menu opened on no choice";
    ASSERT_TRUE(view->naming());
    EXPECT_EQ(view->nameEditor()->field()->accessibleName(), QStringLiteral("Zibo’daki adı"));
    // Emptied, the field says what it holds too, on the screen and to a screen reader that reads the hint.
    const auto hint = [&] { return qobject_cast<QLineEdit*>(view->nameEditor()->field())->placeholderText(); };
    EXPECT_EQ(hint(), QStringLiteral("Zibo’daki adı"));
    // The offscreen platform leaves the window inactive as the menu closes; a desktop gives it back with the keyboard
    // in the field the editor chose, which the screen-reader run covers.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->nameEditor()->field()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->nameEditor()->field()->hasFocus(); }, 20000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("yeni ad"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_FALSE(view->naming());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == list; }, 20000))
        << "the keyboard went to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    const Row* current = list->rowModel()->row(list->currentIndex().row());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->item.id, renamed);
    EXPECT_EQ(current->item.title(), QStringLiteral("yeni ad"));

    view->startNewDrawer();
    EXPECT_EQ(view->nameEditor()->field()->accessibleName(), QStringLiteral("Klasör adı"));
    EXPECT_EQ(hint(), QStringLiteral("Klasör adı"));
}

// Reached by Tab, the item list is heard on its first row, whose menu the Menu key then opens, not as a bare list.
// Clicked, it is heard on the clicked row alone: the row a Tab would start on is not told first.
TEST_F(LibraryViewTest, TheListIsHeardOnTheRowTheUserCameToWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_pocket_views_screen_reader_tests");
    addFile("a.txt");
    addFile("b.txt");
    auto view = open(kAllID);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), 20'000));
    RowListView* list = view->list();
    ASSERT_EQ(list->model()->rowCount(list->rootIndex()), 2);
    const auto nameOf = [&](int row) {
        return QAccessible::queryAccessibleInterface(list)->child(row)->text(QAccessible::Name);
    };
    {
        ::tavlo::test::AccessibleEventLog told;
        list->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return told.lastFocus().endsWith(u' ' + nameOf(0)); }))
            << "by Tab, the last focus told was: " << told.lastFocus().toStdString();
    }
    list->clearFocus();
    list->setCurrentIndex({});
    ::tavlo::test::AccessibleEventLog told;
    const QModelIndex second = list->model()->index(1, list->modelColumn(), list->rootIndex());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.lastFocus().endsWith(u' ' + nameOf(1)); }))
        << "clicked, the last focus told was: " << told.lastFocus().toStdString();
    for (const auto& event : told.events)
        EXPECT_FALSE(event.type == QAccessible::Focus && event.name == nameOf(0)) << "the first row was told";
}

TEST_F(LibraryViewTest, TheItemMenuPinsMovesAndRemoves) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    addFile("a.txt");
    auto view = open(kAllID);
    QMenu menu;
    view->fillItemMenu(itemNamed("a.txt"), menu);
    QStringList texts;
    for (QAction* entry : menu.actions()) texts << (entry->isSeparator() ? QStringLiteral("—") : entry->text());
    EXPECT_EQ(texts, (QStringList{"Adını düzenle", "Çekmeceye taşı", "Sabitle", "—", "Kaydı kaldır"}));
    QMenu* targets = action(menu, "Çekmeceye taşı")->menu();
    ASSERT_EQ(targets->actions().size(), 1);
    EXPECT_EQ(targets->actions().first()->text(), QStringLiteral("İş"));
    action(menu, "Sabitle")->trigger();
    EXPECT_TRUE(itemNamed("a.txt").isPinned());
    targets->actions().first()->trigger();
    EXPECT_EQ(itemNamed("a.txt").drawer(), work);
    QMenu again;
    view->fillItemMenu(itemNamed("a.txt"), again);
    action(again, "Kaydı kaldır")->trigger();
    EXPECT_TRUE(store->items().isEmpty());
}

TEST_F(LibraryViewTest, AnApplicationEntryInAnyCaseOffersTheVudeInsteadOfThePin) {
    const QString entry = outside("Editor.DESKTOP");
    {
        QFile file(entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n");
    }
    store->add(QList<QUrl>{QUrl::fromLocalFile(entry)}, kInboxDrawerID);
    const PocketItem app = store->items().last();
    auto view = open(kAllID);
    QMenu menu;
    view->fillItemMenu(app, menu);
    EXPECT_EQ(action(menu, "Sabitle"), nullptr);
    ASSERT_NE(action(menu, "Vude’ye ekle"), nullptr);
}

TEST_F(LibraryViewTest, DeletingADrawerAsksFirstAndThenShowsEveryItem) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    auto view = open(work);
    view->requestDrawerDeletion(store->drawers().last());
    ASSERT_NE(view->deletionConfirmation(), nullptr);
    EXPECT_EQ(view->deletionConfirmation()->text(), QStringLiteral("Çekmece silinsin mi?"));
    EXPECT_TRUE(view->deletionConfirmation()->informativeText().startsWith("İçindeki kayıtlar kalan ilk"));
    child<QAbstractButton>(*view->deletionConfirmation(), "confirmDeletion")->click();
    EXPECT_EQ(store->drawers().size(), 1);
    EXPECT_EQ(view->selected(), kAllID);

    view->requestDrawerDeletion(store->drawers().first());
    EXPECT_TRUE(view->deletionConfirmation()->informativeText().startsWith("Bu son çekmece."));
    child<QAbstractButton>(*view->deletionConfirmation(), "cancelDeletion")->click();
    EXPECT_EQ(store->drawers().size(), 1);
}

TEST_F(LibraryViewTest, PendingItemsWaitForADestinationInTheWindow) {
    const QString work = *store->createDrawer(QStringLiteral("İş ve okul belgeleri"));
    addFile("çok uzun bir dosya adı ile gelen yıllık rapor.pdf", work);
    store->update(store->items().last(), std::nullopt, true);
    addFile("b.txt", work);
    EXPECT_TRUE(store->acceptDrop(*plainText(QStringLiteral("Bekleyen metin")), std::nullopt));
    ASSERT_TRUE(settles([&] { return store->pendingItems().size() == 1; }));
    notes.accept({QStringLiteral("n1"), QStringLiteral("Toplantı hazırlığı"), QStringLiteral("Gündem"), work});

    auto view = open(work);
    auto* row = child<QWidget>(*view, "destinationRow");
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(child<QLabel>(*view, "pendingCount")->text(), QStringLiteral("1 öğe"));
    auto* picker = child<QComboBox>(*view, "destinationPicker");
    EXPECT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->currentData().toString(), kInboxDrawerID);

    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = render(*view, ratio, QStringLiteral("pocket-library-window"));
        // The selected drawer's entry sits on the accent's tint; "Tümü" does not.
        auto* selected = child<SidebarEntry>(*view, "sidebarEntry:" + work);
        auto* all = child<SidebarEntry>(*view, "sidebarEntry:all");
        const QPoint inSelected = selected->mapTo(view.get(), QPoint(4, selected->height() / 2));
        const QPoint inAll = all->mapTo(view.get(), QPoint(4, all->height() / 2));
        const QColor tinted = at(image, inSelected);
        const QColor plain = at(image, inAll);
        EXPECT_GT(tinted.green() - tinted.blue(), 5) << ratio;
        EXPECT_LE(std::abs(plain.green() - plain.blue()), 2) << ratio;
    }

    child<QPushButton>(*view, "addPendingButton")->click();
    EXPECT_TRUE(store->pendingItems().isEmpty());
    EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(store->orderedItems(kInboxDrawerID).size(), 1);
}

TEST_F(LibraryViewTest, ReturnAndEscapeInTheDeletionQuestionKeepTheDrawer) {
    store->createDrawer(QStringLiteral("İş"));
    auto view = open();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        view->requestDrawerDeletion(store->drawers().last());
        QMessageBox* question = view->deletionConfirmation();
        ASSERT_NE(question, nullptr);
        // The key goes where a user's would: to the control that has the focus.
        QWidget* focused = question->focusWidget() ? question->focusWidget() : question;
        QTest::keyClick(focused, key);
        EXPECT_FALSE(question->isVisible()) << key;
        EXPECT_EQ(store->drawers().size(), 2) << key;
    }
    // Only choosing the destructive answer deletes.
    view->requestDrawerDeletion(store->drawers().last());
    child<QAbstractButton>(*view->deletionConfirmation(), "confirmDeletion")->click();
    EXPECT_EQ(store->drawers().size(), 1);
}

TEST_F(LibraryViewTest, TheSidebarScrollsItsDrawersAtTheirOwnHeight) {
    for (int i = 1; i <= 40; ++i) store->createDrawer(QStringLiteral("Çekmece %1").arg(i));
    auto view = open();
    QApplication::processEvents();
    const QList<SidebarEntry*> entries = view->findChildren<SidebarEntry*>();
    ASSERT_EQ(entries.size(), 42);
    for (const SidebarEntry* entry : entries)
        EXPECT_EQ(entry->height(), entry->sizeHint().height()) << entry->text().toStdString();
    auto* scroll = child<QScrollArea>(*view, "sidebarScroll");
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    // The last drawer can be scrolled to, and the new-drawer button stays in the window.
    scroll->ensureWidgetVisible(entries.last());
    const QRect last = entries.last()->geometry().translated(0, -bar->value());
    EXPECT_TRUE(scroll->viewport()->rect().contains(last)) << last.y();
    auto* create = child<QPushButton>(*view, "newDrawerButton");
    EXPECT_TRUE(view->rect().contains(create->mapTo(view.get(), create->rect().bottomRight())));
    LibraryFixture::render(*view, 1, QStringLiteral("library-many-drawers"));
    LibraryFixture::render(*view, 2, QStringLiteral("library-many-drawers"));
}

TEST_F(LibraryViewTest, ASchemeChosenWhileTheWindowIsOpenReachesEveryTextAndSymbol) {
    using vude::ColorScheme;
    ui::kit::test::KitAppearance look;
    look.paint(ColorScheme::light);
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    addFile("plan.txt", work);
    store->setError(QStringLiteral("Dosya taşınamadı."));
    auto view = open(work);
    QApplication::processEvents();
    // Built in light, then switched while open, both ways.
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        ui::kit::test::pictureInScheme(look, *view, QStringLiteral("library-switched"), scheme);
        QLabel* error = child<QLabel>(*view, "errorLine");
        EXPECT_EQ(error->palette().color(QPalette::WindowText),
                  ui::roleColour(ui::ColourRole::error, ui::fusionPalette(scheme)));
        // Under the pointer the drawer's menu button shows the same plate as the folder button beside it.
        const auto hoveredPlate = [&](const char* name) {
            auto* button = child<QToolButton>(*view, name);
            button->setAttribute(Qt::WA_UnderMouse, true);
            const QImage image = ui::kit::test::render(*button, 2, Qt::magenta);
            button->setAttribute(Qt::WA_UnderMouse, false);
            return ui::kit::test::pixel(image, QPoint(3, button->height() / 2));
        };
        const QColor menuPlate = hoveredPlate("drawerMenuButton");
        EXPECT_EQ(menuPlate, hoveredPlate("openFolderButton")) << menuPlate.name().toStdString();
    }
    // And a press still opens the drawer's options.
    child<QToolButton>(*view, "drawerMenuButton")->click();
    auto* menu = child<QToolButton>(*view, "drawerMenuButton")->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->actions().isEmpty());
    menu->hide();
}

// A drawer named as long as users name them ends in "…" in the header, in either scheme and at either scale, and
// the name editor's two buttons stand one height.
TEST_F(LibraryViewTest, ALongDrawerNameEndsInAnEllipsisAndTheEditorsButtonsShareOneHeight) {
    using vude::ColorScheme;
    ui::kit::test::KitAppearance look;
    const QString name = QStringLiteral("Müşteri görüşmeleri ve sözleşmeler 2026 İĞDE Şirketi");
    const QString drawer = *store->createDrawer(name);
    addFile("plan.txt", drawer);
    auto view = open(drawer);
    view->startNewDrawer();
    QApplication::processEvents();
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        ui::kit::test::pictureInScheme(look, *view, QStringLiteral("library-long-drawer-name"), scheme);
        EXPECT_TRUE(::tavlo::test::endsInEllipsisWithin(*child<QLabel>(*view, "headerTitle"), name));
    }
    EXPECT_EQ(child<QLabel>(*view, "headerTitle")->accessibleName(), name) << "heard whole";
    QWidget* cancel = child<QWidget>(*view, "cancelButton");
    QWidget* save = child<QWidget>(*view, "saveButton");
    ASSERT_TRUE(cancel && save);
    EXPECT_EQ(cancel->height(), save->height());
}

}  // namespace
}  // namespace tavlo::pocket::views

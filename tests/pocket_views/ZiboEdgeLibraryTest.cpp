#include <gtest/gtest.h>

#include <QAccessible>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "EdgeFakes.h"
#include "KitFixture.h"
#include "Legibility.h"
#include "LibraryFixture.h"
#include "platform/memory/MemoryFilePreviewer.h"
#include "pocket/FilePreviewWindow.h"
#include "pocket/PocketCoding.h"
#include "pocket/PocketFilePreview.h"
#include "pocket/ZiboWorkspaceSyncAPI.h"
#include "pocket/views/DrawerChip.h"
#include "pocket/views/PocketDrawerNameEditor.h"
#include "pocket/views/ZiboEdgeLibrary.h"
#include "pocket/views/ZiboEdgeRow.h"
#include "support/Elision.h"
#include "support/LoopbackWorkspace.h"
#include "ui/KeyboardHabits.h"

namespace tavlo::pocket::views {
namespace {

class EdgeLibraryTest : public LibraryFixture {
protected:
    FakeEdgeHost host;
    ScriptedOpenPanel panel;
    launcher::views::AppPicker picker{panel, host};
    platform::MemoryFilePreviewer previewer;
    PocketFilePreview preview{actions, {previewer, thumbnails}};

    std::unique_ptr<ZiboEdgeLibrary> open() {
        auto view = std::make_unique<ZiboEdgeLibrary>(
            EdgeLibraryServices{*store, actions, preview, picker, workspace, clipboard, clock, host});
        view->resize(340, 620);
        view->show();
        return view;
    }
    static QStringList titles(const ZiboEdgeLibrary& view) {
        QStringList list;
        for (const Row& row : view.list()->rowModel()->rows()) {
            if (row.kind == RowKind::item) list << row.item.title();
            if (row.kind == RowKind::entry) list << row.text;
        }
        return list;
    }
    static QAction* action(QMenu& menu, const QString& text) {
        for (QAction* candidate : menu.actions()) {
            if (candidate->text() == text) return candidate;
        }
        return nullptr;
    }
    static QStringList texts(QMenu& menu) {
        QStringList list;
        for (QAction* entry : menu.actions()) list << (entry->isSeparator() ? QStringLiteral("—") : entry->text());
        return list;
    }
    QString folderWith(const QStringList& names) {
        const QString folder = environment.path() + QStringLiteral("/browsed");
        for (const QString& name : names) writeFile(folder + u'/' + name);
        QDir().mkpath(folder);
        return folder;
    }
};

TEST_F(EdgeLibraryTest, FollowsTheRememberedDrawerAndSearchesWithoutCaseOrDiacritics) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->add(QStringLiteral("Çekmece planı"), work);
    store->add(QStringLiteral("başka bir şey"), work);
    store->remember(work, std::nullopt);
    auto view = open();
    EXPECT_EQ(view->drawerID(), work);
    EXPECT_TRUE(view->findChild<DrawerChip*>("drawerChip:" + work)->selected());
    view->setQuery(QStringLiteral("cekmece"));
    EXPECT_EQ(titles(*view), QStringList{"Çekmece planı"});
    view->setQuery(QStringLiteral("yok"));
    EXPECT_EQ(view->findChild<QLabel*>("emptyText")->text(), QStringLiteral("Eşleşen öğe yok."));
    view->setQuery(QStringLiteral(" "));
    EXPECT_EQ(titles(*view).size(), 2);

    // Another surface choosing a drawer moves this one too; choosing here is remembered.
    store->remember(kInboxDrawerID, std::nullopt);
    EXPECT_EQ(view->drawerID(), kInboxDrawerID);
    QTest::mouseClick(view->findChild<DrawerChip*>("drawerChip:" + work), Qt::LeftButton);
    EXPECT_EQ(store->selectedFolder(), work);
    // The chosen drawer deleted elsewhere: the default drawer is shown, with the items it took over.
    store->deleteDrawer(work);
    EXPECT_EQ(view->drawerID(), kInboxDrawerID);
    EXPECT_EQ(titles(*view).size(), 2);
    EXPECT_FALSE(view->findChild<QLabel*>("emptyText")->isVisible());
    view->setQuery(QString());
    store->clear();
    EXPECT_EQ(view->findChild<QLabel*>("emptyText")->text(),
              QStringLiteral("Bu klasöre dosya, bağlantı veya metin bırak."));
    EXPECT_EQ(view->list()->rowModel()->rowCount(), 0);
}

TEST_F(EdgeLibraryTest, PuttingTheNoticeAwayByTheKeyboardLeavesTheKeysInTheSearch) {
    ui::installKeyboardHabits();
    store->tellNotice(QStringLiteral("account file"), QStringLiteral("Çekmece dosyası olduğu gibi korunuyor."));
    auto view = open();
    EXPECT_TRUE(puttingTheNoticeAwayLeavesTheKeysInTheSearch(*view));
}

TEST_F(EdgeLibraryTest, BrowsesARealFolderOnAWorkerInNameOrder) {
    const QString folder = folderWith({"a10.txt", "a9.txt", "B.pdf", ".gizli", "alt/iç.txt"});
    auto view = open();
    view->browse(folder);
    // Until this folder's listing arrives nothing is said, not even that it is empty.
    EXPECT_FALSE(view->findChild<QLabel*>("emptyText")->isVisible());
    ASSERT_TRUE(settles([&] { return !view->folderEntries().isEmpty(); }));
    EXPECT_EQ(titles(*view), (QStringList{"a9.txt", "a10.txt", "alt", "B.pdf"}));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view->list());
    EXPECT_EQ(list->child(2)->text(QAccessible::Value), QStringLiteral("Klasör"));
    EXPECT_EQ(list->child(3)->text(QAccessible::Value), QStringLiteral("PDF"));
    EXPECT_EQ(list->child(3)->text(QAccessible::Description), QStringLiteral("B.pdf · PDF"));

    // A folder entry descends; a file opens with its application.
    QCoreApplication::processEvents();
    QTest::mouseClick(view->list()->viewport(), Qt::LeftButton, {},
                      view->list()->visualRect(view->list()->rowModel()->index(2)).center());
    ASSERT_TRUE(settles([&] { return titles(*view) == QStringList{"iç.txt"}; }));

    // A search that matches no entry shows no text at all.
    view->setQuery(QStringLiteral("zzz"));
    EXPECT_TRUE(titles(*view).isEmpty());
    EXPECT_FALSE(view->findChild<QLabel*>("emptyText")->isVisible());
    view->setQuery(QString());

    view->browse(environment.path() + QStringLiteral("/yok"));
    ASSERT_TRUE(settles([&] { return view->folderError().has_value(); }));
    EXPECT_EQ(view->findChild<QLabel*>("emptyText")->text(),
              QStringLiteral("Klasör okunamadı. Erişim iznini kontrol et."));
    QDir().mkpath(environment.path() + QStringLiteral("/boş"));
    view->browse(environment.path() + QStringLiteral("/boş"));
    ASSERT_TRUE(settles([&] { return view->findChild<QLabel*>("emptyText")->isVisible(); }));
    EXPECT_EQ(view->findChild<QLabel*>("emptyText")->text(), QStringLiteral("Bu klasör boş."));
}

// A browsed folder named as long as users name them ends in "…" beside the way back, in either scheme and scale.
TEST_F(EdgeLibraryTest, ALongFolderNameEndsInAnEllipsisBesideTheWayBack) {
    ui::kit::test::KitAppearance look;
    const QString name = QStringLiteral("Müşteri görüşmeleri ve sözleşmeler 2026 İĞDE Şirketi");
    const QString folder = environment.path() + u'/' + name;
    writeFile(folder + QStringLiteral("/teklif.pdf"));
    auto view = open();
    view->browse(folder);
    ASSERT_TRUE(settles([&] { return !view->folderEntries().isEmpty(); }));
    QApplication::processEvents();
    for (const vude::ColorScheme scheme : {vude::ColorScheme::light, vude::ColorScheme::dark}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        ui::kit::test::pictureInScheme(look, *view, QStringLiteral("edge-library-long-folder-name"), scheme);
        EXPECT_TRUE(::tavlo::test::endsInEllipsisWithin(*view->findChild<QLabel*>("folderName"), name));
    }
}

TEST_F(EdgeLibraryTest, AListingOfAFolderLeftMeanwhileIsDropped) {
    const QString folder = folderWith({"a.txt"});
    auto view = open();
    view->browse(folder);
    view->leaveFolder();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->folderPath().has_value());
    EXPECT_TRUE(view->folderEntries().isEmpty());
}

TEST_F(EdgeLibraryTest, ADragEnteringAChipShowsItsDrawerEvenWhenCancelled) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    auto view = open();
    view->browse(folderWith({"a.txt"}));
    auto* chip = view->findChild<DrawerChip*>("drawerChip:" + work);
    dragAndDrop(*chip, chip->rect().center(), *files({outside("x.txt")}), Ending::hold);
    EXPECT_EQ(view->dropFolder(), work);
    EXPECT_EQ(view->drawerID(), work);
    EXPECT_FALSE(view->folderPath().has_value());
    dragAndDrop(*chip, chip->rect().center(), *files({outside("x.txt")}), Ending::leave);
    EXPECT_FALSE(view->dropFolder().has_value());
    EXPECT_EQ(view->drawerID(), work);
    EXPECT_TRUE(store->orderedItems(work).isEmpty());

    // A drop on the whole surface while a folder is browsed goes to the drawer, not the folder.
    view->browse(folderWith({"a.txt"}));
    EXPECT_TRUE(dragAndDrop(*view, QPoint(5, 5), *plainText(QStringLiteral("bir not"))));
    ASSERT_TRUE(settles([&] { return store->orderedItems(work).size() == 1; }));
}

TEST_F(EdgeLibraryTest, RowsReorderByDragAndByAccessibility) {
    store->add(QStringLiteral("üç"), kInboxDrawerID);
    store->add(QStringLiteral("iki"), kInboxDrawerID);
    store->add(QStringLiteral("bir"), kInboxDrawerID);
    auto view = open();
    RowListView& list = *view->list();
    ASSERT_EQ(titles(*view), (QStringList{"bir", "iki", "üç"}));
    const auto dragged = std::make_unique<PocketItemMimeData>(store->orderedItems(kInboxDrawerID).last().id);
    dragAndDrop(*list.viewport(), centreOf(list, 0), *dragged, Ending::hold);
    EXPECT_EQ(view->reorderTarget(), store->orderedItems(kInboxDrawerID).first().id);
    // A file from outside outlines no row.
    dragAndDrop(*list.viewport(), centreOf(list, 0), *files({outside("x.txt")}), Ending::hold);
    EXPECT_FALSE(view->reorderTarget().has_value());
    EXPECT_TRUE(dragAndDrop(*list.viewport(), centreOf(list, 0), *dragged));
    clock.runNextTurns();
    EXPECT_EQ(titles(*view), (QStringList{"üç", "bir", "iki"}));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    accessible->child(0)->actionInterface()->doAction(QStringLiteral("Aşağı taşı"));
    EXPECT_EQ(titles(*view), (QStringList{"bir", "üç", "iki"}));
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Value), QStringLiteral("Metin"));
}

TEST_F(EdgeLibraryTest, TheItemMenuOffersItsEntriesAndActs) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("rapor.pdf"))}, kInboxDrawerID);
    store->add(QStringLiteral("https://example.com/sayfa"), kInboxDrawerID);
    auto view = open();
    const PocketItem link = store->orderedItems(kInboxDrawerID).first();
    const PocketItem file = store->orderedItems(kInboxDrawerID).last();

    QMenu fileMenu;
    view->fillItemMenu(file, fileMenu);
    EXPECT_EQ(texts(fileMenu), (QStringList{"Üste sabitle", "—", "Yukarı taşı", "Aşağı taşı", "—", "Önizle",
                                            "Bu bilgisayarda dosyayı bağla…", "Kopyala", "Klasöre taşı", "Zibo’ya sor",
                                            "Çekmeceden kaldır"}));
    EXPECT_TRUE(action(fileMenu, "Yukarı taşı")->isEnabled());
    EXPECT_FALSE(action(fileMenu, "Aşağı taşı")->isEnabled());
    EXPECT_EQ(action(fileMenu, "Klasöre taşı")->menu()->actions().size(), 2);

    // Relinking acts on this item with the chosen file.
    action(fileMenu, "Bu bilgisayarda dosyayı bağla…")->trigger();
    EXPECT_TRUE(host.auxiliary);
    const QString moved = outside("taşındı.pdf");
    panel.finish({QUrl::fromLocalFile(moved)});
    EXPECT_FALSE(host.auxiliary);
    EXPECT_EQ(store->machine().localPath(store->orderedItems(kInboxDrawerID).last()), moved);

    QMenu linkMenu;
    view->fillItemMenu(link, linkMenu);
    EXPECT_EQ(action(linkMenu, "Önizle"), nullptr);
    action(linkMenu, "Zibo’ya sor")->trigger();
    EXPECT_EQ(host.prompts, QStringList{"Bu öğe hakkında: example.com (https://example.com/sayfa)"});
    action(linkMenu, "Kopyala")->trigger();
    EXPECT_EQ(view->receipt(), QStringLiteral("Kopyalandı"));
    EXPECT_EQ(view->findChild<QLabel*>("receipt")->text(), QStringLiteral("Kopyalandı"));
    action(linkMenu, "Üste sabitle")->trigger();
    EXPECT_TRUE(store->orderedItems(kInboxDrawerID).first().isPinned());
    view->surfaceChanged();
    EXPECT_FALSE(view->receipt().has_value());
    action(linkMenu, "Çekmeceden kaldır")->trigger();
    EXPECT_EQ(store->items().size(), 1);
}

TEST_F(EdgeLibraryTest, TheAddMenuAddsIntoTheDrawerReadBeforeTheChooserOpened) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    auto view = open();
    view->setDrawerID(work);
    QMenu menu;
    view->fillAddMenu(menu);
    EXPECT_EQ(texts(menu), (QStringList{"Uygulama ekle…", "Dosya veya klasör ekle…", "Not veya bağlantı ekle"}));
    action(menu, "Uygulama ekle…")->trigger();
    ASSERT_EQ(panel.requests.size(), 1);
    EXPECT_TRUE(panel.requests[0].applicationsOnly);
    EXPECT_TRUE(panel.requests[0].allowsMultiple);
    view->setDrawerID(kInboxDrawerID);
    panel.finish({QUrl::fromLocalFile(outside("a.txt")), QUrl::fromLocalFile(outside("b.txt")),
                  QUrl::fromLocalFile(outside("c.txt"))});
    EXPECT_EQ(store->orderedItems(work).size(), 3);

    action(menu, "Dosya veya klasör ekle…")->trigger();
    panel.finish({});
    EXPECT_EQ(store->items().size(), 3);
}

TEST_F(EdgeLibraryTest, EditorsTakeTheColumnAndEscapeClosesOnlyThem) {
    auto view = open();
    view->startNewDrawer();
    ASSERT_NE(view->nameEditor(), nullptr);
    EXPECT_EQ(view->nameEditor()->title(), QStringLiteral("Yeni klasör"));
    EXPECT_TRUE(host.auxiliary);
    // The panel's Escape reaches the editor's cancel, and the panel stays.
    EXPECT_TRUE(host.escape());
    EXPECT_FALSE(view->creatingFolder());
    EXPECT_FALSE(host.auxiliary);
    EXPECT_TRUE(view->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    view->startDrawerRename(kInboxDrawerID);
    EXPECT_EQ(view->nameEditor()->title(), QStringLiteral("Klasör adını değiştir"));
    EXPECT_EQ(view->nameEditor()->name(), QStringLiteral("Gelenler"));
    view->nameEditor()->setName(QStringLiteral("   "));
    QTest::keyClick(view->nameEditor()->field(), Qt::Key_Return);
    EXPECT_TRUE(view->creatingFolder());
    EXPECT_TRUE(view->findChild<QLabel*>("nameError")->isVisible());
    QTest::keyClick(view->nameEditor()->field(), Qt::Key_Escape);
    EXPECT_FALSE(view->creatingFolder());
    EXPECT_FALSE(store->error().has_value());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    view->startNewNote();
    auto* text = view->findChild<QPlainTextEdit*>("noteText");
    auto* save = view->findChild<QPushButton*>("saveNote");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(save->isEnabled());
    text->setPlainText(QStringLiteral("  https://example.com/yeni  "));
    EXPECT_TRUE(save->isEnabled());
    view->findChild<QPushButton*>("copyNote")->click();
    EXPECT_EQ(clipboard.text(), QStringLiteral("  https://example.com/yeni  "));
    save->click();
    EXPECT_FALSE(view->editingNote().has_value());
    ASSERT_EQ(store->items().size(), 1);
    EXPECT_EQ(store->items().first().kind, PocketItem::Kind::Url);
}

TEST_F(EdgeLibraryTest, ANoteTheStoreCannotWriteKeepsTheEditorOpen) {
    store->add(QStringLiteral("eski metin"), kInboxDrawerID);
    auto view = open();
    view->clickItem(store->items().first());
    ASSERT_TRUE(view->editingNote().has_value());
    EXPECT_EQ(view->noteText(), QStringLiteral("eski metin"));
    breakStorage();
    view->findChild<QPlainTextEdit*>("noteText")->setPlainText(QStringLiteral("yeni metin"));
    view->findChild<QPushButton*>("saveNote")->click();
    EXPECT_TRUE(view->editingNote().has_value());
    EXPECT_TRUE(store->error().has_value());
    EXPECT_TRUE(view->findChild<QLabel*>("noteError")->isVisible());
    EXPECT_EQ(store->items().first().value, QStringLiteral("eski metin"));
}

TEST_F(EdgeLibraryTest, ClickingASavedFolderBrowsesItAndAnApplicationEntryStarts) {
    const QString folder = folderWith({"x.txt"});
    store->add(QList<QUrl>{QUrl::fromLocalFile(folder)}, kInboxDrawerID);
    auto view = open();
    view->clickItem(store->items().first());
    EXPECT_EQ(view->folderPath(), folder);
    ASSERT_TRUE(settles([&] { return titles(*view) == QStringList{"x.txt"}; }));
}

TEST_F(EdgeLibraryTest, ConflictChoicesWaitForTheRunningOneAndComeBackAfterAFailure) {
    // Another machine of the account stored its layout while this one kept an item of its own.
    ::tavlo::test::LoopbackHttpServer server;
    ::tavlo::test::LoopbackWorkspace account{server};
    const QString token = QStringLiteral("tok-ali");
    PocketSnapshot elsewhere;
    elsewhere.drawers = {PocketDrawer::inbox()};
    elsewhere.items = {PocketItem::made(PocketItem::Kind::Text, QStringLiteral("öbür bilgisayardaki"), clock.now())};
    account.storeElsewhere(token, QJsonDocument::fromJson(snapshotBytes(elsewhere)).object());
    ASSERT_EQ(store->add(QStringLiteral("bu bilgisayardaki"), kInboxDrawerID), 1);
    const QString origin = server.origin().toString();
    store->connect(origin + QStringLiteral("|ali@example.com"), ZiboWorkspaceSyncAPI::transport(origin, token, clock));
    clock.advance(PocketStore::kSyncDebounce);
    ASSERT_TRUE(settles([&] { return store->syncConflict() && !store->syncing(); }));

    auto view = open();
    auto* banner = view->findChild<QWidget*>("conflictBanner");
    auto* keep = view->findChild<QPushButton*>("keepLocalLayout");
    auto* take = view->findChild<QPushButton*>("useAccountLayout");
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(view->findChild<QLabel*>("syncStatus")->text(), store->syncStatus());

    account.interceptNext("GET", [](const ::tavlo::test::RecordedRequest&) {
        ::tavlo::test::Response unavailable;
        unavailable.status = 503;
        return std::optional(unavailable);
    });
    keep->click();
    EXPECT_FALSE(keep->isEnabled());
    EXPECT_FALSE(take->isEnabled());
    ASSERT_TRUE(settles([&] { return !store->resolvingConflict(); }));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(keep->isEnabled());
    EXPECT_TRUE(take->isEnabled());

    keep->click();
    ASSERT_TRUE(settles([&] { return !store->syncConflict() && !store->resolvingConflict(); }));
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(EdgeLibraryTest, ScreenshotsShowTheChipsRowsAndMarks) {
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("çok uzun bir dosya adının ortası kesilir sonu kalır.pdf"))},
               work);
    store->update(store->items().first(), std::nullopt, true);
    store->add(QStringLiteral("Kısa not"), work);
    store->remember(work, std::nullopt);
    auto view = open();
    QCoreApplication::processEvents();
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage image = render(*view, ratio, QStringLiteral("pocket-edge-library"));
        auto* chip = view->findChild<DrawerChip*>("drawerChip:" + work);
        auto* other = view->findChild<DrawerChip*>("drawerChip:" + kInboxDrawerID);
        const QColor tinted = at(image, chip->mapTo(view.get(), QPoint(chip->width() / 2, 3)));
        const QColor plain = at(image, other->mapTo(view.get(), QPoint(other->width() / 2, 3)));
        EXPECT_NE(tinted, plain) << ratio;
        EXPECT_GT(tinted.green() - tinted.red(), 0) << ratio;
    }
    // The long title loses its middle, not its end.
    RowListView& list = *view->list();
    const Row& first = list.rowModel()->rows().first();
    ASSERT_EQ(first.kind, RowKind::item);
    const QString shown = ZiboEdgeRowDelegate::drawnTitle(
        {first.item.title(), {}, {}, QStringLiteral("doc"), true, false, true}, list.viewport()->width());
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("kalır.pdf"))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("çok"))) << shown.toStdString();

    view->startNewNote();
    render(*view, 1, QStringLiteral("pocket-edge-note-editor"));
    view->cancelEditor();
    view->startNewDrawer();
    render(*view, 1, QStringLiteral("pocket-edge-name-editor"));
}

}  // namespace
}  // namespace tavlo::pocket::views

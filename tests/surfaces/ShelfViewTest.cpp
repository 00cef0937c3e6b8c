#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "island/MokuShelf.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryFileTools.h"
#include "platform/memory/MemoryWorkspace.h"
#include "pocket/PocketFixture.h"
#include "surfaces/IslandFixture.h"
#include "surfaces/MokuIslandShelfView.h"
#include "surfaces/ShelfCommands.h"
#include "surfaces/ShelfTiles.h"
#include "ui/Colors.h"

namespace tavlo::surfaces {
namespace {

using namespace std::chrono_literals;

class ShelfViewTest : public pocket::PocketFixture {
protected:
    ui::MemoryAppearance appearance{ui::ColorScheme::dark};
    QStringList log;
    test::RecordingControls controls{log};
    std::unique_ptr<pocket::PocketStore> drawers = makeStore(false);
    island::MokuShelf shelf{*preferences, *drawers};
    platform::MemoryWorkspace workspace;
    platform::MemoryClipboard pasteboard;
    platform::MemoryFileTools fileTools;
    ShelfCommands commands{shelf, controls, workspace, pasteboard, fileTools};

    QUrl file(const QString& name, const QByteArray& content = "x") {
        return QUrl::fromLocalFile(pocket::writeFile(environment.path() + QStringLiteral("/outside/") + name, content));
    }
    QUrl image(const QString& name, const char* format) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = environment.path() + QStringLiteral("/outside/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(picture.save(path, format));
        return QUrl::fromLocalFile(path);
    }
    // Runs the main loop until the shelf's work has told the user something.
    void waitForToast() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !log.isEmpty() && log.last().startsWith("toast "); }, 20000));
    }
    static QStringList names(const island::MokuShelf& shelf) {
        QStringList result;
        for (const island::MokuShelfItem& item : shelf.items()) result << item.name();
        return result;
    }
    static void hover(QListView& tiles, const QPoint& at) {
        QHoverEvent move(QEvent::HoverMove, at, at, QPointF(-1, -1));
        QCoreApplication::sendEvent(tiles.viewport(), &move);
    }
    // The pointer goes elsewhere: wherever the platform first put it, no tile is under it.
    static void leave(QListView& tiles) {
        QHoverEvent away(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(-1, -1));
        QCoreApplication::sendEvent(tiles.viewport(), &away);
    }
    static QStringList texts(const QList<MenuEntry>& entries) {
        QStringList result;
        for (const MenuEntry& entry : entries) result << entry.text;
        return result;
    }
};

// The tab shown over three files, "notlar.txt" the newest, in a window that has the keyboard.
struct ThreeFiles : ShelfViewTest {
    MokuIslandShelfView view{appearance, commands};
    QUrl report, picture, notes;

    void SetUp() override {
        report = file("Rapor.pdf");
        picture = image("ekran.png", "PNG");
        notes = file("notlar.txt");
        shelf.add({report});
        shelf.add({picture});
        shelf.add({notes});
        view.resize(660, 170);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 20'000));
        leave();
    }
    QListView* tiles() { return view.findChild<QListView*>(QStringLiteral("shelfTiles")); }
    QRect tileAt(int row) { return ShelfTileDelegate::tile(tiles()->visualRect(tiles()->model()->index(row, 0))); }
    void hover(const QPoint& at) { ShelfViewTest::hover(*tiles(), at); }
    void leave() { ShelfViewTest::leave(*tiles()); }
    // The colour of a point of the tiles' viewport in a picture of the whole tab.
    QColor colourAt(const QImage& picture, const QPoint& at) {
        return test::colourAt(picture, tiles()->viewport()->mapTo(&view, at));
    }
};

// Records the entries of each menu that opens and closes it, so a test goes on past the menu's own loop.
class MenuWatch : public QObject {
public:
    MenuWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~MenuWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    QList<QStringList> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu == nullptr || event->type() != QEvent::Show) return false;
        QStringList entries;
        for (const QAction* action : menu->actions()) entries << action->text();
        shown << entries;
        QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        return false;
    }
};

TEST_F(ShelfViewTest, ZippingTwoFilesPutsTheArchiveFirstWithItsToast) {
    shelf.add({file("b.txt", "bee"), file("a.txt", "ay")});
    commands.zipAll();
    waitForToast();
    EXPECT_EQ(log, QStringList{"toast Arşiv.zip hazır"});
    EXPECT_EQ(names(shelf), (QStringList{"Arşiv.zip", "b.txt", "a.txt"}));

    log.clear();
    commands.zip(shelf.items().at(2));
    waitForToast();
    EXPECT_EQ(log, QStringList{"toast a.zip hazır"}) << "one file's archive is named after it";
    EXPECT_EQ(shelf.items().first().name(), QStringLiteral("a.zip"));
}

TEST_F(ShelfViewTest, SavingToTheDrawerToasts) {
    shelf.add({file("1.txt"), file("2.txt"), file("3.txt")});
    commands.saveAllToPocket();
    EXPECT_EQ(log.last(), QStringLiteral("toast 3 öğe Çekmece’ye kaydedildi"));
    commands.saveAllToPocket();
    EXPECT_EQ(log.last(), QStringLiteral("toast Zaten Çekmece’de"));
    commands.saveToPocket(shelf.items().first());
    EXPECT_EQ(log.last(), QStringLiteral("toast Zaten Çekmece’de"));
    shelf.add({file("4.txt")});
    commands.saveToPocket(shelf.items().first());
    EXPECT_EQ(log.last(), QStringLiteral("toast Çekmece’ye kaydedildi"));
}

// A file the file manager does not show toasts why: no file manager was found, or the one found failed.
TEST_F(ShelfViewTest, AFileNotShownToastsWhetherAFileManagerWasFound) {
    shelf.add({file("belge.txt")});
    workspace.revealSucceeds = false;
    for (const auto& [ending, toast] :
         {std::pair{platform::Workspace::Opening::NoApplication,
                    QStringLiteral("toast Klasör açılamadı: klasörleri açacak bir dosya yöneticisi bulunamadı.")},
          std::pair{platform::Workspace::Opening::Failed,
                    QStringLiteral("toast Klasör açılamadı: dosya yöneticisi klasörü açamadı.")}}) {
        workspace.failure = ending;
        commands.reveal(shelf.items().first());
        EXPECT_EQ(log.last(), toast);
    }
}

TEST_F(ShelfViewTest, ImageActionsOnlyForImagesAnInstalledReaderReads) {
    struct Case {
        const char* what;
        QUrl url;
        bool image;
    };
    const QList<Case> cases = {
        {"a PNG", image("p.png", "PNG"), true},
        {"a JPEG", image("j.jpg", "JPEG"), true},
        {"a text file", file("t.txt", "metin"), false},
        {"a picture no installed reader reads", file("x.heic", "not really an image"), false},
        {"a PNG name over bytes no reader reads", file("broken.png", "not a png"), false},
    };
    const QStringList imageEntries = {"PNG’ye dönüştür", "JPEG’e dönüştür", "Görseldeki metni kopyala"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShelfTileModel tile;
        tile.setRows({{c.url}});
        const bool image = tile.offersImageActions(0);
        const QStringList entries = texts(tileMenu(commands, tile.rowAt(0), image));
        for (const QString& entry : imageEntries) EXPECT_EQ(entries.contains(entry), c.image) << entry.toStdString();
        QStringList helps;
        for (const TileAction& action : tileActions(commands, tile.rowAt(0), image)) helps << action.help;
        EXPECT_EQ(helps.contains("Görseldeki metni kopyala"), c.image);
        EXPECT_EQ(entries.first(), QStringLiteral("Aç"));
        EXPECT_EQ(entries.at(1), QStringLiteral("Dosya yöneticisinde göster"));
        EXPECT_EQ(entries.last(), QStringLiteral("Raftan kaldır"));
    }
}

TEST_F(ShelfViewTest, ConvertingAnImageAddsItAndAFailureLeavesTheShelf) {
    const QUrl png = image("resim.png", "PNG");
    shelf.add({png});
    commands.convert(shelf.items().first(), island::MokuShelfActions::ImageType::jpeg);
    waitForToast();
    EXPECT_EQ(log.last(), QStringLiteral("toast resim.jpg hazır"));
    EXPECT_EQ(names(shelf), (QStringList{"resim.jpg", "resim.png"}));

    log.clear();
    const QUrl broken = file("bozuk.png", "not a png");
    shelf.add({broken});
    commands.convert(shelf.items().first(), island::MokuShelfActions::ImageType::png);
    waitForToast();
    EXPECT_EQ(log.last(), QStringLiteral("toast Görsel dönüştürülemedi"));
    EXPECT_EQ(names(shelf).size(), 3);
}

TEST_F(ShelfViewTest, TextRecognitionWithoutTextLeavesThePasteboard) {
    pasteboard.copy(QStringLiteral("önceki"));
    shelf.add({image("bos.png", "PNG")});
    commands.recognizeText(shelf.items().first());
    waitForToast();
    EXPECT_EQ(log.last(), QStringLiteral("toast Görselde metin bulunamadı"));
    EXPECT_EQ(pasteboard.text(), QStringLiteral("önceki"));
}

TEST_F(ShelfViewTest, OpenRevealShareAndDragOut) {
    const QUrl url = file("belge.txt");
    shelf.add({url});
    const island::MokuShelfItem item = shelf.items().first();
    commands.open(item);
    commands.reveal(item);
    commands.share(item);
    EXPECT_EQ(workspace.openedUrls, QList<QUrl>{url});
    EXPECT_EQ(workspace.revealed, (QList<QList<QUrl>>{{url}, {url}})) << "sharing shows the file in the file manager";
    // What the tiles' drag out carries: the file's address.
    ShelfTileModel tiles;
    tiles.setRows(shelf.items());
    EXPECT_TRUE(tiles.flags(tiles.index(0)).testFlag(Qt::ItemIsDragEnabled));
    std::unique_ptr<QMimeData> data(tiles.mimeData({tiles.index(0)}));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    EXPECT_EQ(data->urls(), QList<QUrl>{url});
    commands.remove(item);
    EXPECT_TRUE(shelf.items().isEmpty());
    EXPECT_TRUE(QFile::exists(url.toLocalFile())) << "removing from the shelf keeps the file";
}

TEST_F(ShelfViewTest, EmptyAndFullPictures) {
    MokuIslandShelfView view(appearance, commands);
    view.resize(660, 170);
    view.show();
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("emptyShelf")), nullptr);
    EXPECT_EQ(view.findChild<QAbstractButton*>(QStringLiteral("zipAll")), nullptr) << "no action bar";
    const QImage empty = test::render(view, 2);
    // The dashed border: accent dashes at 40 % along the top edge, with gaps.
    int dashed = 0;
    for (int x = 40; x < 200; ++x) dashed += test::colourAt(empty, {x / 2.0, 0.65}).alpha() > 0;
    EXPECT_GT(dashed, 40);
    EXPECT_LT(dashed, 150);
    test::saveAtBothScales(view, QStringLiteral("shelf-empty"), test::islandBackground);

    shelf.add({file("Rapor.pdf"), image("ekran.png", "PNG"), file("notlar.txt")});
    QTest::qWait(0);
    auto* count = view.findChild<QLabel*>(QStringLiteral("shelfCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("3 öğe · dışarı sürükleyerek bırak"));
    auto* tiles = view.findChild<QListView*>(QStringLiteral("shelfTiles"));
    ASSERT_NE(tiles, nullptr);
    // No pointer over the tab; then over the image's tile, off its buttons.
    leave(*tiles);
    test::saveAtBothScales(view, QStringLiteral("shelf-full"), test::islandBackground);
    hover(*tiles, ShelfTileDelegate::tile(tiles->visualRect(tiles->model()->index(1, 0))).topLeft() + QPoint(40, 40));
    test::saveAtBothScales(view, QStringLiteral("shelf-hover"), test::islandBackground);

    view.findChild<QAbstractButton*>(QStringLiteral("clearShelf"))->click();
    QTest::qWait(0);
    EXPECT_TRUE(shelf.items().isEmpty());
    EXPECT_EQ(island::MokuShelf::storageKey.stored(*preferences), QStringList()) << "the stored list at once";
    EXPECT_TRUE(log.isEmpty()) << "clearing shows no toast";
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("emptyShelf")), nullptr);
}

}  // namespace
}  // namespace tavlo::surfaces

namespace tavlo::surfaces {
namespace {

// A new file is one inserted tile and a removed one one removed tile: the list and the tiles already shown stay.
TEST_F(ThreeFiles, AChangeOfOneFileLeavesTheOtherTilesAlone) {
    QListView* list = tiles();
    ASSERT_NE(list, nullptr);
    const QPersistentModelIndex oldest = list->model()->index(2, 0);
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy insertions(list->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(list->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(list->model(), &QAbstractItemModel::dataChanged);

    shelf.add({file("yeni.txt")});
    QCoreApplication::processEvents();
    EXPECT_EQ(tiles(), list) << "the list is not built again";
    EXPECT_EQ(insertions.count(), 1);
    EXPECT_EQ(list->model()->rowCount(), 4);
    ASSERT_TRUE(oldest.isValid());
    EXPECT_EQ(oldest.row(), 3);
    EXPECT_EQ(oldest.data().toString(), QStringLiteral("Rapor.pdf"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("shelfCount"))->text(),
              QStringLiteral("4 öğe · dışarı sürükleyerek bırak"));

    commands.remove(shelf.items().at(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(tiles(), list);
    EXPECT_EQ(removals.count(), 1);
    EXPECT_EQ(oldest.row(), 2);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 0) << "no tile left is painted anew";
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("shelfCount"))->text(),
              QStringLiteral("3 öğe · dışarı sürükleyerek bırak"));
}

TEST_F(ThreeFiles, TheKeyboardOpensRemovesAndShowsTheMenuOfTheRingedTile) {
    QListView* list = tiles();
    ASSERT_NE(list, nullptr);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Right);
    ASSERT_EQ(list->currentIndex().row(), 1);
    // The chosen tile wears the accent ring along its top edge; the others do not.
    const QImage shown = test::render(view, 1.0, test::islandBackground);
    const auto edgeOf = [&](int row) { return colourAt(shown, QPoint(tileAt(row).center().x(), tileAt(row).top())); };
    EXPECT_LT(std::abs(edgeOf(1).hslHue() - ui::colors::accent().hslHue()), 15);
    EXPECT_GT(edgeOf(1).lightness(), edgeOf(0).lightness() + 60);
    EXPECT_TRUE(test::near(edgeOf(0), edgeOf(2))) << "the other tiles wear no ring";
    test::saveAtBothScales(view, QStringLiteral("shelf-keyboard"), test::islandBackground);

    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(workspace.openedUrls, (QList<QUrl>{picture, picture}));

    // X11's menu key reaches the window as a keyboard context menu request, which Qt gives the focus widget.
    MenuWatch menus;
    ASSERT_EQ(QApplication::focusWidget(), list);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QCoreApplication::sendEvent(QApplication::focusWidget(), &menuKey);
    ASSERT_EQ(menus.shown.size(), 1);
    EXPECT_EQ(menus.shown.first(), texts(tileMenu(commands, {picture}, true))) << "the image's own menu";

    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(names(shelf), (QStringList{"notlar.txt", "Rapor.pdf"}));
    EXPECT_TRUE(QFile::exists(picture.toLocalFile()));
    ASSERT_EQ(list->currentIndex().row(), 1);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex())) << "the ring goes on to the next tile";
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(workspace.openedUrls.last(), report);
}

TEST_F(ThreeFiles, AHoveredTileShowsItsButtonsAndAClickRunsThem) {
    const QImage before = test::render(view, 2.0, test::islandBackground);
    const QRect tile = tileAt(1);
    hover(tile.center());
    const QImage hovered = test::render(view, 2.0, test::islandBackground);
    const ShelfTileDelegate::Controls controls = ShelfTileDelegate::controls(tile, 3);
    EXPECT_FALSE(test::near(colourAt(before, controls.capsule.center()), colourAt(hovered, controls.capsule.center())))
        << "the actions' capsule shows";
    EXPECT_FALSE(test::near(colourAt(before, tile.topLeft() + QPoint(20, 4)),
                            colourAt(hovered, tile.topLeft() + QPoint(20, 4)), 2))
        << "the tile's plate darkens";
    EXPECT_TRUE(test::near(colourAt(before, tileAt(0).center()), colourAt(hovered, tileAt(0).center())))
        << "the other tiles stay as they were";

    QTest::mouseDClick(tiles()->viewport(), Qt::LeftButton, {}, tile.center() - QPoint(0, 20));
    EXPECT_EQ(workspace.openedUrls, QList<QUrl>{picture}) << "a double click opens the file";
    QTest::mouseClick(tiles()->viewport(), Qt::LeftButton, {}, controls.actions.at(0).center());
    EXPECT_EQ(workspace.revealed, QList<QList<QUrl>>{{picture}}) << "the send action shows it in the file manager";
    QTest::mouseClick(tiles()->viewport(), Qt::LeftButton, {}, controls.remove.center());
    EXPECT_EQ(names(shelf), (QStringList{"notlar.txt", "Rapor.pdf"}));
    EXPECT_TRUE(workspace.openedUrls.size() == 1) << "a click on a button opens nothing";
}

}  // namespace
}  // namespace tavlo::surfaces

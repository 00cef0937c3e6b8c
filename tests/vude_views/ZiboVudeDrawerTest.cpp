#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "Legibility.h"
#include "island/MokuIslandTab.h"
#include "platform/memory/MemoryClipboard.h"
#include "platform/memory/MemoryThumbnails.h"
#include "pocket/DamagedDrawerFile.h"
#include "pocket/PocketActions.h"
#include "support/Elision.h"
#include "support/ScreenshotFolder.h"
#include "support/Screenshots.h"
#include "ui/KeyboardHabits.h"
#include "ui/SchemePalette.h"
#include "ui/SymbolTable.h"
#include "vude/views/DrawerItemFilter.h"
#include "vude/views/VudeNotifications.h"
#include "vude/views/ZiboVudeDrawer.h"
#include "vude_views/VudeFixture.h"

namespace tavlo::vude::views {
namespace {

using pocket::PocketItem;

QStringList titles(const QList<PocketItem>& items) {
    QStringList found;
    for (const PocketItem& item : items) found.append(item.title());
    return found;
}

// The drawer's items by search: the drawer "inbox" owns items without a
// drawer, and letter case is ignored by the Turkish rules.
TEST(DrawerItems, KeepTheDrawersItemsWhoseTitlesHoldTheSearch) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto text = [&](const QString& title, std::optional<QString> drawer) {
        PocketItem item = PocketItem::made(PocketItem::Kind::Text, title, now);
        item.drawerID = std::move(drawer);
        return item;
    };
    const QList<PocketItem> items = {text("Notlar", "proje"),      text("İstanbul planı", "proje"),
                                     text("ISI raporu", "proje"),  text("iki  boşluk", "proje"),
                                     text("Gelen", std::nullopt),  text("Notlar", "ev"),
                                     text("Gelen kutusu", "inbox")};
    const struct {
        const char* drawer;
        QString search;
        QStringList kept;
    } cases[] = {
        {"proje", "", {"Notlar", "İstanbul planı", "ISI raporu", "iki  boşluk"}},
        {"proje", "not", {"Notlar"}},
        {"proje", "NOT", {"Notlar"}},
        // İ lowers to i, I to ı.
        {"proje", "istanbul", {"İstanbul planı"}},
        {"proje", "ısı", {"ISI raporu"}},
        {"proje", "isi", {}},
        // Spaces are searched as typed.
        {"proje", "  ", {"iki  boşluk"}},
        {"proje", " ", {"İstanbul planı", "ISI raporu", "iki  boşluk"}},
        {"inbox", "", {"Gelen", "Gelen kutusu"}},
        {"ev", "", {"Notlar"}},
        {"yok", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.drawer) + " / '" + c.search.toStdString() + "'");
        EXPECT_EQ(titles(drawerItems(items, QString::fromLatin1(c.drawer), c.search)), c.kept);
    }
}

class DrawerTest : public ::testing::Test, public test::VudeFixture {
protected:
    DrawerTest() { project = *managed.createDrawer(QStringLiteral("Proje 2025")); }

    std::unique_ptr<ZiboVudeDrawer> make(const QString& id, const QString& title = QStringLiteral("Proje")) {
        auto view = std::make_unique<ZiboVudeDrawer>(
            VudeDrawerServices{managed, actions, workspace, model, bus, [this] { ++vudeShown; }}, id, title);
        view->setPalette(ui::fusionPalette(ColorScheme::light));
        return view;
    }
    QStringList shownTitles(ZiboVudeDrawer& view) const {
        const QAbstractItemModel* rows = view.findChild<QListView*>()->model();
        QStringList found;
        for (int row = 0; row < rows->rowCount(); ++row) found.append(rows->index(row, 0).data().toString());
        return found;
    }
    template <typename Widget>
    Widget* part(ZiboVudeDrawer& view, const char* name) const {
        return view.findChild<Widget*>(QString::fromLatin1(name));
    }
    // A file of the test's own, outside every drawer folder.
    QString looseFile(const QString& name) const {
        const QString path = environment.homeDir() + QStringLiteral("/") + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("rapor");
        return path;
    }

    // A store that keeps each drawer's files in its own folder under "Zibo".
    pocket::PocketStore managed{{environment.dataDir() + "/managed.json",
                                 environment.homeDir() + "/Zibo",
                                 *preferences,
                                 clock,
                                 clock,
                                 platform::ApplicationFolders::fromEnvironment(),
                                 library,
                                 {}}};
    platform::MemoryClipboard clipboard;
    platform::MemoryThumbnails thumbnails;
    pocket::PocketActions actions{managed, {workspace, clipboard, thumbnails}};
    QString project;
    int vudeShown = 0;
};

TEST_F(DrawerTest, ListsTheDrawersItemsAndSaysWhyTheListIsEmpty) {
    managed.add(QStringLiteral("Notlar"), project);
    managed.add(QStringLiteral("Başka çekmecede"), pocket::kInboxDrawerID);
    auto view = make(project);
    EXPECT_EQ(shownTitles(*view), QStringList{QStringLiteral("Notlar")});
    EXPECT_EQ(view->emptyText(), QString());

    view->setSearch(QStringLiteral("not"));
    EXPECT_EQ(view->visibleCount(), 1);
    view->setSearch(QStringLiteral("yok"));
    EXPECT_EQ(view->visibleCount(), 0);
    EXPECT_EQ(view->emptyText(), QStringLiteral("Sonuç bulunamadı"));
    EXPECT_TRUE(view->findChild<QListView*>()->isHidden());

    // A drawer that is gone still opens, empty.
    auto gone = make(QStringLiteral("silindi"), QStringLiteral("Çekmece"));
    EXPECT_EQ(gone->emptyText(), QStringLiteral("Bu çekmece boş"));

    // The list follows the store.
    view->setSearch(QStringLiteral("yeni"));
    managed.add(QStringLiteral("Yeni not"), project);
    EXPECT_EQ(shownTitles(*view), QStringList{QStringLiteral("Yeni not")});
    EXPECT_EQ(view->emptyText(), QString());
    view->setSearch(QString());
    EXPECT_EQ(view->visibleCount(), 2);
}

// An item opens as its click does on Return and on the keypad's Enter, once each, and on a screen reader's press.
TEST_F(DrawerTest, AnItemOpensOnReturnTheKeypadsEnterAndAScreenReadersPress) {
    managed.add(QStringLiteral("Notlar"), project);
    managed.add(QStringLiteral("Adres"), project);
    auto view = make(project);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    auto* list = view->findChild<QListView*>();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->currentIndex().isValid()) << "come to by the keyboard, the list is on its first item";
    const QString first = list->currentIndex().data().toString();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(clipboard.text().value_or(QString()), first);
    QTest::keyClick(list, Qt::Key_Down);
    const QString second = list->currentIndex().data().toString();
    ASSERT_NE(second, first);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clipboard.text().value_or(QString()), second);

    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->text(QAccessible::Name), QStringLiteral("Çekmecedeki öğeler"));
    ASSERT_EQ(whole->childCount(), 2);
    QAccessibleInterface* item = whole->child(0);
    EXPECT_EQ(item->role(), QAccessible::ListItem);
    EXPECT_EQ(item->text(QAccessible::Name), first);
    ASSERT_NE(item->actionInterface(), nullptr);
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clipboard.text().value_or(QString()), first);
}

TEST_F(DrawerTest, WithoutAnIconThemeAFileShowsTheSymbolOfItsTypeAsTheLibraryDoes) {
    managed.add(QList<QUrl>{QUrl::fromLocalFile(looseFile(QStringLiteral("plan.txt")))}, project);
    managed.add(QStringLiteral("https://example.org"), project);
    auto view = make(project);
    const QAbstractItemModel* rows = view->findChild<QListView*>()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QString title = rows->index(row, 0).data().toString();
        const auto item =
            *std::find_if(managed.items().cbegin(), managed.items().cend(),
                          [&](const pocket::PocketItem& candidate) { return candidate.title() == title; });
        SCOPED_TRACE(title.toStdString());
        const QImage shown =
            qvariant_cast<QIcon>(rows->index(row, 0).data(Qt::DecorationRole)).pixmap(32, 32).toImage();
        EXPECT_EQ(shown, ui::symbolIcon(actions.symbol(item)).pixmap(32, 32).toImage());
    }
    // Not the link symbol for a text file, as before.
    QStringList symbols;
    for (const pocket::PocketItem& item : managed.items()) symbols << actions.symbol(item);
    symbols.sort();
    EXPECT_EQ(symbols, (QStringList{"doc", "link"}));
}

// Built in the light scheme and switched, while it is open, to dark and back
// as the shell paints the application: the items' symbols, the footer's
// buttons and every text stand out from their plates.
TEST_F(DrawerTest, ItsSymbolsFollowALiveSwitchOfScheme) {
    ui::kit::test::KitAppearance look;
    look.paint(ColorScheme::light);
    managed.add(QStringLiteral("Toplantı notları"), project);
    managed.add(QStringLiteral("https://example.org"), project);
    ZiboVudeDrawer view({managed, actions, workspace, model, bus, {}}, project, QStringLiteral("Proje"));
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QApplication::processEvents();
    auto* list = view.findChild<QListView*>();
    ASSERT_EQ(list->model()->rowCount(), 2);
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        const ui::kit::test::SchemePicture picture =
            ui::kit::test::pictureInScheme(look, view, QStringLiteral("vude-drawer-switched"), scheme);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            // Each row's symbol stands in its first 32 × 32 after a padding of 8.
            const QRect rowArea = list->visualRect(list->model()->index(row, 0));
            const QRect symbol(list->viewport()->mapTo(&view, rowArea.topLeft() + QPoint(8, 8)), QSize(32, 32));
            ui::kit::test::expectLegibleMark(picture, symbol, "the symbol of row " + std::to_string(row));
        }
    }
}

TEST_F(DrawerTest, TheListGrowsWithItsRowsToAtMost260) {
    auto view = make(project);
    const auto* list = view->findChild<QListView*>();
    const struct {
        int items;
        int height;
    } cases[] = {{1, 50}, {3, 150}, {5, 250}, {6, 260}, {40, 260}};
    int added = 0;
    for (const auto& c : cases) {
        while (added < c.items) managed.add(QStringLiteral("Not %1").arg(++added), project);
        EXPECT_EQ(list->height(), c.height) << c.items << " items";
    }
    EXPECT_EQ(view->width(), 290);
}

TEST_F(DrawerTest, TheFolderCaptionAndButtonNameTheDrawersFolderOnDisk) {
    // The drawer's folder went away since: drawing the caption makes it again.
    const QString folder = environment.homeDir() + QStringLiteral("/Zibo/Proje 2025");
    ASSERT_TRUE(QFileInfo(folder).isDir());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    auto view = make(project);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const auto* caption = part<QLabel>(*view, "folderCaption");
    EXPECT_FALSE(caption->isHidden());
    EXPECT_EQ(caption->text(), QStringLiteral("Dosyalar Zibo/Proje 2025 içine taşınır"));
    EXPECT_EQ(part<QToolButton>(*view, "folderButton")->toolTip(), QStringLiteral("Dosya yöneticisinde aç"));
    QTest::mouseClick(part<QToolButton>(*view, "folderButton"), Qt::LeftButton);
    ASSERT_EQ(workspace.revealed.size(), 1);
    EXPECT_EQ(workspace.revealed.constFirst(), QList<QUrl>{QUrl::fromLocalFile(folder)});

    // A drawer that is gone has no folder: no caption, and the button does nothing.
    auto gone = make(QStringLiteral("silindi"), QStringLiteral("Çekmece"));
    EXPECT_TRUE(part<QLabel>(*gone, "folderCaption")->isHidden());
    QTest::mouseClick(part<QToolButton>(*gone, "folderButton"), Qt::LeftButton);
    EXPECT_EQ(workspace.revealed.size(), 1);

    // Nothing shows the folder: the drawer says so below its list.
    workspace.revealSucceeds = false;
    workspace.failure = platform::Workspace::Opening::NoApplication;
    QTest::mouseClick(part<QToolButton>(*view, "folderButton"), Qt::LeftButton);
    EXPECT_EQ(workspace.revealed.size(), 2);
    const auto* error = part<QLabel>(*view, "errorText");
    EXPECT_FALSE(error->isHidden());
    EXPECT_EQ(error->text(), QStringLiteral("Klasör açılamadı: klasörleri açacak bir dosya yöneticisi bulunamadı."));
}

TEST_F(DrawerTest, UndoShowsWhileTheStoreCanTakeBackTheLastFileMoves) {
    auto view = make(project);
    auto* undo = part<QToolButton>(*view, "undoButton");
    EXPECT_FALSE(undo->isVisibleTo(view.get()));

    const QString path = looseFile(QStringLiteral("rapor.pdf"));
    ASSERT_EQ(managed.add(QList<QUrl>{QUrl::fromLocalFile(path)}, project), 1);
    ASSERT_FALSE(QFile::exists(path)) << "moved into the drawer's folder";
    EXPECT_TRUE(undo->isVisibleTo(view.get()));

    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(undo->isVisibleTo(view.get()));
}

TEST_F(DrawerTest, TheStoresErrorShowsUntilItClears) {
    auto view = make(project);
    const auto* error = part<QLabel>(*view, "errorText");
    EXPECT_TRUE(error->isHidden());
    managed.setError(QStringLiteral("Dosya açılamadı: <b>rapor.pdf</b>"));
    EXPECT_FALSE(error->isHidden());
    // Shown as written, with room to break lines inside its path-like part; read as written.
    EXPECT_EQ(QString(error->text()).remove(QChar(0x200B)), QStringLiteral("Dosya açılamadı: <b>rapor.pdf</b>"));
    EXPECT_EQ(error->accessibleName(), QStringLiteral("Dosya açılamadı: <b>rapor.pdf</b>"));
    EXPECT_EQ(error->textFormat(), Qt::PlainText);
    managed.setError(std::nullopt);
    EXPECT_TRUE(error->isHidden());
}

// A notice that names a file shows the whole name in the popover's width: a
// path has no spaces to wrap at, and the per-account file's name is 64 digits.
TEST_F(DrawerTest, ANoticeNamingAFileShowsItsWholeName) {
    const QString accountFile =
        environment.dataDir() + QStringLiteral("/workspaces/") + QString(64, u'e') + QStringLiteral(".json");
    const QString notice = pocket::DamagedDrawerFile::accountFileKeptInPlaceNotice(accountFile);
    managed.tellNotice(QStringLiteral("account file"), notice);
    auto view = make(project);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), 20'000));
    const auto* error = part<QLabel>(*view, "errorText");
    ASSERT_TRUE(error->isVisible());
    EXPECT_EQ(error->accessibleName(), notice);
    EXPECT_LE(error->minimumSizeHint().width(), error->width()) << "a line runs past the label's edge";
    EXPECT_GE(error->height(), error->heightForWidth(error->width())) << "the label is cut short";
    EXPECT_TRUE(tavlo::test::saveAtBothScales(*view, QStringLiteral("vude-drawer-file-notice"), Qt::white));
}

// "Tamam" hides itself once the notice is put away; the keyboard goes on to the drawer's search, not to the next
// button, whose Space would open the library or the folder.
TEST_F(DrawerTest, PuttingTheNoticeAwayByTheKeyboardLeavesTheKeysInTheSearch) {
    ui::installKeyboardHabits();
    managed.tellNotice(QStringLiteral("account file"), QStringLiteral("Çekmece dosyası olduğu gibi korunuyor."));
    auto view = make(project);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), 20'000));
    auto* dismiss = part<QPushButton>(*view, "dismissErrorLine");
    ASSERT_TRUE(dismiss->isVisible());
    dismiss->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dismiss, Qt::Key_Space);
    EXPECT_FALSE(managed.errorLine().has_value()) << "Tamam did not put the notice away";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == view->findChild<QLineEdit*>(); }, 20'000))
        << "the keys went to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("no control"));
}

TEST_F(DrawerTest, EditNamesTheDrawerBeforeAskingForTheLibrary) {
    auto view = make(project);
    QObject context;
    QString drawerWhenAsked;
    QVariant asked;
    bus.observe(vudeNotifications::select, &context, [&](const core::Notification& notification) {
        drawerWhenAsked = model.pocketDrawerID();
        asked = notification.object;
    });
    QTest::mouseClick(part<QPushButton>(*view, "editButton"), Qt::LeftButton);
    EXPECT_EQ(drawerWhenAsked, project);
    EXPECT_EQ(asked.value<island::MokuIslandTab>(), island::MokuIslandTab::pocket);
    EXPECT_EQ(vudeShown, 1);
}

TEST_F(DrawerTest, ADropAnywhereOnItGoesToTheDrawer) {
    auto view = make(project);
    view->show();
    QMimeData data;
    data.setText(QStringLiteral("Bir not"));
    // On the header, far from the list.
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->visibleCount() == 1; }, 5000));
    EXPECT_EQ(managed.items().constFirst().drawer(), project);

    // Nothing the drawer can hold is refused.
    QMimeData nothing;
    nothing.setData(QStringLiteral("application/x-tavlo-other"), "x");
    QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// The popover's parts, painted at scale 1 and 2: the search field, rows no
// higher than 260 together, the folder caption and the folder and undo buttons.
TEST_F(DrawerTest, ThePopoverIsPainted) {
    for (int item = 1; item <= 8; ++item) managed.add(QStringLiteral("Not %1").arg(item), project);
    const QString path = looseFile(QStringLiteral("rapor.pdf"));
    ASSERT_EQ(managed.add(QList<QUrl>{QUrl::fromLocalFile(path)}, project), 1);
    auto view = make(project);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), 20'000));
    const QColor window = ui::fusionPalette(ColorScheme::light).color(QPalette::Window);
    const auto rectOf = [&](const QWidget* widget) {
        return QRect(widget->mapTo(view.get(), QPoint()), widget->size());
    };
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image((QSizeF(view->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(window);
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        image.save(QDir(tavlo::test::screenshotFolder())
                       .filePath(ratio > 1 ? "vude-drawer-popover@2x.png" : "vude-drawer-popover.png"));
        EXPECT_EQ(image.width(), qRound(290 * ratio));
        // Whether anything but the window's colour is painted in the rectangle.
        const auto inked = [&](const QRect& rect) {
            for (int y = qRound(rect.top() * ratio); y < qRound((rect.bottom() + 1) * ratio); ++y)
                for (int x = qRound(rect.left() * ratio); x < qRound((rect.right() + 1) * ratio); ++x)
                    if (image.pixelColor(x, y) != window) return true;
            return false;
        };
        const auto* list = view->findChild<QListView*>();
        const QRect rows = rectOf(list);
        EXPECT_EQ(rows.height(), 260);
        // Rows are painted down to the list's end, and nothing between it and the caption.
        EXPECT_TRUE(inked(rows.adjusted(0, rows.height() - 30, 0, 0))) << ratio;
        const QRect caption = rectOf(part<QLabel>(*view, "folderCaption"));
        EXPECT_FALSE(inked(QRect(rows.left(), rows.bottom() + 2, rows.width(), caption.top() - rows.bottom() - 3)))
            << ratio;
        EXPECT_TRUE(inked(caption)) << ratio;
        // The search field's base is lighter than the window.
        const QRect search = rectOf(view->findChild<QLineEdit*>());
        const QColor field = image.pixelColor((QPointF(search.center()) * ratio).toPoint());
        EXPECT_GT(field.lightness(), window.lightness()) << ratio;
        EXPECT_TRUE(inked(rectOf(part<QToolButton>(*view, "folderButton")))) << ratio;
        EXPECT_TRUE(inked(rectOf(part<QToolButton>(*view, "undoButton")))) << ratio;
    }
}

// A drawer named as long as users name them: its name ends in "…" in the popover's header, and the caption keeps
// its whole sentence on more lines, in either scheme and at either scale.
TEST_F(DrawerTest, ALongDrawerNameEndsInAnEllipsisAndTheCaptionKeepsItsWholeSentence) {
    ui::kit::test::KitAppearance look;
    const QString name = QStringLiteral("Müşteri görüşmeleri ve sözleşmeler 2026 İĞDE Şirketi");
    const QString id = *managed.createDrawer(name);
    managed.add(QStringLiteral("Sözleşme taslağı ve müşteri görüşmesi notları — İĞDE ekibi 2026"), id);
    ZiboVudeDrawer view({managed, actions, workspace, model, bus, {}}, id, name);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QApplication::processEvents();
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        ui::kit::test::pictureInScheme(look, view, QStringLiteral("vude-drawer-long-name"), scheme);
        EXPECT_TRUE(::tavlo::test::endsInEllipsisWithin(*part<QLabel>(view, "drawerTitle"), name));
        const auto* caption = part<QLabel>(view, "folderCaption");
        EXPECT_EQ(caption->text(), QStringLiteral("Dosyalar Zibo/%1 içine taşınır").arg(name));
        // The whole sentence is laid out in the caption's box, on more than one line.
        EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
        EXPECT_GT(caption->height(), 2 * caption->fontMetrics().height() - 2);
        EXPECT_LE(caption->geometry().right(), view.width() - 16);
    }
}

}  // namespace
}  // namespace tavlo::vude::views

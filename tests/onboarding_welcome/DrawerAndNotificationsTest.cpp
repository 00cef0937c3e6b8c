#include <gtest/gtest.h>
#include "support/AccessibleEventLog.h"
#include "support/AtSpiSignalLog.h"
#include "support/ScreenReaderActions.h"
#include "support/Screenshots.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include "WelcomeFixture.h"
#include "onboarding/welcome/AgendaChoiceRow.h"
#include "onboarding/welcome/CheckCard.h"
#include "onboarding/welcome/DrawerPage.h"
#include "onboarding/welcome/FavoriteChoices.h"
#include "onboarding/welcome/NotificationsPage.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "support/SkipsByDesign.h"

namespace tavlo::onboarding::welcome::test {
namespace {

using namespace std::chrono_literals;
using capabilities::CapabilityAccess;
using server::MokuAccount;
using tavlo::test::ApplicationsTree;

launcher::Item app(const QString& name, const QString& path) {
    return launcher::Item(name, QStringLiteral("app"), path);
}

QStringList names(const QList<launcher::Item>& items) {
    QStringList list;
    for (const launcher::Item& item : items) list << item.name;
    return list;
}

class FavoriteChoicesTest : public WelcomeTest {
protected:
    QString user(const QString& file, const QString& name, const QString& extra = {}) {
        return ApplicationsTree::write(applications.userFolder() + "/" + file, ApplicationsTree::entry(name, extra));
    }
    QString system(const QString& file, const QString& name, const QString& extra = {}) {
        return ApplicationsTree::write(applications.systemFolder() + "/" + file, ApplicationsTree::entry(name, extra));
    }
    FavoriteChoices choices{platform::ApplicationFolders::fromEnvironment(), {flatpakRoot()}};
    QString flatpakRoot() const { return environment.path() + "/flatpak"; }
};

TEST_F(FavoriteChoicesTest, OffersValidEntriesInTheApplicationFoldersOncePerIdInNameOrder) {
    const QString outside = environment.path() + "/elsewhere/stray.desktop";
    ApplicationsTree::write(outside, ApplicationsTree::entry("Stray"));
    const QString linkedIn = applications.userFolder() + "/linked.desktop";
    QFile::link(system("kde/target.desktop", "Linked"), linkedIn);
    const QString linkedOut = applications.userFolder() + "/escaped.desktop";
    QFile::link(outside, linkedOut);
    const QString flatpak = ApplicationsTree::write(
        flatpakRoot() + "/app/org.example.Paint/current/active/export/share/applications/org.example.Paint.desktop",
        ApplicationsTree::entry("Paint"));
    const QString exported = environment.path() + "/flatpak-exports/org.example.Paint.desktop";
    QDir().mkpath(QFileInfo(exported).path());
    QFile::link(flatpak, exported);

    const QList<launcher::Item> catalogue = {
        app("App 10", system("app10.desktop", "App 10")),
        app("App 2", user("app2.desktop", "App 2")),
        app("Alpha", user("dup.desktop", "Alpha")),
        app("Beta", system("dup.desktop", "Beta")),  // the same desktop-file id
        app("Quiet", user("quiet.desktop", "Quiet", "NoDisplay=true\n")),
        app("Removed", user("removed.desktop", "Removed", "Hidden=true\n")),
        app("Link", user("link.desktop", "Link", "Type=Link\n")),
        app("Gone", applications.userFolder() + "/gone.desktop"),
        app("Stray", outside),
        app("Linked", linkedIn),
        app("Escaped", linkedOut),
        app("Paint", exported),
        launcher::Item(QStringLiteral("No path"), QStringLiteral("app")),
    };
    EXPECT_EQ(names(choices.offered(catalogue, "   ")), (QStringList{"Alpha", "App 2", "App 10", "Linked", "Paint"}));
    EXPECT_EQ(names(choices.offered(catalogue, "app")), (QStringList{"App 2", "App 10"}));
    // The id was claimed by the first entry, which the search does not match.
    EXPECT_TRUE(choices.offered(catalogue, "Beta").isEmpty());
    // Items come back as they were, their own paths included.
    EXPECT_EQ(choices.offered(catalogue, "Paint").value(0).value, exported);

    // An edited entry is read again.
    const QString edited = ApplicationsTree::write(applications.userFolder() + "/app2.desktop",
                                                   ApplicationsTree::entry("App 2", "NoDisplay=true\n"));
    QFile file(edited);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(10), QFileDevice::FileModificationTime));
    EXPECT_EQ(names(choices.offered(catalogue, "app")), QStringList{"App 10"});
}

TEST_F(FavoriteChoicesTest, SameNamesKeepCatalogueOrderAndSearchIgnoresCase) {
    const QList<launcher::Item> catalogue = {
        app("Editör", user("b.desktop", "Editör")),
        app("Editör", user("a.desktop", "Editör")),
        app("İzle", user("c.desktop", "İzle")),
    };
    const QList<launcher::Item> offered = choices.offered(catalogue, "");
    ASSERT_EQ(offered.size(), 3);
    EXPECT_TRUE(offered[0].value->endsWith("b.desktop"));
    EXPECT_EQ(names(choices.offered(catalogue, "EDİTÖR")), (QStringList{"Editör", "Editör"}));
    EXPECT_EQ(names(choices.offered(catalogue, "izle")), QStringList{"İzle"});
}

class DrawerPageTest : public WelcomeTest {
protected:
    DrawerPage* open() {
        account->setStep(MokuAccount::Drawer);
        return view->page<DrawerPage>();
    }
    // The page once its catalog lists the one application "Editör"; null when it never does.
    DrawerPage* openWithOneTile() {
        DrawerPage* page = open();
        ApplicationsTree::write(applications.userFolder() + "/editor.desktop", ApplicationsTree::entry("Editör"));
        const bool listed = waitUntil([&] {
            clock.advance(31s);
            catalog.refresh();
            return page->tiles()->rowCount() == 1;
        });
        return listed ? page : nullptr;
    }
    // The page once its catalog lists "Editör" and "Posta"; null when it never does. A scan the window started when
    // it opened may still run and miss the new entries: it is asked again until one sees them.
    DrawerPage* openWithTwoTiles() {
        DrawerPage* page = open();
        ApplicationsTree::write(applications.userFolder() + "/editor.desktop", ApplicationsTree::entry("Editör"));
        ApplicationsTree::write(applications.systemFolder() + "/mail.desktop", ApplicationsTree::entry("Posta"));
        const bool listed = waitUntil([&] {
            clock.advance(31s);
            catalog.refresh();
            return page->tiles()->rowCount() == 2;
        });
        return listed ? page : nullptr;
    }
    std::unique_ptr<MokuWelcomeView> view = makeView();
};

TEST_F(DrawerPageTest, TilesFollowTheCatalogueAndTheSearchAndTickFavourites) {
    DrawerPage* page = open();
    EXPECT_EQ(page->emptyState()->label()->text(), QStringLiteral("Uygulamalar taranıyor…"));
    ApplicationsTree::write(applications.userFolder() + "/editor.desktop", ApplicationsTree::entry("Editör"));
    ApplicationsTree::write(applications.systemFolder() + "/mail.desktop", ApplicationsTree::entry("Posta"));
    clock.advance(31s);
    catalog.refresh();
    ASSERT_TRUE(waitUntil([&] { return page->tiles()->rowCount() == 2; }));
    EXPECT_TRUE(page->grid()->isVisibleTo(view.get()));
    EXPECT_EQ(page->grid()->height(), 190);

    page->tiles()->toggle(0);
    const QString editor = *page->tiles()->offers()[0].value;
    EXPECT_EQ(account->favoriteAppPaths(), QSet<QString>{editor});
    EXPECT_EQ(view->selectionSummary()->text(), QStringLiteral("0 dosya veya klasör · 1 uygulama"));

    page->searchField()->setFocus();
    QTest::keyClicks(page->searchField(), QStringLiteral("post"));
    EXPECT_EQ(names(page->tiles()->offers()), QStringList{"Posta"});
    QTest::keyClicks(page->searchField(), QStringLiteral("x"));
    EXPECT_FALSE(page->grid()->isVisibleTo(view.get()));
    EXPECT_EQ(page->emptyState()->label()->text(), QStringLiteral("Bu adla bir uygulama bulamadım."));
    page->searchField()->clear();
    emit page->searchField()->textEdited(QString());
    EXPECT_EQ(page->tiles()->index(0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A search a screen reader or dictation sets, with no key pressed, filters as typing does.
    ::tavlo::test::setTextAsScreenReader(*page->searchField(), QStringLiteral("edi"));
    EXPECT_EQ(names(page->tiles()->offers()), QStringList{"Editör"});
    ::tavlo::test::setTextAsScreenReader(*page->searchField(), QString());
    EXPECT_EQ(page->tiles()->rowCount(), 2);

    const QList<SchemePicture> pictures = pictureInBothSchemes(*view, QStringLiteral("welcome-drawer"));
    const QRect tile = page->grid()->visualRect(page->tiles()->index(0));
    const QPoint inside = page->grid()->viewport()->mapTo(view.get(), tile.topLeft() + QPoint(tile.width() / 2, 3));
    for (const SchemePicture& picture : pictures) {
        const QColor base = ui::roleColour(ui::ColourRole::base, picture.scheme);
        EXPECT_TRUE(ui::kit::test::near(
            ui::kit::test::pixel(picture.image, inside),
            ui::kit::test::blended(ui::kit::withOpacity(welcomeAccent(picture.scheme), 0.09), base), 4));
        // No entry has an icon here: each tile shows the application symbol where its icon would be.
        const QRect icon(page->grid()->viewport()->mapTo(view.get(), tile.topLeft() + QPoint(35, 11)), QSize(28, 28));
        EXPECT_GE(ui::kit::test::inkOf(picture.sharp, icon).contrast(), 3.0) << "no icon in the tile";
    }

    // A click on the tile unticks it.
    QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {}, tile.center());
    EXPECT_TRUE(account->favoriteAppPaths().isEmpty());
}

TEST_F(DrawerPageTest, TilesAreCheckableAndTickedFromTheKeyboardWithAVisibleFocus) {
    DrawerPage* page = openWithTwoTiles();
    ASSERT_NE(page, nullptr) << "the catalog never listed the applications";
    QListView* grid = page->grid();
    EXPECT_TRUE(page->tiles()->flags(page->tiles()->index(0)) & Qt::ItemIsUserCheckable);
    QAccessibleInterface* heardGrid = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(heardGrid, nullptr);
    EXPECT_EQ(heardGrid->role(), QAccessible::List);
    EXPECT_EQ(heardGrid->text(QAccessible::Name), QStringLiteral("Uygulamalar")) << "the grid is heard by name";

    const QRect first = grid->visualRect(page->tiles()->index(0));
    const QPoint ring = first.topLeft() + QPoint(first.width() / 2, 1);
    const QColor unfocused = grid->viewport()->grab().toImage().pixelColor(ring);

    // Tab reaches the grid as it reaches every control; the first tile is the keyboard's.
    QApplication::setActiveWindow(view.get());
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(grid->currentIndex().row(), 0);
    const QString editor = *page->tiles()->offers()[0].value;
    const QString mail = *page->tiles()->offers()[1].value;
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(account->favoriteAppPaths(), QSet<QString>{editor});
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(account->favoriteAppPaths(), (QSet<QString>{editor, mail}));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(account->favoriteAppPaths(), QSet<QString>{editor});

    // The tile the keyboard is on is ringed.
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_NE(grid->viewport()->grab().toImage().pixelColor(ring), unfocused);
    ui::kit::test::screenshot(*view, QStringLiteral("welcome-drawer-keyboard"),
                              ui::roleColour(ui::ColourRole::base, vude::ColorScheme::light));
}

TEST_F(DrawerPageTest, ChosenFilesAreListedOnceAndRemovedAtOnce) {
    DrawerPage* page = open();
    const QUrl folder = QUrl::fromLocalFile(environment.path() + "/Projeler");
    click(page->addTile());
    ASSERT_TRUE(neighbours.pendingChoice);
    neighbours.pendingChoice({folder});
    click(page->addTile());
    neighbours.pendingChoice({folder});
    click(page->addTile());
    neighbours.pendingChoice({});
    EXPECT_EQ(account->drawerURLs(), QList<QUrl>{folder});
    ChosenFileView* list = page->chosenFiles();
    ASSERT_EQ(list->model()->rowCount(), 1);
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->height() > 0; }, 20'000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tavlo::test::saveScreenshot(*page, QStringLiteral("welcome-drawer-chosen")));
    const QModelIndex row = list->model()->index(0, 0);
    EXPECT_EQ(row.data().toString(), QStringLiteral("Projeler"));
    EXPECT_EQ(row.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Projeler kaldır"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->removeRect(row).center());
    EXPECT_TRUE(account->drawerURLs().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_TRUE(list->isHidden());
}

// A file chosen or removed touches no other row; the keyboard removes the chosen one.
TEST_F(DrawerPageTest, ChosenFilesChangeRowByRowAndTheKeyboardRemovesOne) {
    DrawerPage* page = open();
    view->show();
    const auto file = [&](const QString& name) { return QUrl::fromLocalFile(environment.path() + "/" + name); };
    account->setDrawerURLs({file("Belgeler"), file("Proje")});
    ChosenFileView* list = page->chosenFiles();
    const QPersistentModelIndex project = list->model()->index(1, 0);
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    account->setDrawerURLs({file("Belgeler"), file("Müzik"), file("Proje")});
    ASSERT_EQ(list->model()->rowCount(), 3);
    ASSERT_TRUE(project.isValid());
    EXPECT_EQ(project.row(), 2);

    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(account->drawerURLs(), (QList<QUrl>{file("Belgeler"), file("Proje")}));
    EXPECT_EQ(project.row(), 1);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(account->drawerURLs().size(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(resets.count(), 0);
}

// A screen reader's Toggle on a tile ticks it as a click does, and says so.
TEST_F(DrawerPageTest, AScreenReadersToggleTicksATile) {
    DrawerPage* page = openWithOneTile();
    ASSERT_NE(page, nullptr) << "the catalog never listed the application";
    const QString editor = *page->tiles()->offers()[0].value;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(page->grid());
    ASSERT_NE(grid, nullptr);
    const auto tile = [&]() -> QAccessibleInterface* {
        for (int index = 0; index < grid->childCount(); ++index)
            if (QAccessibleInterface* child = grid->child(index);
                child && child->text(QAccessible::Name) == QStringLiteral("Editör"))
                return child;
        return nullptr;
    };
    ASSERT_NE(tile(), nullptr);
    ASSERT_NE(tile()->actionInterface(), nullptr);
    EXPECT_TRUE(tile()->state().checkable);
    tile()->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(account->favoriteAppPaths(), QSet<QString>{editor});
    EXPECT_TRUE(tile()->state().checked);
    tile()->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(account->favoriteAppPaths().isEmpty());
    EXPECT_FALSE(tile()->state().checked);
}

// A tile ticked from the keyboard is told as its checked state changing, as a check box's is.
TEST_F(DrawerPageTest, ATickedTileIsToldAsCheckedWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_onboarding_welcome_screen_reader_tests");
    DrawerPage* page = openWithOneTile();
    ASSERT_NE(page, nullptr) << "the catalog never listed the application";
    QListView* grid = page->grid();
    grid->setFocus(Qt::TabFocusReason);
    ::tavlo::test::AccessibleEventLog told;
    QTest::keyClick(grid, Qt::Key_Space);
    const auto checkedTold = [&] {
        int count = 0;
        for (const auto& event : told.events)
            if (event.type == QAccessible::StateChanged && event.changed.checked && event.name == "Editör") ++count;
        return count;
    };
    EXPECT_EQ(checkedTold(), 1);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(checkedTold(), 2);
}

// Each press tells its own tile only; the profile read again with the same favourites tells none; and the page
// hidden (the welcome done and kept) tells nothing while the favourites change elsewhere.
TEST_F(DrawerPageTest, OnlyTheTickedTileIsToldAndAHiddenPageTellsNothingWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_onboarding_welcome_screen_reader_tests");
    DrawerPage* page = openWithTwoTiles();
    ASSERT_NE(page, nullptr) << "the catalog never listed the applications";
    QListView* grid = page->grid();
    grid->setFocus(Qt::TabFocusReason);
    ::tavlo::test::AccessibleEventLog told;
    const auto checkedTold = [&] {
        QStringList tiles;
        for (const auto& event : told.events)
            if (event.type == QAccessible::StateChanged && event.changed.checked) tiles << event.name;
        return tiles;
    };
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(checkedTold(), QStringList{grid->currentIndex().data().toString()});
    told.events.clear();
    emit account->changed();
    emit account->changed();
    EXPECT_EQ(checkedTold(), QStringList()) << "the profile read again changed no tile";

    view->hide();
    page->tiles()->toggle(1);
    page->tiles()->toggle(0);
    EXPECT_EQ(checkedTold(), QStringList()) << "the hidden page told";
}

// The grid of applications reached by the keyboard is heard on its first tile, told after the grid itself, so the
// first arrow is heard from it.
TEST_F(DrawerPageTest, TheGridReachedByTheKeyboardIsHeardOnItsFirstTileWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_onboarding_welcome_screen_reader_tests");
    DrawerPage* page = openWithOneTile();
    ASSERT_NE(page, nullptr) << "the catalog never listed the application";
    QListView* grid = page->grid();
    QWidget* window = grid->window();
    window->setAttribute(Qt::WA_DontShowOnScreen, false);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 20'000));
    ::tavlo::test::AccessibleEventLog told;
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.lastFocus().endsWith(QStringLiteral(" Editör")); }))
        << "the last focus told was: " << told.lastFocus().toStdString();
}

class NotificationsPageTest : public WelcomeTest {
protected:
    NotificationsPageTest() {
        ApplicationsTree::write(applications.userFolder() + "/org.telegram.desktop.desktop",
                                ApplicationsTree::entry("Telegram Desktop"));
    }
    NotificationsPage* open() {
        account->setStep(MokuAccount::NotificationSources);
        return view->page<NotificationsPage>();
    }
    std::unique_ptr<MokuWelcomeView> view = makeView();
};

// A section opened or closed is told on the accessibility bus, where a screen reader keeps the state it was last
// told: without it the opened section goes on being heard as collapsed.
TEST_F(NotificationsPageTest, OpeningASectionIsToldOnTheBusWhereAScreenReaderListens) {
    ::tavlo::test::AtSpiSignalLog bus;
    if (!bus.listening())
        GTEST_SKIP() << tavlo::test::kSkipsByDesign
                     << "no accessibility bus: tavlo_onboarding_welcome_screen_reader_tests";
    NotificationsPage* page = open();
    QAbstractButton& header = *page->groups()[1]->header();
    header.click();
    EXPECT_TRUE(bus.waitFor(header, QStringLiteral("expanded"), 1)) << "the opening was not told";
    header.click();
    EXPECT_TRUE(bus.waitFor(header, QStringLiteral("expanded"), 0)) << "the closing was not told";
}

TEST_F(NotificationsPageTest, StatusSwitchesActAtOnceOnTheCapabilities) {
    NotificationsPage* page = open();
    for (DisclosureGroup* group : page->groups()) EXPECT_FALSE(group->expanded());
    EXPECT_EQ(page->groups()[1]->header()->text(), QStringLiteral("Bilgisayar durumu ve özetler"));
    // Each title is heard as a button that says whether its section is open.
    QAccessibleInterface* title = QAccessible::queryAccessibleInterface(page->groups()[1]->header());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->role(), QAccessible::Button);
    EXPECT_EQ(title->text(QAccessible::Name), QStringLiteral("Bilgisayar durumu ve özetler"));
    EXPECT_TRUE(title->state().expandable);
    EXPECT_FALSE(title->state().expanded);
    title->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(page->groups()[1]->expanded());
    EXPECT_TRUE(title->state().expanded);
    page->groups()[1]->header()->click();
    EXPECT_FALSE(title->state().expanded);
    page->groups()[1]->header()->click();
    CheckCard* batterySwitch = page->statusSwitches()[0];
    EXPECT_EQ(batterySwitch->title(), QStringLiteral("Pil ve şarj"));
    batterySwitch->click();
    EXPECT_TRUE(battery.enabled());
    EXPECT_EQ(preferences->boolean(QStringLiteral("capability.battery.enabled")), true);
    wake.setEnabled(true);
    EXPECT_TRUE(page->statusSwitches()[2]->isChecked());
}

TEST_F(NotificationsPageTest, ASourceWaitsForTheReadingPermission) {
    NotificationsPage* page = open();
    ASSERT_EQ(page->sourceIds(), QStringList{"telegram"});
    EXPECT_EQ(page->noSources(), nullptr);
    CheckCard* telegram = page->sourceRows()[0];
    EXPECT_EQ(page->permissionNote()->label()->text(),
              QStringLiteral("Bu oturum bildirimlerin izlenmesine izin vermiyor. İzin gelmeden seçim yapılmaz."));

    telegram->click();
    EXPECT_FALSE(telegram->isChecked());
    EXPECT_TRUE(account->notificationAppIDs().isEmpty());
    ASSERT_NE(view->permissionAlert(), nullptr);
    EXPECT_EQ(view->state().pendingNotificationID, QStringLiteral("telegram"));

    neighbours.trusted = true;
    clock.advance(5s);
    EXPECT_TRUE(telegram->isChecked());
    EXPECT_EQ(account->notificationAppIDs(), QSet<QString>{"telegram"});
    EXPECT_EQ(page->permissionNote()->label()->text(),
              QStringLiteral("Bu oturumda bildirimleri okuyabiliyorum. Takip edeceğim uygulamaları seçebilirsin."));
    telegram->click();
    EXPECT_TRUE(account->notificationAppIDs().isEmpty());
    telegram->click();
    EXPECT_EQ(account->notificationAppIDs(), QSet<QString>{"telegram"});
}

// A screen reader's Toggle turns a card or box without a click: each stores what it shows, as a click does.
TEST_F(NotificationsPageTest, EverySwitchOfTheStepActsOnAScreenReadersToggle) {
    calendarBackend->accessState = CapabilityAccess::allowed;
    neighbours.trusted = true;
    NotificationsPage* page = open();
    for (DisclosureGroup* group : page->groups()) group->header()->click();
    const QList<capabilities::SwitchedCapability*> monitors = {&battery, &network, &wake};
    for (qsizetype i = 0; i < monitors.size(); ++i) {
        SCOPED_TRACE(page->statusSwitches()[i]->title().toStdString());
        ::tavlo::test::toggleAsScreenReader(*page->statusSwitches()[i]);
        EXPECT_TRUE(monitors[i]->enabled());
        EXPECT_TRUE(page->statusSwitches()[i]->isChecked());
    }
    EXPECT_EQ(preferences->boolean(QStringLiteral("capability.network.enabled")), true);

    CheckCard* telegram = page->sourceRows()[0];
    ::tavlo::test::toggleAsScreenReader(*telegram);
    EXPECT_EQ(account->notificationAppIDs(), QSet<QString>{"telegram"});
    EXPECT_TRUE(telegram->isChecked());
    ::tavlo::test::toggleAsScreenReader(*telegram);
    EXPECT_TRUE(account->notificationAppIDs().isEmpty());
    EXPECT_FALSE(telegram->isChecked());

    AgendaChoiceRow* row = page->agendaRows()[0];
    ::tavlo::test::toggleAsScreenReader(*row->box());
    neighbours.becomeActive();
    EXPECT_TRUE(calendar.enabled());
    EXPECT_TRUE(row->box()->isChecked());
    EXPECT_EQ(row->status()->label()->text(), QStringLiteral("İzin verildi · Etkin"));
    ::tavlo::test::toggleAsScreenReader(*row->box());
    EXPECT_FALSE(calendar.enabled());
    EXPECT_EQ(preferences->boolean(QStringLiteral("capability.calendar.enabled")), false);
}

TEST_F(NotificationsPageTest, WithoutInstalledSourcesThePageSaysSo) {
    QFile::remove(applications.userFolder() + "/org.telegram.desktop.desktop");
    NotificationsPage* page = open();
    EXPECT_TRUE(page->sourceRows().isEmpty());
    ASSERT_NE(page->noSources(), nullptr);
    EXPECT_EQ(sourceSymbol("gmail"), "envelope");
    EXPECT_EQ(sourceSymbol("whatsapp"), "message");
    EXPECT_EQ(sourceSymbol("slack"), "bell");
}

// The calendar store is opened only once its box is ticked: showing the step
// asks nothing of it, denied or not.
TEST_F(NotificationsPageTest, TheAgendaRowEnablesWithAccessAndTakesUpAccessGrantedLater) {
    calendarBackend->accessState = CapabilityAccess::denied;
    AgendaChoiceRow* row = open()->agendaRows()[0];
    neighbours.becomeActive();
    EXPECT_EQ(agendaOpens, 0);
    EXPECT_FALSE(row->box()->isChecked());
    EXPECT_FALSE(row->status()->isVisibleTo(row));
    row->box()->click();
    EXPECT_EQ(agendaOpens, 1) << "the calendar only";
    EXPECT_EQ(row->status()->label()->text(),
              QStringLiteral("İzin verilmedi. Yeniden seçerek masaüstü ayarlarını açabilirsin."));
    EXPECT_EQ(settingsLinks.size(), 1);
    EXPECT_FALSE(row->box()->isChecked());
    EXPECT_TRUE(row->awaitingPermission());

    calendarBackend->accessState = CapabilityAccess::allowed;
    neighbours.becomeActive();
    EXPECT_TRUE(calendar.enabled());
    EXPECT_TRUE(row->box()->isChecked());
    EXPECT_EQ(row->status()->label()->text(), QStringLiteral("İzin verildi · Etkin"));

    row->box()->click();
    EXPECT_FALSE(calendar.enabled());
    EXPECT_EQ(preferences->boolean(QStringLiteral("capability.calendar.enabled")), false);

    calendarBackend->accessState = CapabilityAccess::restricted;
    neighbours.becomeActive();
    EXPECT_FALSE(row->box()->isEnabled());
    EXPECT_EQ(row->status()->label()->text(), QStringLiteral("Bu bilgisayarda erişim kısıtlanmış."));

    // A choice already stored on opens its capability as the step shows.
    agendaOpens = 0;
    preferences->set(QStringLiteral("capability.reminders.enabled"), true);
    const std::unique_ptr<MokuWelcomeView> again = makeView();
    ASSERT_NE(again->page<NotificationsPage>(), nullptr);
    EXPECT_EQ(agendaOpens, 1);
    for (DisclosureGroup* group : view->page<NotificationsPage>()->groups()) group->header()->click();
    QApplication::processEvents();
    pictureInBothSchemes(*view, QStringLiteral("welcome-notifications"));
}

// The calendar's and the reminders' boxes and the status switches' marks, ticked or not, are square boxes that stand
// out 3:1 from the card each lies on, in both schemes: on the dark card a box drawn by the desktop style all but
// vanished.
TEST_F(NotificationsPageTest, EveryBoxAndRoundMarkStandsOutFromItsCardInBothSchemes) {
    NotificationsPage* page = open();
    for (DisclosureGroup* group : page->groups())
        if (!group->expanded()) group->header()->click();
    page->statusSwitches()[0]->click();
    page->agendaRows()[1]->box()->setChecked(true);
    QApplication::processEvents();
    struct Mark {
        QWidget* card;
        QRect area;
        std::string name;
    };
    QList<Mark> marks;
    for (AgendaChoiceRow* row : page->agendaRows()) {
        QCheckBox* box = row->box();
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        marks.append({row, QRect(box->mapTo(row, indicator.topLeft()), indicator.size()), box->text().toStdString()});
    }
    for (CheckCard* card : page->statusSwitches()) {
        auto* mark = card->findChildren<SymbolView*>().first();
        marks.append({card, QRect(mark->mapTo(card, QPoint()), mark->size()), card->title().toStdString()});
    }
    for (const vude::ColorScheme scheme : {vude::ColorScheme::dark, vude::ColorScheme::light}) {
        look.paint(scheme);
        QApplication::processEvents();
        const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
        for (qsizetype index = 0; index < marks.size(); ++index) {
            const Mark& mark = marks[index];
            ASSERT_TRUE(mark.card->isVisibleTo(view.get())) << mark.name;
            // Each card by itself, over the window colour it lies on, at scale 2.
            const QImage picture = ui::kit::test::render(*mark.card, 2, base);
            ui::kit::test::screenshot(
                *mark.card, QStringLiteral("welcome-mark-%1-%2").arg(index).arg(ui::kit::test::schemeName(scheme)),
                base);
            const QColor card = ui::kit::test::pixel(picture, QPoint(mark.card->width() / 2, 3));
            QColor strongest = card;
            const QRect pixels(mark.area.topLeft() * 2, mark.area.size() * 2);
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    if (ui::kit::test::contrastRatio(picture.pixelColor(x, y), card) >
                        ui::kit::test::contrastRatio(strongest, card))
                        strongest = picture.pixelColor(x, y);
            EXPECT_GE(ui::kit::test::contrastRatio(strongest, card), 3.0)
                << mark.name << " in " << ui::kit::test::schemeName(scheme).toStdString() << ": "
                << strongest.name().toStdString() << " on " << card.name().toStdString();
            // A square box, as each is a choice of its own: its corner, a fifth in from the mark's, is drawn on,
            // where a round mark leaves the card bare.
            const QPoint corner =
                ((QPointF(mark.area.topLeft()) + QPointF(mark.area.width(), mark.area.height()) * (4.7 / 24)) * 2)
                    .toPoint();
            double cornerContrast = 1;
            for (int y = corner.y() - 1; y <= corner.y() + 1; ++y)
                for (int x = corner.x() - 1; x <= corner.x() + 1; ++x)
                    cornerContrast =
                        std::max(cornerContrast, ui::kit::test::contrastRatio(picture.pixelColor(x, y), card));
            EXPECT_GE(cornerContrast, 2.0) << mark.name << ": a round mark, not a box";
        }
    }
}

}  // namespace
}  // namespace tavlo::onboarding::welcome::test

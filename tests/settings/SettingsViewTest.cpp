#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "SettingsFixture.h"
#include "core/Localization.h"
#include "settings/SearchResultDelegate.h"
#include "settings/SearchResultModel.h"
#include "settings/SettingsHeader.h"
#include "settings/SettingsSidebar.h"
#include "support/AccessibleEventLog.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {
namespace {

using test::SettingsFixture;

bool showsResults(const SettingsFixture& f) {
    return f.find(QStringLiteral("searchResults")) != nullptr;
}

TEST(SettingsViewTest, OpensOnTheVudePageAndMapsTheAliases) {
    struct Case {
        SettingsPage given;
        SettingsPage shown;
    };
    for (const Case c : {Case{SettingsPage::island, SettingsPage::island}, Case{SettingsPage::moku, SettingsPage::chat},
                         Case{SettingsPage::menu, SettingsPage::pocket}}) {
        SettingsFixture f(c.given);
        EXPECT_EQ(f.view->selection(), c.shown);
        EXPECT_EQ(f.view->header()->title(), page::title(c.shown));
    }
    SettingsFixture f;
    EXPECT_TRUE(f.view->sidebar()->row(SettingsPage::island)->highlighted());
    EXPECT_FALSE(f.view->sidebar()->row(SettingsPage::chat)->highlighted());
    EXPECT_EQ(f.view->header()->tile()->symbol(), page::tileSymbol(SettingsPage::island));
}

TEST(SettingsViewTest, RequestsAreAppliedInOrderAndCleared) {
    SettingsFixture f;
    // Pending when the window appears: the page request wins over the capability request.
    f.requests.page = SettingsPage::menu;
    f.requests.capabilities = true;
    f.view->show();
    EXPECT_EQ(f.view->selection(), SettingsPage::pocket);
    EXPECT_FALSE(f.requests.page.has_value());
    EXPECT_FALSE(f.requests.capabilities);
    EXPECT_EQ(f.drawers.imports, 1);
    EXPECT_EQ(f.account.restores, 1);

    // A request while a search is active and the memory manager is open clears both.
    f.view->select(SettingsPage::chat);
    f.view->setMemoryPresented(true);
    f.view->setSearch(QStringLiteral("ses"));
    f.requests.request(SettingsPage::moku);
    EXPECT_EQ(f.view->selection(), SettingsPage::chat);
    EXPECT_TRUE(f.view->search().isEmpty());
    EXPECT_FALSE(f.view->memoryPresented());
    EXPECT_TRUE(f.view->sidebar()->searchField()->text().isEmpty());
    EXPECT_FALSE(f.requests.page.has_value());

    f.requests.presentCapabilities();
    EXPECT_EQ(f.view->selection(), SettingsPage::notifications);
    EXPECT_FALSE(f.requests.capabilities);
}

TEST(SettingsViewTest, SignOutResetsTheMemoriesAndLeavingChatClosesTheManager) {
    SettingsFixture f(SettingsPage::chat);
    f.account.sign(true, QStringLiteral("ada"));
    EXPECT_EQ(f.view->sidebar()->accountButton()->initial(), QStringLiteral("A"));
    EXPECT_EQ(f.view->sidebar()->accountButton()->firstLine(), QStringLiteral("ada"));
    EXPECT_EQ(f.account.memoryResets, 0);
    f.account.sign(false);
    EXPECT_EQ(f.account.memoryResets, 1);
    EXPECT_EQ(f.view->sidebar()->accountButton()->firstLine(), QStringLiteral("Giriş yap"));
    EXPECT_EQ(f.view->sidebar()->accountButton()->secondLine(), QStringLiteral("Zibo AI ve eşitleme için"));
    EXPECT_TRUE(f.view->sidebar()->accountButton()->initial().isEmpty());
    f.account.sign(true);
    EXPECT_EQ(f.view->sidebar()->accountButton()->firstLine(), QStringLiteral("Zibo hesabın"));

    f.view->setMemoryPresented(true);
    EXPECT_NE(f.find(QStringLiteral("memoryManager")), nullptr);
    EXPECT_EQ(f.view->header()->title(), QStringLiteral("Zibo’nun Hafızası"));
    EXPECT_EQ(f.view->header()->tile()->symbol(), QStringLiteral("brain.head.profile"));
    f.view->select(SettingsPage::meeting);
    f.view->select(SettingsPage::chat);
    EXPECT_EQ(f.find(QStringLiteral("memoryManager")), nullptr);
    QWidget* voice = f.find(QStringLiteral("voiceSettings"));
    ASSERT_NE(voice, nullptr);
    // A placed view takes the kit's look with the window.
    EXPECT_EQ(voice->style(), f.view->style());
    EXPECT_NE(voice->style(), QApplication::style());
}

TEST(SettingsViewTest, TypingSearchesAtOnceClearingBringsThePageBackAndAResultSelectsItsPage) {
    SettingsFixture f(SettingsPage::meeting);
    f.view->show();
    QLineEdit* search = f.view->sidebar()->searchField();
    QTest::keyClicks(search, QStringLiteral("s"));
    EXPECT_TRUE(showsResults(f));
    QTest::keyClicks(search, QStringLiteral("es"));
    ASSERT_TRUE(showsResults(f));
    EXPECT_EQ(f.view->header()->title(), QStringLiteral("Arama sonuçları"));
    EXPECT_EQ(f.view->header()->subtitle(), QStringLiteral("“ses” için bulunan ayarlar."));
    EXPECT_FALSE(f.view->header()->tile()->isVisibleTo(f.view.get()));
    EXPECT_FALSE(f.view->sidebar()->row(SettingsPage::meeting)->highlighted());
    f.view->layout()->activate();
    QApplication::processEvents();
    const QImage results =
        ui::kit::test::screenshot(*f.view, QStringLiteral("settings-results-ses"), ui::kit::SettingsTheme::base());
    // The results stand on one card: its plate shows behind the first entry.
    auto* card = f.view->content()->findChild<ui::kit::SettingsCard*>();
    ASSERT_NE(card, nullptr);
    const QColor plate = ui::kit::test::pixel(results, card->mapTo(f.view.get(), QPoint(card->width() / 2, 2)));
    EXPECT_TRUE(ui::kit::test::near(
        plate, ui::kit::test::blended(ui::kit::SettingsTheme::card(), ui::kit::SettingsTheme::base())));

    QAbstractButton* clear = f.view->sidebar()->clearButton();
    ASSERT_TRUE(clear->isVisibleTo(f.view.get()));
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_FALSE(showsResults(f));
    EXPECT_EQ(f.view->selection(), SettingsPage::meeting);
    EXPECT_EQ(f.view->header()->title(), QStringLiteral("Zibo Meet"));

    QTest::keyClicks(search, QStringLiteral("bildirim"));
    auto* list = f.find<QListView>(QStringLiteral("resultList"));
    ASSERT_NE(list, nullptr);
    const auto* found = static_cast<const SearchResultModel*>(list->model());
    const int row = found->row(SettingsPage::notifications);
    ASSERT_GE(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found->index(row)).center());
    EXPECT_EQ(f.view->selection(), SettingsPage::notifications);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_FALSE(showsResults(f));

    QTest::keyClicks(search, QStringLiteral("zzyzx"));
    EXPECT_NE(f.find(QStringLiteral("noResults")), nullptr);
}

// Moving through the settings by the keyboard is heard though the keys stay in the sidebar or the search field: the
// page a row opens, what a search found; the results are a named list that Tab reaches after the sidebar, before the
// window's own controls made after the view ("Kapat"), and a result opens its page with the keys on its first control.
TEST(SettingsViewTest, MovingThroughTheSettingsByTheKeyboardIsHeardWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_settings_screen_reader_tests");
    // Made before the view, so that it outlives it: the view is the fixture's own.
    QWidget window;
    SettingsFixture f(SettingsPage::island);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(f.view.get());
    auto* close = new QPushButton(QStringLiteral("Kapat"), &window);
    column->addWidget(close);
    window.resize(900, 700);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 20000));
    ::tavlo::test::AccessibleEventLog told;

    PageRow* meeting = f.view->sidebar()->row(SettingsPage::meeting);
    meeting->setFocus(Qt::TabFocusReason);
    QTest::keyClick(meeting, Qt::Key_Space);
    ASSERT_EQ(f.view->selection(), SettingsPage::meeting);
    EXPECT_EQ(told.spoken(), QStringList{QStringLiteral("Zibo Meet")});

    told.events.clear();
    QLineEdit* search = f.view->sidebar()->searchField();
    search->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(search, QStringLiteral("bildirim"));
    const qsizetype found = page::results(QStringLiteral("bildirim")).size();
    ASSERT_GT(found, 0);
    ASSERT_FALSE(told.spoken().isEmpty()) << "the search was not heard";
    EXPECT_EQ(told.spoken().last(), QStringLiteral("%1 ayar bulundu.").arg(found));
    EXPECT_EQ(told.spoken().removeDuplicates(), 0) << told.spoken().join(" | ").toStdString();
    auto* list = f.find<QListView>(QStringLiteral("resultList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), QStringLiteral("Arama sonuçları"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    QWidget* stop = search;
    QStringList passed;
    for (int press = 0; press < 80 && stop != list && stop != close; ++press) {
        stop = stop->nextInFocusChain();
        while ((stop->focusPolicy() & Qt::TabFocus) == 0 || !stop->isVisibleTo(&window))
            stop = stop->nextInFocusChain();
        passed << QString::fromLatin1(stop->metaObject()->className()) + u' ' + stop->accessibleName();
    }
    EXPECT_EQ(stop, list) << "Tab from the search went through " << passed.join(" | ").toStdString();

    told.events.clear();
    list->setFocus(Qt::TabFocusReason);
    const auto* model = static_cast<const SearchResultModel*>(list->model());
    list->setCurrentIndex(model->index(model->row(SettingsPage::notifications)));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(f.view->selection(), SettingsPage::notifications);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr && f.view->content()->isAncestorOf(focused);
    })) << "the keys went to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName().toStdString() : "nothing");
    EXPECT_TRUE(told.spoken().contains(f.view->header()->title()));

    // The vude's row keeps its "Açık" for the pointer; a screen reader does not hear it as the row's state.
    PageRow* island = f.view->sidebar()->row(SettingsPage::island);
    EXPECT_EQ(island->toolTip(), QStringLiteral("Açık"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(island)->text(QAccessible::Description), QString());
}

TEST(SettingsViewTest, SearchResultsArePaintedRowsWithTileDividerAndWrappingSubtitle) {
    SettingsFixture f;
    f.view->show();
    f.view->setSearch(QStringLiteral("ses"));
    f.view->layout()->activate();
    QApplication::processEvents();
    auto* list = f.find<QListView>(QStringLiteral("resultList"));
    ASSERT_NE(list, nullptr);
    const auto* found = static_cast<const SearchResultModel*>(list->model());
    ASSERT_EQ(found->rowCount(), page::results(QStringLiteral("ses")).size());
    ASSERT_GE(found->rowCount(), 2);
    EXPECT_EQ(found->index(0).data(Qt::AccessibleTextRole), page::title(found->page(0)));
    // The list is exactly as tall as its rows: the page scrolls, not the list.
    EXPECT_EQ(list->height(), list->visualRect(found->index(found->rowCount() - 1)).bottom() + 1);

    const QImage image =
        ui::kit::test::screenshot(*f.view, QStringLiteral("settings-results-rows"), ui::kit::SettingsTheme::base());
    const QColor plate = ui::kit::test::blended(ui::kit::SettingsTheme::card(), ui::kit::SettingsTheme::base());
    const auto at = [&](QPoint inList) { return ui::kit::test::pixel(image, list->mapTo(f.view.get(), inList)); };
    const QRect first = list->visualRect(found->index(0));
    const QRect second = list->visualRect(found->index(1));
    // The page's tile, a faint accent square 12 from the row's edge.
    EXPECT_TRUE(
        ui::kit::test::near(at(QPoint(14, first.center().y())),
                            ui::kit::test::blended(ui::kit::withOpacity(ui::kit::ZiboUI::accent(), 0.14), plate)));
    EXPECT_TRUE(ui::kit::test::near(at(QPoint(6, first.center().y())), plate));
    // A hairline inset 48 above the second row only.
    EXPECT_TRUE(ui::kit::test::near(at(QPoint(60, second.top())),
                                    ui::kit::test::blended(ui::kit::SettingsTheme::hairline(), plate), 2));
    EXPECT_TRUE(ui::kit::test::near(at(QPoint(30, second.top())), plate));

    // A narrower list wraps the subtitle onto more lines instead of cutting it.
    EXPECT_EQ(SearchResultDelegate::rowHeight(found->index(0), list->width()), first.height());
    EXPECT_GT(SearchResultDelegate::rowHeight(found->index(0), 200), first.height());
}

TEST(SettingsViewTest, DuringASearchNothingIsHighlightedButTheAccountStaysSelectedForAccessibility) {
    SettingsFixture f;
    f.view->sidebar()->accountButton()->click();
    EXPECT_EQ(f.view->selection(), SettingsPage::account);
    EXPECT_TRUE(f.view->sidebar()->accountButton()->highlighted());
    f.view->setSearch(QStringLiteral("hesap"));
    EXPECT_FALSE(f.view->sidebar()->accountButton()->highlighted());
    QAccessibleInterface* account = QAccessible::queryAccessibleInterface(f.view->sidebar()->accountButton());
    EXPECT_TRUE(account->state().selected);
    EXPECT_EQ(account->text(QAccessible::Name), QStringLiteral("Hesabım"));
    for (const SettingsPage page : {SettingsPage::island, SettingsPage::chat, SettingsPage::general})
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(f.view->sidebar()->row(page))->state().selected);
    f.view->select(SettingsPage::chat);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(f.view->sidebar()->row(SettingsPage::chat))->state().selected);
}

TEST(SettingsViewTest, EscapeOnTheSignOutConfirmationSignsNothingOut) {
    SettingsFixture f;
    f.view->show();
    f.view->confirmLogout();
    QMessageBox* box = f.view->logoutConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Bu bilgisayardaki Zibo hesabından çıkılsın mı?"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(f.account.logouts, 0);
    QApplication::processEvents();

    f.view->confirmLogout();
    box = f.view->logoutConfirmation();
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("logoutButton")), Qt::LeftButton);
    EXPECT_EQ(f.account.logouts, 1);
}

TEST(SettingsViewTest, EverySidebarTitleIsShownWholeInEitherLanguageSelectedOrNot) {
    for (const char* language : {"en", "tr"}) {
        core::Localization::shared().setLanguage(QString::fromLatin1(language));
        SettingsFixture f;
        f.view->show();
        f.view->layout()->activate();
        for (const bool selected : {false, true}) {
            for (const SettingsPage page : page::allCases()) {
                PageRow* row = f.view->sidebar()->row(page);
                if (!row) continue;
                if (selected) f.view->select(page);
                SCOPED_TRACE(std::string(language) + ' ' + page::title(page).toStdString() +
                             (selected ? " chosen" : ""));
                if (!selected && row->highlighted()) continue;  // the page the window opened on
                EXPECT_TRUE(row->highlighted() || !selected);
                const QFont font = row->titleFont();
                EXPECT_GE(font.pointSizeF(), ui::font(11).pointSizeF());
                EXPECT_LE(QFontMetricsF(font).horizontalAdvance(page::title(page)), row->titleRect().width());
            }
        }
    }
    core::Localization::shared().setLanguage(QStringLiteral("tr"));
}

using ui::kit::test::inkedRows;

QScrollArea* sidebarFrame(const SettingsFixture& f) {
    return f.view->sidebar()->findChild<QScrollArea*>();
}

// Whether all of `widget` shows in the sidebar's scrolling frame.
bool wholeInView(const QScrollArea& frame, const QWidget& widget) {
    const QRect place(widget.mapTo(frame.viewport(), QPoint()), widget.size());
    return frame.viewport()->rect().contains(place);
}

// Sent to a section low on its page (the calendar access the widgets popover links to), the smallest window scrolls
// the page to it rather than show the page's top.
TEST(SettingsViewTest, ASectionAskedForIsScrolledIntoView) {
    QPointer<QCheckBox> calendarSwitch;
    SettingsFixture f(SettingsPage::general, core::Preferences::inMemory(), [&](PlacedViews& views) {
        views.calendarCard = [&calendarSwitch](SettingsView&, QWidget* parent) {
            auto* card = new QWidget(parent);
            auto* layout = new QVBoxLayout(card);
            calendarSwitch = new QCheckBox(QStringLiteral("Takvim yeteneği"), card);
            layout->addWidget(calendarSwitch);
            return card;
        };
    });
    f.look.preferences->set(QStringLiteral("mokuHomeCard.today"), true);
    f.view->resize(f.view->minimumSize());
    f.view->show();
    f.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get()));
    f.requests.request(SettingsPage::widgets, QStringLiteral("calendarAccess"));
    auto* section = f.view->findChild<QWidget*>(QStringLiteral("calendarAccess"));
    ASSERT_NE(section, nullptr);
    ASSERT_FALSE(calendarSwitch.isNull());
    QScrollArea* page = nullptr;
    for (QWidget* up = section->parentWidget(); up != nullptr && page == nullptr; up = up->parentWidget())
        page = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->verticalScrollBar()->maximum(), 0) << "the whole page shows at once: nothing to scroll to";
    EXPECT_TRUE(QTest::qWaitFor([&] { return wholeInView(*page, *calendarSwitch); }, 20000));
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(f.requests.page.has_value());
}

// The smallest window, all a laptop's screen leaves at scale 2, is too short for all of the sidebar's sections:
// they scroll, and each title, brought into view, is drawn as whole as when drawn alone, at scale 1 and 2.
TEST(SettingsViewTest, TheSidebarsSectionTitlesStandWholeInTheSmallestWindow) {
    SettingsFixture f;
    f.view->resize(f.view->minimumSize());
    f.view->show();
    f.view->layout()->activate();
    QApplication::processEvents();
    ui::kit::test::screenshot(*f.view, QStringLiteral("settings-sidebar-smallest"), ui::kit::SettingsTheme::base());
    QScrollArea* frame = sidebarFrame(f);
    ASSERT_NE(frame, nullptr);
    const QColor plate = ui::kit::SettingsTheme::sidebar();
    for (PageRow* row : f.view->sidebar()->findChildren<PageRow*>()) EXPECT_EQ(row->height(), 30);
    for (const QString& title :
         {QStringLiteral("GÖRÜNÜM"), QStringLiteral("ÖZELLİKLER"), QStringLiteral("BİLGİSAYAR")}) {
        QLabel* caption = nullptr;
        for (QLabel* label : f.view->sidebar()->findChildren<QLabel*>()) {
            if (label->text() == title) caption = label;
        }
        ASSERT_NE(caption, nullptr) << title.toStdString();
        frame->ensureWidgetVisible(caption, 0, 0);
        EXPECT_TRUE(wholeInView(*frame, *caption)) << title.toStdString();
        std::unique_ptr<QLabel> alone(
            ui::kit::captionLabel(caption->text(), 10.5, 0.5, ui::ColourRole::secondaryText, nullptr));
        alone->setContentsMargins(caption->contentsMargins());
        alone->resize(alone->sizeHint());
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(title.toStdString() + " at scale " + std::to_string(ratio));
            const QImage window = ui::kit::test::render(*f.view, ratio, ui::kit::SettingsTheme::base());
            const QImage whole = ui::kit::test::render(*alone, ratio, plate);
            const QRect area(caption->mapTo(f.view.get(), QPoint()), caption->size());
            EXPECT_GT(inkedRows(whole, alone->rect(), plate), 5 * ratio);
            EXPECT_EQ(inkedRows(window, area, plate), inkedRows(whole, alone->rect(), plate));
        }
    }
}

// In the smallest window Tab and Shift+Tab reach every page row, each scrolled whole into view as it takes the
// focus, also when the focus comes in from outside the scrolled list.
TEST(SettingsViewTest, EachSidebarRowTheFocusReachesIsScrolledWholeIntoView) {
    SettingsFixture f;
    f.view->resize(f.view->minimumSize());
    f.view->show();
    f.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get(), 20'000));
    QScrollArea* frame = sidebarFrame(f);
    ASSERT_NE(frame, nullptr);
    ASSERT_GT(frame->verticalScrollBar()->maximum(), 0) << "the smallest window shows all rows at once";
    const qsizetype rows = f.view->sidebar()->findChildren<PageRow*>().size();
    ASSERT_EQ(rows, 8);
    struct Walk {
        Qt::KeyboardModifiers modifiers;
        int scrolled;  // where the list stands as the walk starts: at its top or its foot
    };
    for (const Walk walk : {Walk{Qt::NoModifier, frame->verticalScrollBar()->maximum()}, Walk{Qt::ShiftModifier, 0}}) {
        SCOPED_TRACE(walk.modifiers == Qt::NoModifier ? "Tab" : "Shift+Tab");
        // Leaves the focus just before the rows: on the search field, or on the version's side of the list.
        f.view->sidebar()->searchField()->setFocus(Qt::TabFocusReason);
        if (walk.modifiers == Qt::ShiftModifier) {
            f.view->sidebar()->row(SettingsPage::general)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_FALSE(qobject_cast<PageRow*>(QApplication::focusWidget()));
        }
        frame->verticalScrollBar()->setValue(walk.scrolled);
        QSet<QWidget*> reached;
        for (int press = 0; press < 3 * rows && reached.size() < rows; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, walk.modifiers);
            auto* row = qobject_cast<PageRow*>(QApplication::focusWidget());
            if (!row) continue;
            reached.insert(row);
            EXPECT_TRUE(wholeInView(*frame, *row)) << page::title(row->page()).toStdString();
            // A group's first row shows with its title, never with a sliver of it.
            QLayout* group = row->parentWidget()->layout();
            if (group->indexOf(row) == 1) {
                EXPECT_TRUE(wholeInView(*frame, *group->itemAt(0)->widget())) << page::title(row->page()).toStdString();
            }
        }
        EXPECT_EQ(reached.size(), rows);
    }
}

// A short window opened on a page low in the list, or sent to one, shows that page's row.
TEST(SettingsViewTest, TheChosenPagesRowIsShownInAShortWindow) {
    SettingsFixture f(SettingsPage::general);
    f.view->resize(f.view->minimumSize());
    f.view->show();
    QScrollArea* frame = sidebarFrame(f);
    ASSERT_NE(frame, nullptr);
    ASSERT_GT(frame->verticalScrollBar()->maximum(), 0) << "the smallest window shows all rows at once";
    EXPECT_TRUE(wholeInView(*frame, *f.view->sidebar()->row(SettingsPage::general)));
    f.requests.request(SettingsPage::island);
    EXPECT_TRUE(wholeInView(*frame, *f.view->sidebar()->row(SettingsPage::island)));
    f.requests.request(SettingsPage::privacy);
    EXPECT_TRUE(wholeInView(*frame, *f.view->sidebar()->row(SettingsPage::privacy)));
}

// In the smallest window every page fits the width left beside the sidebar: a row too narrow for its control puts
// it under its title, nothing is cut at the right or scrolls sideways. At the ideal size every control stays beside
// its title.
TEST(SettingsViewTest, EveryPageFitsTheSmallestWindowsWidthAndKeepsItsRowsOnOneLineAtTheIdealSize) {
    for (const SettingsPage shown :
         {SettingsPage::island, SettingsPage::widgets, SettingsPage::chat, SettingsPage::meeting, SettingsPage::pocket,
          SettingsPage::notifications, SettingsPage::account, SettingsPage::privacy, SettingsPage::general}) {
        SCOPED_TRACE(page::title(shown).toStdString());
        SettingsFixture f(shown);
        f.view->resize(f.view->minimumSize());
        f.view->show();
        f.view->layout()->activate();
        QApplication::processEvents();
        if (shown == SettingsPage::island) {
            ui::kit::test::screenshot(*f.view, QStringLiteral("settings-page-island-smallest"),
                                      ui::kit::SettingsTheme::base());
        }
        QScrollArea* frame = nullptr;
        for (QScrollArea* area : f.view->findChildren<QScrollArea*>()) {
            if (area->isVisible() && area->objectName() == QStringLiteral("pageFrame") &&
                !f.view->sidebar()->isAncestorOf(area))
                frame = area;
        }
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->horizontalScrollBar()->maximum(), 0);
        for (ui::kit::SettingsRow* row : frame->findChildren<ui::kit::SettingsRow*>()) {
            if (!row->isVisible()) continue;
            const QRect place(row->mapTo(frame->viewport(), QPoint()), row->size());
            EXPECT_LE(place.right(), frame->viewport()->rect().right()) << row->titleLabel()->text().toStdString();
            if (row->accessory()) {
                EXPECT_TRUE(row->rect().contains(row->accessory()->geometry()));
            }
        }

        f.view->resize(880, 640);
        f.view->layout()->activate();
        QApplication::processEvents();
        for (ui::kit::SettingsRow* row : frame->findChildren<ui::kit::SettingsRow*>()) {
            if (!row->isVisible() || !row->accessory()) continue;
            EXPECT_GT(row->accessory()->geometry().left(), row->titleLabel()->geometry().right())
                << row->titleLabel()->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace tavlo::settings

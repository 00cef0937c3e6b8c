#include <gtest/gtest.h>

#include <QAccessible>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "SettingsFixture.h"
#include "core/Localization.h"
#include "settings/SearchResultDelegate.h"
#include "settings/SearchResultModel.h"
#include "settings/SettingsHeader.h"
#include "settings/SettingsSidebar.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsIconTile.h"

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

}  // namespace
}  // namespace tavlo::settings

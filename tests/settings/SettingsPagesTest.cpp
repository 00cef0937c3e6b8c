#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "Legibility.h"
#include "SettingsFixture.h"
#include "settings/MemoryRules.h"
#include "settings/NotificationSettingsGroup.h"
#include "settings/VudePage.h"
#include "support/ScreenReaderActions.h"
#include "ui/ColourRoles.h"
#include "ui/SymbolDrawings.h"
#include "ui/SymbolTable.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSwitch.h"
#include "ui/kit/SettingsToggle.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::settings {
namespace {

using test::SettingsFixture;
using vude::ColorScheme;

QStringList optionLabels(const ui::kit::ZiboSelectField& field) {
    QStringList labels;
    for (const ui::kit::SelectOption& option : field.options()) labels << option.label;
    return labels;
}

TEST(SettingsPagesTest, EveryPageIsDrawnOnTheSchemesCardsWithAccentSwitches) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SettingsFixture f;
        f.view->show();
        const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
        for (const SettingsPage page : {SettingsPage::island, SettingsPage::chat, SettingsPage::meeting,
                                        SettingsPage::pocket, SettingsPage::notifications, SettingsPage::widgets}) {
            SCOPED_TRACE(page::rawValue(page).toStdString() + '-' + ui::kit::test::schemeName(scheme).toStdString());
            f.view->select(page);
            f.view->layout()->activate();
            QApplication::processEvents();
            const ui::kit::test::SchemePicture picture = ui::kit::test::pictureInScheme(
                f.look, *f.view, QStringLiteral("settings-page-") + page::rawValue(page), scheme);
            const QImage& image = picture.image;
            // The mark that says the vude is on, 6 across at the end of its row.
            auto* vudeRow = f.view->findChild<QAbstractButton*>(page::rawValue(SettingsPage::island));
            ASSERT_NE(vudeRow, nullptr);
            const QPoint mark = vudeRow->mapTo(f.view.get(), QPoint(vudeRow->width() - 15, vudeRow->height() / 2 - 5));
            ui::kit::test::expectLegibleMark(picture, QRect(mark, QSize(10, 10)), "the vude row's mark");
            // The sidebar in its colour, and the first card's plate over the window.
            EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(image, {4, 300}),
                                            ui::roleColour(ui::ColourRole::sidebar, scheme)));
            auto* card = f.view->content()->findChild<ui::kit::SettingsCard*>();
            ASSERT_NE(card, nullptr);
            const QPoint plate = card->mapTo(f.view.get(), QPoint(card->width() / 2, 3));
            EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(image, plate),
                                            ui::kit::test::blended(ui::roleColour(ui::ColourRole::card, scheme), base)))
                << ui::kit::test::pixel(image, plate).name().toStdString();
            for (auto* toggle : f.view->content()->findChildren<ui::kit::SettingsToggle*>()) {
                if (!toggle->isVisibleTo(f.view.get()) || !toggle->isOn()) continue;
                ui::kit::SettingsSwitch* control = toggle->control();
                const QPoint track = control->mapTo(f.view.get(), QPoint(5, control->height() / 2));
                if (!f.view->rect().contains(track)) continue;  // below the fold of a long page
                EXPECT_TRUE(
                    ui::kit::test::near(ui::kit::test::pixel(image, track), vude::ZiboVudeAppearance::accent()));
            }
        }
    }
}

TEST(SettingsPagesTest, ASchemeChosenWhileTheWindowIsOpenReachesEveryPageBothWays) {
    SettingsFixture f;
    f.view->show();
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark, ColorScheme::light}) {
        for (const SettingsPage page : {SettingsPage::island, SettingsPage::pocket, SettingsPage::widgets}) {
            SCOPED_TRACE(page::rawValue(page).toStdString() + '-' + ui::kit::test::schemeName(scheme).toStdString());
            f.view->select(page);
            f.view->layout()->activate();
            QApplication::processEvents();
            ui::kit::test::pictureInScheme(f.look, *f.view, QStringLiteral("settings-switched-") + page::rawValue(page),
                                           scheme);
        }
    }
}

TEST(SettingsPagesTest, ALinkIsWrittenInTheAccentTextOfTheSchemeItIsShownIn) {
    SettingsFixture f(SettingsPage::chat);
    f.view->show();
    auto* link = f.find<QPushButton>(QStringLiteral("privacyLink"));
    ASSERT_NE(link, nullptr);
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        f.look.paint(scheme);
        QApplication::processEvents();
        const QImage sharp = ui::kit::test::render(*f.view, 2, ui::roleColour(ui::ColourRole::base, scheme));
        const QColor ink = ui::kit::test::inkOf(sharp, QRect(link->mapTo(f.view.get(), QPoint()), link->size())).ink;
        EXPECT_TRUE(ui::kit::test::near(ink, ui::roleColour(ui::ColourRole::accentText, scheme), 8))
            << ink.name().toStdString();
    }
}

TEST(SettingsPagesTest, TheVudeSizeIsAStepSliderWithATurkishPercentage) {
    EXPECT_EQ(scalePercent(0.8), QStringLiteral("%80"));
    EXPECT_EQ(scalePercent(1.3), QStringLiteral("%130"));
    EXPECT_EQ(scalePercent(1.05), QStringLiteral("%105"));
    EXPECT_EQ(scalePercent(1.125), QStringLiteral("%113"));

    SettingsFixture f;
    auto* slider = f.find<QSlider>(QStringLiteral("vudeScale"));
    auto* percent = f.find<QLabel>(QStringLiteral("scalePercent"));
    slider->setValue(slider->minimum());
    EXPECT_DOUBLE_EQ(f.view->preferences().real(Preference::vudeScale), 0.8);
    EXPECT_EQ(percent->text(), QStringLiteral("%80"));
    slider->setValue(slider->maximum());
    EXPECT_DOUBLE_EQ(f.view->preferences().real(Preference::vudeScale), 1.3);
    f.look.preferences->set(QStringLiteral("mokuVude.scale"), 1.125);
    EXPECT_EQ(percent->text(), QStringLiteral("%113"));
    for (auto* button : f.view->content()->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Sıfırla")) button->click();
    EXPECT_DOUBLE_EQ(f.view->preferences().real(Preference::vudeScale), 1.0);
    EXPECT_EQ(percent->text(), QStringLiteral("%100"));
}

// A screen reader reads the slider's bare value: it is the percent the page shows beside it, as the arrows move it
// and as another writer sets it, and a value it sets between two steps goes to the nearer one.
TEST(SettingsPagesTest, TheVudeSizeSliderIsReadAsThePercentThePageShows) {
    SettingsFixture f;
    f.view->show();
    f.view->select(SettingsPage::island);
    auto* slider = f.find<QSlider>(QStringLiteral("vudeScale"));
    auto* percent = f.find<QLabel>(QStringLiteral("scalePercent"));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(percent, nullptr);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(slider);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->valueInterface(), nullptr);
    const auto heard = [element] { return QLatin1Char('%') + element->valueInterface()->currentValue().toString(); };
    EXPECT_EQ(heard(), percent->text());
    EXPECT_EQ(element->valueInterface()->minimumValue().toInt(), 80);
    EXPECT_EQ(element->valueInterface()->maximumValue().toInt(), 130);
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(percent->text(), QStringLiteral("%105"));
    EXPECT_EQ(heard(), QStringLiteral("%105"));
    QTest::keyClick(slider, Qt::Key_Left);
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(heard(), QStringLiteral("%95"));
    EXPECT_DOUBLE_EQ(f.view->preferences().real(Preference::vudeScale), 0.95);
    f.look.preferences->set(QStringLiteral("mokuVude.scale"), 1.125);
    EXPECT_EQ(heard(), percent->text());
    ::tavlo::test::setValueAsScreenReader(*slider, 107);
    EXPECT_DOUBLE_EQ(f.view->preferences().real(Preference::vudeScale), 1.05);
    EXPECT_EQ(heard(), QStringLiteral("%105"));
    EXPECT_EQ(percent->text(), QStringLiteral("%105"));
}

// The slider is one of the page's controls: its track up to the knob and the knob are the accent's ink of the
// scheme, never the desktop style's highlight, and so is its focus ring.
TEST(SettingsPagesTest, TheVudeSizeSliderTakesTheAccentInBothSchemes) {
    SettingsFixture f;
    f.view->show();
    f.view->select(SettingsPage::island);
    auto* slider = f.find<QSlider>(QStringLiteral("vudeScale"));
    ASSERT_NE(slider, nullptr);
    slider->setValue(slider->maximum());
    f.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get(), 20'000));
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        f.look.paint(scheme);
        f.view->setFocus();
        QApplication::processEvents();
        const QColor accent = vude::ZiboVudeAppearance::accentText(scheme);
        const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
        const QRect area(slider->mapTo(f.view.get(), QPoint()), slider->size());
        ui::kit::test::screenshot(*f.view, QStringLiteral("settings-vude-size-") + ui::kit::test::schemeName(scheme),
                                  base);
        const QImage sharp = ui::kit::test::render(*f.view, 2, base);
        // A quarter of the way along, on the filled track.
        const QColor track = ui::kit::test::pixel(sharp, area.topLeft() + QPoint(area.width() / 4, area.height() / 2));
        EXPECT_TRUE(ui::kit::test::near(track, accent, 8)) << track.name().toStdString();
        // The knob, at the maximum's end.
        const QColor knob = ui::kit::test::inkOf(sharp, area.adjusted(area.width() * 3 / 4, 0, 0, 0)).ink;
        EXPECT_GE(ui::kit::test::contrastRatio(knob, ui::kit::test::inkOf(sharp, area).plate), 3.0)
            << knob.name().toStdString();
        slider->setFocus();
        QApplication::processEvents();
        const QImage focused = ui::kit::test::render(*f.view, 2, base);
        ui::kit::test::screenshot(
            *f.view, QStringLiteral("settings-vude-size-focus-") + ui::kit::test::schemeName(scheme), base);
        const QColor ring = ui::kit::test::pixel(focused, area.topLeft() + QPoint(area.width() / 2, 0));
        EXPECT_TRUE(ui::kit::test::near(ring, accent, 40)) << ring.name().toStdString();
    }
}

// The sidebar's search field draws no frame: the capsule round it takes the accent's ring while it has the keyboard.
TEST(SettingsPagesTest, TheSearchFieldShowsTheAccentsRingWhileItHasTheKeyboard) {
    SettingsFixture f;
    f.view->show();
    f.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.view.get(), 20'000));
    auto* field = f.view->findChild<QLineEdit*>(QStringLiteral("settingsSearch"));
    ASSERT_NE(field, nullptr);
    QWidget* capsule = field->parentWidget();
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        f.look.paint(scheme);
        const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
        const QColor accent = vude::ZiboVudeAppearance::accentText(scheme);
        const QPoint edge = capsule->mapTo(f.view.get(), QPoint(capsule->width() / 2, 0));
        f.view->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(
            ui::kit::test::near(ui::kit::test::pixel(ui::kit::test::render(*f.view, 2, base), edge), accent, 8));
        field->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());
        ui::kit::test::screenshot(*f.view, QStringLiteral("settings-search-focus-") + ui::kit::test::schemeName(scheme),
                                  base);
        for (const qreal ratio : {1.0, 2.0}) {
            const QColor ring = ui::kit::test::pixel(ui::kit::test::render(*f.view, ratio, base), edge);
            EXPECT_TRUE(ui::kit::test::near(ring, accent, 8)) << ring.name().toStdString() << " at scale " << ratio;
        }
    }
}

TEST(SettingsPagesTest, TheThemeIsAppliedOncePerChangeAndTheWindowTurnsDark) {
    SettingsFixture f;
    f.view->show();
    auto* theme = f.find<ui::kit::ZiboSelectField>(QStringLiteral("mokuVude.appearance"));
    ASSERT_NE(theme, nullptr);
    const int before = f.look.paints;
    theme->click();
    QTest::mouseClick(theme->popup()->rows().at(2), Qt::LeftButton);  // "Koyu"
    EXPECT_EQ(f.look.paints, before + 1);
    const QImage image = ui::kit::test::render(*f.view, 1, Qt::magenta);
    const QColor content = ui::kit::test::pixel(image, {f.view->width() - 10, f.view->height() - 10});
    EXPECT_TRUE(ui::kit::test::near(content, ui::roleColour(ui::ColourRole::base, ColorScheme::dark)));
    EXPECT_LT(content.lightness(), 80);
    theme->click();
    QTest::mouseClick(theme->popup()->rows().at(1), Qt::LeftButton);  // "Açık"
    EXPECT_EQ(f.look.paints, before + 2);
}

TEST(SettingsPagesTest, ResettingThePositionStoresBottomAndLaysTheVudeOutEvenWhenAlreadyThere) {
    SettingsFixture f;
    auto* reset = f.find<QPushButton>(QStringLiteral("resetPosition"));
    reset->click();
    EXPECT_EQ(f.view->preferences().text(Preference::vudePlacement), QStringLiteral("bottom"));
    EXPECT_TRUE(f.look.preferences->contains(QStringLiteral("mokuVude.placement")));
    EXPECT_EQ(f.layouts, 1);
    f.look.preferences->set(QStringLiteral("mokuVude.placement"), QStringLiteral("left"));
    reset->click();
    EXPECT_EQ(f.view->preferences().text(Preference::vudePlacement), QStringLiteral("bottom"));
    EXPECT_EQ(f.layouts, 2);
    EXPECT_EQ(optionLabels(*f.find<ui::kit::ZiboSelectField>(QStringLiteral("mokuVude.placement"))),
              (QStringList{"Alt", "Üst", "Sol", "Sağ", "Serbest"}));
}

TEST(SettingsPagesTest, AScreenThatIsNotConnectedStaysChosenUntilAutomaticIsPicked) {
    struct Case {
        QString stored;
        QStringList labels;
    };
    const QStringList screens{QStringLiteral("HDMI-1"), QStringLiteral("eDP-1")};
    const Case cases[] = {
        {QString(), {"Otomatik", "HDMI-1", "eDP-1"}},
        {QStringLiteral("eDP-1"), {"Otomatik", "HDMI-1", "eDP-1"}},
        {QStringLiteral("DP-3"), {"Otomatik", "HDMI-1", "eDP-1", "DP-3 (bağlı değil)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        QStringList labels;
        for (const ui::kit::SelectOption& option : screenOptions(screens, c.stored)) labels << option.label;
        EXPECT_EQ(labels, c.labels);
    }
    SettingsFixture f;
    f.look.preferences->set(QStringLiteral("mokuIslandScreen"), QStringLiteral("DP-3"));
    auto* screen = f.find<ui::kit::ZiboSelectField>(QStringLiteral("mokuIslandScreen"));
    EXPECT_EQ(screen->shownText(), QStringLiteral("DP-3 (bağlı değil)"));
    screen->click();
    QTest::mouseClick(screen->popup()->rows().at(0), Qt::LeftButton);
    EXPECT_EQ(f.look.preferences->string(QStringLiteral("mokuIslandScreen")), QString());
    EXPECT_EQ(optionLabels(*screen), (QStringList{"Otomatik", "HDMI-1", "eDP-1"}));
}

TEST(SettingsPagesTest, TheSystemVudeSwitchShowsTheRefusalOfItsBackend) {
    SettingsFixture f;
    f.view->show();
    auto* toggle = f.find<ui::kit::SettingsToggle>(QStringLiteral("hideSystemVude"));
    auto* error = f.find<QLabel>(QStringLiteral("systemVudeError"));
    EXPECT_FALSE(error->isVisible());
    toggle->flip();
    EXPECT_FALSE(f.vude.hidden());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(f.vude.error().isEmpty());
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), f.vude.error());

    // The refusal stays in the error colour of whichever scheme is chosen while it shows.
    for (const ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        f.look.paint(scheme);
        QApplication::processEvents();
        EXPECT_EQ(error->palette().color(QPalette::WindowText),
                  ui::roleColour(ui::ColourRole::error, ui::fusionPalette(scheme)))
            << ui::kit::test::schemeName(scheme).toStdString();
    }
}

// The focus session's switch for the system Vude is on from the start; where the desktop has none to hide, the
// section says so under it, in the words of the Vude page, before anything is tried.
TEST(SettingsPagesTest, TheFocusSectionSaysWhenNoSystemVudeCanBeHidden) {
    SettingsFixture f(SettingsPage::widgets);
    f.view->show();
    auto* note = f.find<QLabel>(QStringLiteral("focusSystemVudeNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(f.view.get()));
    EXPECT_EQ(note->text(),
              QStringLiteral("Vude ayarı uygulanamadı: bu masaüstünde gizlenebilecek ortak bir sistem Vude’si yok."));
    EXPECT_TRUE(f.find(QStringLiteral("focusEffects"))->isAncestorOf(note));
    EXPECT_TRUE(f.vude.error().isEmpty()) << "nothing was tried";
    ui::kit::test::screenshot(*f.find(QStringLiteral("focusEffects")),
                              QStringLiteral("settings-focus-system-vude-note"),
                              ui::roleColour(ui::ColourRole::base, ColorScheme::light));
}

TEST(SettingsPagesTest, TheWeatherIsRefreshedWhenItTurnsOnAndPerCityOnlyWhileOn) {
    SettingsFixture f(SettingsPage::widgets);
    f.view->show();
    auto* weather = f.find<ui::kit::SettingsToggle>(QStringLiteral("mokuHomeCard.weather"));
    auto* city = f.find<QLineEdit>(QStringLiteral("mokuWeatherCity"));
    QTest::keyClicks(city, QStringLiteral("Rize"));
    EXPECT_EQ(f.weatherRefreshes, 4);  // one per stored keystroke
    EXPECT_EQ(f.look.preferences->string(QStringLiteral("mokuWeatherCity")), QStringLiteral("Rize"));

    weather->flip();
    EXPECT_EQ(f.weatherRefreshes, 4);
    EXPECT_FALSE(city->isVisibleTo(f.view.get()));
    EXPECT_FALSE(f.find(QStringLiteral("weatherLocation"))->isVisibleTo(f.view.get()));
    f.look.preferences->set(QStringLiteral("mokuWeatherCity"), QStringLiteral("Van"));
    EXPECT_EQ(f.weatherRefreshes, 4);

    weather->flip();
    EXPECT_EQ(f.weatherRefreshes, 5);
    EXPECT_TRUE(city->isVisibleTo(f.view.get()));
    EXPECT_EQ(city->text(), QStringLiteral("Van"));
    f.find<QPushButton>(QStringLiteral("useLocation"))->click();
    EXPECT_EQ(f.locationUses, 1);
    // No position came: the row says so; weather the next time clears it.
    EXPECT_FALSE(f.find(QStringLiteral("locationNote"))->isVisibleTo(f.view.get()));
    f.locationAnswer(QStringLiteral("Konum izni kapalı. Şehrini Ayarlar → Widget’lar → Şehir alanına yazabilirsin."));
    EXPECT_TRUE(f.find(QStringLiteral("locationNote"))->isVisibleTo(f.view.get()));
    EXPECT_EQ(f.find<QLabel>(QStringLiteral("locationNote"))->text(),
              QStringLiteral("Konum izni kapalı. Şehrini Ayarlar → Widget’lar → Şehir alanına yazabilirsin."));
    f.find<QPushButton>(QStringLiteral("useLocation"))->click();
    f.locationAnswer(QString());
    EXPECT_FALSE(f.find(QStringLiteral("locationNote"))->isVisibleTo(f.view.get()));
    EXPECT_EQ(f.look.preferences->string(QStringLiteral("mokuWeatherCity")), QStringLiteral("Van"));

    f.find<ui::kit::SettingsToggle>(QStringLiteral("mokuHomeCard.today"))->flip();
    EXPECT_FALSE(f.find(QStringLiteral("calendarAccess"))->isVisibleTo(f.view.get()));
}

TEST(SettingsPagesTest, NotificationButtonsPlayAndOpenAndTheGroupsStartFolded) {
    SettingsFixture f(SettingsPage::notifications);
    f.view->show();
    f.find<ui::kit::SettingsToggle>(QStringLiteral("mokuNotificationSound"))->flip();
    f.find<QPushButton>(QStringLiteral("playSound"))->click();
    EXPECT_EQ(f.sounds, 1);  // whatever the switch says
    f.find<QPushButton>(QStringLiteral("openHistory"))->click();
    EXPECT_EQ(f.orderOuts, 1);
    EXPECT_EQ(f.requests.histories, 1);

    const auto groups = f.view->content()->findChildren<NotificationSettingsGroup*>();
    ASSERT_EQ(groups.size(), 4);
    for (auto* group : groups) EXPECT_FALSE(group->expanded());
    QTest::mouseClick(groups.at(0)->header(), Qt::LeftButton);
    EXPECT_TRUE(groups.at(0)->expanded());
    EXPECT_TRUE(f.find(QStringLiteral("appNotificationsCard"))->isVisibleTo(f.view.get()));
    for (auto* group : groups.mid(1)) EXPECT_FALSE(group->expanded());
}

TEST(SettingsPagesTest, MeetingAndDrawerPagesOpenTheirSurfacesAndFollowTheStore) {
    SettingsFixture f(SettingsPage::meeting);
    f.view->findChild<QAbstractButton*>(QStringLiteral("openMeeting"))->click();
    EXPECT_EQ(f.orderOuts, 1);
    EXPECT_EQ(f.requests.meetings, 1);

    f.view->select(SettingsPage::pocket);
    f.view->show();
    auto* counts = f.find<ui::kit::SettingsRow>(QStringLiteral("drawerCounts"));
    EXPECT_EQ(counts->detailLabel()->text(), QStringLiteral("0 çekmece · 0 öğe"));
    EXPECT_FALSE(f.find(QStringLiteral("undoRow"))->isVisibleTo(f.view.get()));
    f.drawers.set(1, 1, true);
    EXPECT_EQ(counts->detailLabel()->text(), QStringLiteral("1 çekmece · 1 öğe"));
    EXPECT_TRUE(f.find(QStringLiteral("undoRow"))->isVisibleTo(f.view.get()));
    f.find<QPushButton>(QStringLiteral("undoMove"))->click();
    EXPECT_EQ(f.drawers.undos, 1);
    f.find<QPushButton>(QStringLiteral("openDrawerFolder"))->click();
    EXPECT_EQ(f.opened, QStringList{QDir::home().filePath(QStringLiteral("Zibo"))});
    EXPECT_FALSE(f.find(QStringLiteral("drawerFolderNote"))->isVisibleTo(f.view.get()));
    // Nothing opens folders, or the file manager found could not: the row says which under its button.
    for (const auto& [opening, note] :
         {std::pair{platform::Workspace::Opening::NoApplication,
                    QStringLiteral("Klasör açılamadı: klasörleri açacak bir dosya yöneticisi bulunamadı.")},
          std::pair{platform::Workspace::Opening::Failed,
                    QStringLiteral("Klasör açılamadı: dosya yöneticisi klasörü açamadı.")}}) {
        f.folderOpening = opening;
        f.find<QPushButton>(QStringLiteral("openDrawerFolder"))->click();
        EXPECT_TRUE(f.find(QStringLiteral("drawerFolderNote"))->isVisibleTo(f.view.get()));
        EXPECT_EQ(f.find<QLabel>(QStringLiteral("drawerFolderNote"))->text(), note);
    }
    f.folderOpening = platform::Workspace::Opening::Opened;
    f.find<QAbstractButton>(QStringLiteral("editDrawers"))->click();
    EXPECT_EQ(f.editors, 1);
    EXPECT_TRUE(f.view->isVisible());
}

TEST(SettingsPagesTest, TheChatPageLoadsMemoriesOnlyWhenSignedInAndItsLinkOpensPrivacy) {
    SettingsFixture f(SettingsPage::chat);
    EXPECT_EQ(f.account.memoryRefreshes, 0);
    auto* browser = f.find<ui::kit::ZiboSelectField>(QStringLiteral("ziboPreferredBrowser"));
    EXPECT_EQ(optionLabels(*browser), (QStringList{"Sistemin varsayılanı", "Firefox"}));
    f.account.sign(true);
    f.view->select(SettingsPage::chat);
    EXPECT_EQ(f.account.memoryRefreshes, 1);
    f.view->setSearch(QStringLiteral("ses"));
    f.view->setSearch(QString());
    f.find<QPushButton>(QStringLiteral("privacyLink"))->click();
    EXPECT_EQ(f.view->selection(), SettingsPage::privacy);
    EXPECT_TRUE(f.view->search().isEmpty());
}

TEST(SettingsPagesTest, EverySymbolThePagesDrawHasADrawing) {
    const struct {
        const char* page;
        QStringList symbols;
    } pages[] = {
        {"general", {"globe", "arrow.clockwise", "power", "keyboard.fill", "envelope.fill"}},
        {"account", {"icloud.fill", "exclamationmark.triangle.fill"}},
        {"privacy",
         {"rectangle.dashed.badge.record", "hand.point.up.left.fill", "mic.fill", "checkmark.circle.fill",
          "questionmark.circle", "exclamationmark.circle.fill", "display.2"}},
        {"alerts", {"bell.badge.fill", "checkmark.circle.fill", "chevron.right"}},
        {"assistant", {"mic.fill", "macwindow", "cursorarrow.click.2", "bolt.fill"}},
        {"memories",
         {memoryKindSymbol(QStringLiteral("preference")), memoryKindSymbol(QStringLiteral("fact")),
          memoryKindSymbol(QStringLiteral("decision")), memoryKindSymbol(QStringLiteral("event")),
          memoryKindSymbol(QStringLiteral("other")), "brain.head.profile", "chevron.right", "pencil", "pin",
          "pin.slash", "pin.fill", "trash", "plus", "ellipsis", "magnifyingglass", "xmark.circle.fill",
          "arrow.clockwise", "checkmark.circle.fill", "exclamationmark.circle.fill"}},
    };
    for (const auto& page : pages)
        for (const QString& symbol : page.symbols) {
            SCOPED_TRACE(std::string(page.page) + ": " + symbol.toStdString());
            EXPECT_TRUE(ui::isKnownSymbol(symbol));
            const std::optional<QPainterPath> drawing = ui::symbolDrawing(symbol);
            ASSERT_TRUE(drawing);
            EXPECT_FALSE(drawing->boundingRect().isEmpty());
        }
}

}  // namespace
}  // namespace tavlo::settings

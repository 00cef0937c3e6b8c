#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <optional>

#include "KitFixture.h"
#include "Legibility.h"
#include "PageLayoutChecks.h"
#include "PartTwoFakes.h"
#include "SettingsFixture.h"
#include "core/Clock.h"
#include "platform/memory/MemoryNotificationAuthorization.h"
#include "platform/memory/MemoryPrivacyPermissions.h"
#include "server/AccountFixture.h"
#include "settings/AccountPage.h"
#include "settings/PrivacyPage.h"
#include "settings/SettingsPreferences.h"
#include "settings/SettingsSync.h"
#include "settings/ZiboAlertPermission.h"
#include "support/FileSizeLimit.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/MessageBanner.h"
#include "ui/kit/SettingsToggle.h"
#include "ui/kit/StatusPill.h"

// Every state a status text of the settings window can be in, every banner it can show and every text in
// the accent's hue, drawn on the page it is shown on in both schemes: each reads at least 4.5:1 on its plate.
namespace tavlo::settings {
namespace {

using platform::MicrophoneAccess;
using vude::ColorScheme;

// The settings window pictured as "<name>-light" and "<name>-dark", each text in view held to legibility.
void pictureInBothSchemes(test::SettingsFixture& window, const QString& name) {
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE((name + '-' + ui::kit::test::schemeName(scheme)).toStdString());
        ui::kit::test::pictureInScheme(window.look, *window.view, name, scheme);
    }
}

// The privacy page over fakes in the settings window, the desktop telling `note`; `holding` keeps the answers
// to permission questions until the test gives them.
struct PrivacyWindow {
    PrivacyWindow(const QString& note, bool holding) {
        permissions.holding = holding;
        host.note = note;
        window.emplace(SettingsPage::privacy, core::Preferences::inMemory(), [this](PlacedViews& views) {
            views.privacyPage = [this](SettingsView&, QWidget* parent) {
                page = new PrivacyPage({permissions, assistant, host, clock}, parent);
                return page;
            };
        });
    }
    platform::MemoryPrivacyPermissions permissions;
    test::FakeAssistantSettings assistant;
    test::FakeSystem host;
    core::FakeClock clock;
    PrivacyPage* page = nullptr;
    std::optional<test::SettingsFixture> window;
};

// The privacy page in the settings window with its rows in every class of state and the desktop's notice shown.
TEST(StatusLegibilityTest, EveryPermissionStateAndTheDesktopNoticeReadOnThePrivacyPage) {
    PrivacyWindow privacy(
        QStringLiteral("Masaüstü ayarları açılamadı: bu masaüstünde bir ayarlar uygulaması bulunamadı."), true);
    test::SettingsFixture& window = *privacy.window;
    platform::MemoryPrivacyPermissions& permissions = privacy.permissions;
    PrivacyPage*& page = privacy.page;
    window.view->show();
    QApplication::processEvents();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->notice()->isVisibleTo(window.view.get()));

    struct State {
        const char* name;
        platform::PrivacyStates states;
        bool answered;
    };
    const State states[] = {
        {"asked", {true, false, MicrophoneAccess::unknown}, false},
        {"unknown", {true, false, MicrophoneAccess::unknown}, true},
        {"restricted", {false, true, MicrophoneAccess::restricted}, true},
        {"denied", {false, true, MicrophoneAccess::denied}, true},
        {"granted", {true, true, MicrophoneAccess::authorized}, true},
    };
    for (const State& state : states) {
        permissions.states = state.states;
        page->refresh();
        if (state.answered) permissions.answer();
        QApplication::processEvents();
        pictureInBothSchemes(window, QStringLiteral("settings-privacy-") + QLatin1String(state.name));
    }
    EXPECT_EQ(page->microphone()->pill()->text(), QStringLiteral("İzin verildi"));
}

// The notifications page's permission row, granted, and denied with the note the opener left.
TEST(StatusLegibilityTest, TheAlertPermissionReadsOnTheNotificationsPageGrantedOrDenied) {
    platform::MemoryNotificationAuthorization authorization;
    authorization.holding = true;
    ZiboAlertPermission permission(authorization,
                                   [](const QString&) { return QStringLiteral("Masaüstü ayarları açılamadı."); });
    ZiboAlertPermissionRow* row = nullptr;
    test::SettingsFixture window(SettingsPage::notifications, core::Preferences::inMemory(), [&](PlacedViews& views) {
        views.alertPermission = [&](SettingsView&, QWidget* parent) {
            row = new ZiboAlertPermissionRow(permission, parent);
            return row;
        };
    });
    window.view->show();
    QApplication::processEvents();
    ASSERT_NE(row, nullptr);

    authorization.answer();
    qobject_cast<QAbstractButton*>(row->openSettings())->click();
    QApplication::processEvents();
    ASSERT_TRUE(row->note()->isVisibleTo(window.view.get()));
    pictureInBothSchemes(window, QStringLiteral("settings-alerts-denied"));

    authorization.authorized = true;
    permission.refresh();
    authorization.answer();
    QApplication::processEvents();
    ASSERT_TRUE(row->granted()->isVisibleTo(window.view.get()));
    pictureInBothSchemes(window, QStringLiteral("settings-alerts-granted"));
}

// The window's banner for a setting the preferences file could not take.
TEST(StatusLegibilityTest, TheSaveFailureBannerReadsInEitherScheme) {
    QTemporaryDir folder;
    test::SettingsFixture window(
        SettingsPage::island, std::make_unique<core::Preferences>(folder.filePath(QStringLiteral("preferences.json"))));
    window.view->show();
    auto* toggle = window.find<ui::kit::SettingsToggle>(binding(Preference::islandAutoShelf).key);
    ASSERT_NE(toggle, nullptr);
    {
        const ::tavlo::test::FileSizeLimit full(0);
        toggle->flip();
    }
    QApplication::processEvents();
    ASSERT_TRUE(window.view->saveError()->isVisibleTo(window.view.get()));
    pictureInBothSchemes(window, QStringLiteral("settings-save-failure"));
    // Its text in the error's shade, on a faint plate of the signal red.
    EXPECT_EQ(window.view->saveError()->textColour(), ui::kit::colour(ui::ColourRole::error));
    EXPECT_EQ(window.view->saveError()->plate(), ui::kit::withOpacity(ui::kit::colour(ui::ColourRole::red), 0.07));
}

// A window narrowed to its smallest: each banner of the window shows its whole text, however many lines it takes.
TEST(StatusLegibilityTest, TheWindowsBannersShowTheirWholeTextInTheSmallestWindow) {
    QTemporaryDir folder;
    test::SettingsFixture window(
        SettingsPage::island, std::make_unique<core::Preferences>(folder.filePath(QStringLiteral("preferences.json"))));
    window.view->show();
    {
        const ::tavlo::test::FileSizeLimit full(0);
        window.find<ui::kit::SettingsToggle>(binding(Preference::islandAutoShelf).key)->flip();
    }
    ASSERT_TRUE(window.view->saveError()->isVisibleTo(window.view.get()));
    QApplication::processEvents();
    window.view->resize(window.view->minimumSize());
    QApplication::processEvents();
    test::expectWrappedTextsWhole(*window.view);
    ui::kit::test::screenshot(*window.view, QStringLiteral("settings-save-failure-smallest"),
                              ui::kit::SettingsTheme::base());

    PrivacyWindow privacy(
        QStringLiteral("Masaüstü ayarları açılamadı: bu masaüstünde bir ayarlar uygulaması "
                       "bulunamadı. Gizlilik izinlerini masaüstünün kendi ayarlarından verebilirsin."),
        false);
    QWidget& view = *privacy.window->view;
    PrivacyPage*& page = privacy.page;
    view.show();
    QApplication::processEvents();
    view.resize(view.minimumSize());
    QApplication::processEvents();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->notice()->isVisibleTo(&view));
    test::expectLaidOutAsNeeded(view, *page);
    ui::kit::test::screenshot(view, QStringLiteral("settings-privacy-notice-smallest"), ui::kit::SettingsTheme::base());
}

// The drawer store's sync as the account page sees it, at rest.
class RestingSync : public SettingsSync {
public:
    QString syncStatus() const override { return QStringLiteral("Hesabınla eşitlendi"); }
    bool syncConflict() const override { return false; }
    bool resolvingConflict() const override { return false; }
    void synchronize() override {}
    void resolveConflict(bool) override {}
};

class AccentTextLegibilityTest : public ::tavlo::test::AccountTest {};

// The account's allowance is written in the accent's hue, while the usage loads and once it is known, on the page
// as it is built in a window already painted in its scheme.
TEST_F(AccentTextLegibilityTest, TheAllowanceOnTheAccountPageReadsInEitherScheme) {
    answerProfile(QJsonObject{{"email", "ali@example.com"}});
    signIn();
    RestingSync sync;
    // As built, in the colour it keeps until the scheme next changes.
    {
        ui::kit::test::KitAppearance look;
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            look.paint(scheme);
            AccountPage built({*account, sync, QPixmap(), [] {}, [] {}});
            const QColor card = ui::kit::test::blended(ui::roleColour(ui::ColourRole::card, scheme),
                                                       ui::roleColour(ui::ColourRole::base, scheme));
            const QColor ink = ui::kit::test::blended(built.allowance()->palette().color(QPalette::WindowText), card);
            EXPECT_GE(ui::kit::test::contrastRatio(ink, card), ui::kit::test::kLegibleText)
                << ui::kit::test::schemeName(scheme).toStdString() << ": " << ink.name().toStdString() << " on "
                << card.name().toStdString();
        }
    }
    for (const bool usageKnown : {false, true}) {
        if (usageKnown) {
            answerProfile(profileReply());
            ::tavlo::test::await(account->refreshUsage());
        }
        for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
            const QString name = QStringLiteral("settings-account-usage") +
                                 (usageKnown ? QString() : QStringLiteral("-loading")) + '-' +
                                 ui::kit::test::schemeName(scheme);
            SCOPED_TRACE(name.toStdString());
            AccountPage* page = nullptr;
            test::SettingsFixture window(SettingsPage::island, core::Preferences::inMemory(), [&](PlacedViews& views) {
                views.accountPage = [&](SettingsView&, QWidget* parent) {
                    page = new AccountPage({*account, sync, QPixmap(), [] {}, [] {}}, parent);
                    return page;
                };
            });
            window.account.sign(true, QStringLiteral("Ali"));
            window.look.paint(scheme);
            window.view->show();
            window.view->select(SettingsPage::account);
            QApplication::processEvents();
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(page->allowance()->isVisibleTo(window.view.get()));
            EXPECT_EQ(page->allowance()->text(), usageKnown ? QStringLiteral("Free · 17/20 AI hakkı")
                                                            : QStringLiteral("Free · Kullanım bilgisi yükleniyor…"));
            const QColor base = ui::roleColour(ui::ColourRole::base, scheme);
            const ui::kit::test::SchemePicture picture{scheme, ui::kit::test::screenshot(*window.view, name, base),
                                                       ui::kit::test::render(*window.view, 2, base)};
            ui::kit::test::expectLegible(*window.view, picture);
            // The allowance itself, held to the body text's contrast on its card.
            QLabel* allowance = page->allowance();
            const QRect area(allowance->mapTo(window.view.get(), QPoint()), allowance->size());
            const ui::kit::test::Ink ink = ui::kit::test::inkOf(picture.sharp, area);
            EXPECT_GE(ink.contrast(), ui::kit::test::kLegibleText)
                << ink.ink.name().toStdString() << " on " << ink.plate.name().toStdString();
        }
    }
}

}  // namespace
}  // namespace tavlo::settings

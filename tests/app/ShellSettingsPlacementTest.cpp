#include <gtest/gtest.h>

#include <QPushButton>

#include "PartTwoFakes.h"
#include "SettingsFixture.h"
#include "app/ShellSettings.h"
#include "core/Clock.h"
#include "settings/GeneralPage.h"
#include "settings/MokuUpdateSettings.h"
#include "settings/MokuUpdates.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/SettingsToggle.h"
#include "vude/ZiboFocusPreferences.h"

namespace tavlo::app {
namespace {

using settings::SettingsPage;

class IdleSync : public settings::SettingsSync {
public:
    QString syncStatus() const override { return {}; }
    bool syncConflict() const override { return false; }
    bool resolvingConflict() const override { return false; }
    void synchronize() override {}
    void resolveConflict(bool) override {}
};

// The settings window over fakes, with the pages that the shell places put
// where the shell puts them.
struct ShellPlacement {
    explicit ShellPlacement(SettingsPage page)
        : updates({[] { return std::optional<bool>(); },
                   {},
                   [] { return settings::OpenWork{}; },
                   clock,
                   QStringLiteral("1.4"),
                   QStringLiteral("27")}),
          shell(placedViews(system, sync, updates, {})),
          window(page, core::Preferences::inMemory(),
                 [this](settings::PlacedViews& views) { views.generalPage = shell.generalPage; }) {}

    core::FakeClock clock;
    settings::test::FakeSystem system;
    IdleSync sync;
    settings::MokuUpdates updates;
    settings::PlacedViews shell;
    settings::test::SettingsFixture window;
};

TEST(ShellSettingsPlacement, TheGeneralPageShowsTheUpdateCardWithUpdatesOffAndItsControlsDisabled) {
    ShellPlacement placement(SettingsPage::general);
    placement.window.view->show();
    auto* page = placement.window.view->content()->findChild<settings::GeneralPage*>();
    ASSERT_NE(page, nullptr);
    auto* card = page->findChild<settings::MokuUpdateSettings*>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->statusLabel()->text(), "Bu test paketinde güncelleme denetimi kapalı.");
    EXPECT_EQ(card->versionLabel()->text(), "Sürüm 1.4 (27)");
    EXPECT_FALSE(card->checkButton()->isEnabled());
    EXPECT_FALSE(card->automaticChecks()->isEnabled());
    EXPECT_FALSE(card->automaticUpdates()->isEnabled());
    EXPECT_TRUE(card->lastCheckedLabel()->isHidden());
}

TEST(ShellSettingsPlacement, TheWidgetsPageSetsTheFocusSessionsEffectsAsTheSessionReadsThem) {
    ShellPlacement placement(SettingsPage::widgets);
    placement.window.view->show();
    auto* section = placement.window.find<ui::kit::SettingsSection>(QStringLiteral("focusEffects"));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->titleLabel()->text(), "ODAK OTURUMU");
    const QList<ui::kit::SettingsToggle*> toggles = section->findChildren<ui::kit::SettingsToggle*>();
    namespace focus = vude::ZiboFocusPreferences;
    const struct {
        const core::PreferenceKey<bool>& key;
        const char* title;
        bool on;
    } rows[] = {
        {focus::quiet, "Bildirimleri sessize al", true},
        {focus::companion, "Odak arkadaşı", true},
        {focus::spotlight, "Odak ışığı", true},
        {focus::doNotDisturb, "Rahatsız Etmeyin", false},
        {focus::hideChrome, "Sistem Vude’sini gizle", true},
    };
    ASSERT_EQ(toggles.size(), 5);
    core::Preferences& stored = *placement.window.look.preferences;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].title);
        EXPECT_EQ(toggles[i]->title(), QString::fromUtf8(rows[i].title));
        EXPECT_EQ(toggles[i]->isOn(), rows[i].on);
        EXPECT_EQ(rows[i].key.read(stored), rows[i].on);
        toggles[i]->flip();
        EXPECT_EQ(stored.boolean(rows[i].key.name), !rows[i].on);
        EXPECT_EQ(rows[i].key.read(stored), !rows[i].on);
        // A change made elsewhere shows on the switch.
        rows[i].key.write(stored, rows[i].on);
        EXPECT_EQ(toggles[i]->isOn(), rows[i].on);
    }
}

}  // namespace
}  // namespace tavlo::app

#pragma once

#include <QWidget>

class QLabel;
#include <functional>

namespace tavlo::core {
class DetachedProcessStarter;
class ZiboLanguageSettings;
}  // namespace tavlo::core

namespace tavlo::ui::kit {
class KitLabel;
class SettingsDivider;
class SettingsRow;
class SettingsSection;
class SettingsToggle;
class ZiboSelectField;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

class BoundPreferences;
class SettingsSystem;

struct GeneralPageServices {
    BoundPreferences& preferences;
    core::ZiboLanguageSettings& language;
    SettingsSystem& system;
    // Starts the helper that opens tavlo again once this instance has ended.
    core::DetachedProcessStarter& starter;
    std::function<void()> quit;
    QString supportAddress;
    // The software-update card, placed between the keyboard and the support sections; may be null.
    std::function<QWidget*()> updates;
};

// The settings that belong to tavlo on this computer: the interface language
// (with the relaunch a change needs), starting at login, the global hot key,
// software updates and the support address.
class GeneralPage : public QWidget {
    Q_OBJECT
public:
    explicit GeneralPage(GeneralPageServices services, QWidget* parent = nullptr);

    ui::kit::ZiboSelectField* languagePicker() const { return language_; }
    ui::kit::SettingsRow* relaunchRow() const { return relaunchRow_; }
    ui::kit::SettingsToggle* loginSwitch() const { return login_; }
    ui::kit::ZiboSelectField* shortcutPicker() const { return shortcut_; }
    ui::kit::KitLabel* keyboardFooter() const;

private:
    QWidget* languageSection();
    QWidget* startupSection();
    QWidget* keyboardSection();
    QWidget* supportSection();
    void followLanguage();
    void followSystem();
    void followShortcut();
    void relaunch();

    GeneralPageServices services_;
    ui::kit::ZiboSelectField* language_ = nullptr;
    ui::kit::SettingsDivider* relaunchDivider_ = nullptr;
    ui::kit::SettingsRow* relaunchRow_ = nullptr;
    ui::kit::SettingsToggle* login_ = nullptr;
    QLabel* loginProgramMissing_ = nullptr;
    ui::kit::ZiboSelectField* shortcut_ = nullptr;
    ui::kit::SettingsSection* keyboard_ = nullptr;
};

}  // namespace tavlo::settings

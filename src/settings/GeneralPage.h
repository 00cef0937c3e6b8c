#pragma once

#include <QWidget>
#include <functional>

namespace tavlo::core {
class DetachedProcessStarter;
class ZiboLanguageSettings;
}  // namespace tavlo::core

namespace tavlo::settings {

class BoundPreferences;
class SettingsSystem;
namespace kit {
class KitLabel;
class SettingsDivider;
class SettingsRow;
class SettingsSection;
class SettingsToggle;
class ZiboSelectField;
}  // namespace kit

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

    kit::ZiboSelectField* languagePicker() const { return language_; }
    kit::SettingsRow* relaunchRow() const { return relaunchRow_; }
    kit::SettingsToggle* loginSwitch() const { return login_; }
    kit::ZiboSelectField* shortcutPicker() const { return shortcut_; }
    kit::KitLabel* keyboardFooter() const;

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
    kit::ZiboSelectField* language_ = nullptr;
    kit::SettingsDivider* relaunchDivider_ = nullptr;
    kit::SettingsRow* relaunchRow_ = nullptr;
    kit::SettingsToggle* login_ = nullptr;
    kit::ZiboSelectField* shortcut_ = nullptr;
    kit::SettingsSection* keyboard_ = nullptr;
};

}  // namespace tavlo::settings

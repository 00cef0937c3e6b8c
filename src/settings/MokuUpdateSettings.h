#pragma once

#include <QWidget>

class QPushButton;

namespace tavlo::ui::kit {
class KitLabel;
class SettingsToggle;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

class MokuUpdates;

// The update card: version, status and last check, a check button and the two
// automatic settings. It holds nothing itself: everything belongs to the
// updates service, which it starts each time it is shown.
class MokuUpdateSettings : public QWidget {
    Q_OBJECT
public:
    explicit MokuUpdateSettings(MokuUpdates& updates, QWidget* parent = nullptr);

    QPushButton* checkButton() const { return check_; }
    ui::kit::KitLabel* versionLabel() const { return version_; }
    ui::kit::KitLabel* statusLabel() const { return status_; }
    ui::kit::KitLabel* lastCheckedLabel() const { return lastChecked_; }
    ui::kit::SettingsToggle* automaticChecks() const { return checks_; }
    ui::kit::SettingsToggle* automaticUpdates() const { return updates_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();

    MokuUpdates& service_;
    ui::kit::KitLabel* version_;
    QPushButton* check_;
    ui::kit::KitLabel* status_;
    ui::kit::KitLabel* lastChecked_;
    ui::kit::SettingsToggle* checks_;
    ui::kit::SettingsToggle* updates_;
};

}  // namespace tavlo::settings

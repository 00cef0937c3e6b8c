#pragma once

#include <QWidget>

class QPushButton;

namespace tavlo::settings {

class MokuUpdates;
namespace kit {
class KitLabel;
class SettingsToggle;
}  // namespace kit

// The update card: version, status and last check, a check button and the two
// automatic settings. It holds nothing itself: everything belongs to the
// updates service, which it starts each time it is shown.
class MokuUpdateSettings : public QWidget {
    Q_OBJECT
public:
    explicit MokuUpdateSettings(MokuUpdates& updates, QWidget* parent = nullptr);

    QPushButton* checkButton() const { return check_; }
    kit::KitLabel* versionLabel() const { return version_; }
    kit::KitLabel* statusLabel() const { return status_; }
    kit::KitLabel* lastCheckedLabel() const { return lastChecked_; }
    kit::SettingsToggle* automaticChecks() const { return checks_; }
    kit::SettingsToggle* automaticUpdates() const { return updates_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();

    MokuUpdates& service_;
    kit::KitLabel* version_;
    QPushButton* check_;
    kit::KitLabel* status_;
    kit::KitLabel* lastChecked_;
    kit::SettingsToggle* checks_;
    kit::SettingsToggle* updates_;
};

}  // namespace tavlo::settings

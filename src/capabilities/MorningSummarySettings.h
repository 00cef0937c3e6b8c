#pragma once

#include <QWidget>

class QCheckBox;
class QTimeEdit;

namespace tavlo::core {
class Preferences;
template <typename T>
struct PreferenceKey;
}  // namespace tavlo::core

namespace tavlo::capabilities {

// The morning summary's settings section: the switch, and while it is on the
// time of day and what the summary includes. Writes the "morning." keys.
class MorningSummarySettings : public QWidget {
    Q_OBJECT
public:
    explicit MorningSummarySettings(core::Preferences& preferences, QWidget* parent = nullptr);

    QCheckBox* enabledToggle() const { return enabled_; }
    QTimeEdit* timeEdit() const { return time_; }
    QCheckBox* calendarToggle() const { return calendar_; }
    QCheckBox* remindersToggle() const { return reminders_; }
    QCheckBox* notificationsToggle() const { return notifications_; }
    QWidget* details() const { return details_; }

private:
    QCheckBox* addToggle(const QString& title, const core::PreferenceKey<bool>& key, QWidget* parent);

    core::Preferences& preferences_;
    QCheckBox* enabled_;
    QWidget* details_;
    QTimeEdit* time_;
    QCheckBox* calendar_;
    QCheckBox* reminders_;
    QCheckBox* notifications_;
};

}  // namespace tavlo::capabilities

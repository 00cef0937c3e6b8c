#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace tavlo::core {
class Clock;
}

namespace tavlo::agenda {
class AgendaCapability;
}

namespace tavlo::agenda::views {

// The settings card of the calendar or the reminders: the switch with the
// permission flow, why access is missing, and today's count with a refresh.
class AgendaCapabilityCard : public QFrame {
    Q_OBJECT

public:
    AgendaCapabilityCard(AgendaCapability& capability, core::Clock& clock, QWidget* parent = nullptr);

    QCheckBox* toggle() const { return toggle_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* settingsButton() const { return settings_; }

private:
    void render();
    void switched(bool on);

    AgendaCapability& capability_;
    core::Clock& clock_;
    QCheckBox* toggle_;
    QLabel* requesting_;
    QWidget* deniedRow_;
    QPushButton* settings_;
    QLabel* restricted_;
    QWidget* statusRow_;
    QLabel* status_;
    QPushButton* refresh_;
    QLabel* error_;
};

}  // namespace tavlo::agenda::views

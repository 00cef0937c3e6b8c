#pragma once

#include <QWidget>

#include "capabilities/CapabilityKind.h"
#include "onboarding/welcome/WelcomeServices.h"

class QCheckBox;
class QLabel;

namespace tavlo::onboarding::welcome {

class SymbolLabel;

// The calendar's or the reminders' choice on the notifications step: a check
// box that switches the capability on (asking for access where needed), why
// it needs access, and how access stands. Access granted in the desktop's
// settings after a tick is taken up when the application becomes active again.
// The capability, and with it the calendar store, is opened only when the box
// is ticked, or at once when the user's stored choice (`chosen`) is on.
class AgendaChoiceRow : public QWidget {
    Q_OBJECT
public:
    AgendaChoiceRow(capabilities::CapabilityKind kind, AgendaOpener open, bool chosen, WelcomeNeighbours& neighbours,
                    core::Clock& clock, QWidget* parent = nullptr);

    QCheckBox* box() const { return box_; }
    // Null when no status applies.
    SymbolLabel* status() const { return status_; }
    QLabel* error() const { return error_; }
    bool awaitingPermission() const { return awaitingPermission_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();
    void choose(bool on);
    void returned();
    agenda::AgendaCapability& capability();

    AgendaOpener open_;
    agenda::AgendaCapability* capability_ = nullptr;
    core::Clock& clock_;
    bool awaitingPermission_ = false;
    QCheckBox* box_;
    SymbolLabel* status_;
    QLabel* error_;
};

}  // namespace tavlo::onboarding::welcome

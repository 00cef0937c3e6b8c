#pragma once

#include <QWidget>

#include "capabilities/CapabilityKind.h"

class QCheckBox;
class QLabel;

namespace tavlo::capabilities {

// The card of one system capability: its title and icon with a switch, what it
// does, and while it is on the state it reports.
class SystemCapabilityCard : public QWidget {
    Q_OBJECT
public:
    SystemCapabilityCard(CapabilityKind kind, const QString& description, QWidget* parent = nullptr);

    bool isOn() const;
    // Shows the switch's state without reporting it as the user's change.
    void setOn(bool on);
    void setStatus(const QString& status);

    QCheckBox* toggle() const { return toggle_; }
    QLabel* statusLabel() const { return status_; }

signals:
    // Only for the user's own changes.
    void switched(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCheckBox* toggle_;
    QLabel* status_;
};

// The cards' rounded background, faintly tinted with the text colour.
void paintCardBackground(QWidget& card);

// The freedesktop icon name standing for a capability's symbol.
QString capabilityIconName(CapabilityKind kind);

}  // namespace tavlo::capabilities

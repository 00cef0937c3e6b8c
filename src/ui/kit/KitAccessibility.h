#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace tavlo::ui::kit {

// The element of a button that draws itself: assistive technology presses it as a click does.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button, QAccessible::Role role = QAccessible::Button);
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
};

// Makes the kit's controls speak to assistive technology: a switch row is one
// check box, checked while on, whose value reads "Açık" or "Kapalı"; a select
// field reads the chosen option's label. Idempotent; the controls call it themselves.
void installKitAccessibility();

}  // namespace tavlo::ui::kit

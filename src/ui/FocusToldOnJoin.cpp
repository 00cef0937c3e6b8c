#include "ui/FocusToldOnJoin.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include "ui/AccessibleStateChange.h"

namespace tavlo::ui {
namespace {

void tellActiveWindowAndFocus() {
    QWidget* window = QApplication::activeWindow();
    if (!window) return;
    // The window first: a screen reader presents it by its title, then the control that holds the keys.
    tellWindowActivated(*window);
    if (QWidget* focus = QApplication::focusWidget()) {
        QAccessibleEvent focused(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

class JoinObserver final : public QAccessible::ActivationObserver {
public:
    // Installed from here, so Qt's list of observers is made first and outlives this one.
    JoinObserver() { QAccessible::installActivationObserver(this); }
    ~JoinObserver() override { QAccessible::removeActivationObserver(this); }
    JoinObserver(const JoinObserver&) = delete;
    JoinObserver& operator=(const JoinObserver&) = delete;

    void accessibilityActiveChanged(bool active) override {
        // Qt's bridge calls the observers before it registers the program on the bus: what is told now would still
        // go nowhere, so the telling waits for the event loop, after the registration.
        if (active) QMetaObject::invokeMethod(qApp, &tellActiveWindowAndFocus, Qt::QueuedConnection);
    }
};

}  // namespace

void installFocusToldOnJoin() {
    static JoinObserver observer;
}

}  // namespace tavlo::ui

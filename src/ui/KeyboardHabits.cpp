#include "ui/KeyboardHabits.h"

#include "ui/FocusHandOff.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "ui/FocusInView.h"

namespace tavlo::ui {
namespace {

// The focus policy a control had before it was disabled, while it is.
constexpr char kPolicyWhileEnabled[] = "tavloFocusPolicyWhileEnabled";

bool isReturn(const QKeyEvent& key) {
    const bool returnKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return returnKey && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A control Space presses, and which Qt leaves deaf to Return.
bool pressedByReturn(QWidget& widget) {
    if (auto* push = qobject_cast<QPushButton*>(&widget)) return !push->autoDefault() && !push->isDefault();
    if (qobject_cast<QAbstractButton*>(&widget)) return true;
    // A control drawn in one piece that assistive technology hears as a button (a settings switch row).
    const QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&widget);
    if (element == nullptr) return false;
    const QAccessible::Role role = element->role();
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton;
}

void tellFocusableChanged(QWidget& widget) {
    QAccessible::State changed;
    changed.focusable = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
}

// A control with a focus proxy is no stop of its own, and setting its policy would set its proxy's too.
void followEnabled(QWidget& widget) {
    if (widget.focusProxy() != nullptr) return;
    const QVariant held = widget.property(kPolicyWhileEnabled);
    if (!widget.isEnabled()) {
        if (held.isValid() || widget.focusPolicy() == Qt::NoFocus) return;
        widget.setProperty(kPolicyWhileEnabled, int(widget.focusPolicy()));
        widget.setFocusPolicy(Qt::NoFocus);
        tellFocusableChanged(widget);
        return;
    }
    if (!held.isValid()) return;
    widget.setProperty(kPolicyWhileEnabled, QVariant());
    // A policy the control's own code set while it was disabled stands.
    if (widget.focusPolicy() != Qt::NoFocus) return;
    widget.setFocusPolicy(Qt::FocusPolicy(held.toInt()));
    tellFocusableChanged(widget);
}

class KeyboardHabits : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::EnabledChange:
                if (watched->isWidgetType()) followEnabled(*static_cast<QWidget*>(watched));
                return false;
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
                return pressFocusedButton(watched, *static_cast<QKeyEvent*>(event));
            default:
                return false;
        }
    }

private:
    static bool pressFocusedButton(QObject* watched, QKeyEvent& key) {
        // Only the focused control itself: a key one of its children passed on is that child's.
        QWidget* focused = QApplication::focusWidget();
        if (watched != focused || focused == nullptr || !isReturn(key) || !focused->isEnabled() ||
            !pressedByReturn(*focused))
            return false;
        key.accept();
        if (key.type() == QEvent::ShortcutOverride) return true;
        // A held key presses once.
        if (key.isAutoRepeat()) return true;
        const QPointer<QWidget> target = focused;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(target, &press);
        if (target) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(target, &release);
        }
        return true;
    }
};

}  // namespace

void installKeyboardHabits() {
    static QPointer<KeyboardHabits> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || installed) return;
    installed = new KeyboardHabits(application);
    application->installEventFilter(installed);
    keepFocusInView();
    installFocusHandOff();
}

bool focusFirstControl(QWidget& area, const QWidget* besides) {
    const QWidget* window = area.window();
    for (QWidget* widget = area.nextInFocusChain(); widget != nullptr && widget != &area;
         widget = widget->nextInFocusChain()) {
        if (!area.isAncestorOf(widget) || !widget->isEnabled() || !widget->isVisibleTo(window)) continue;
        if (besides != nullptr && (widget == besides || besides->isAncestorOf(widget))) continue;
        if ((widget->focusPolicy() & Qt::TabFocus) == 0) continue;
        widget->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

}  // namespace tavlo::ui

#include "vude/views/WindowWayBack.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "vude/views/VudePanel.h"

namespace tavlo::vude::views {

WindowWayBack::WindowWayBack(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
}

bool WindowWayBack::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show) {
        // Shown before it is activated: the window active now is the one the user came from.
        QWidget* active = QApplication::activeWindow();
        openedFrom_ = active != &window_ ? active : nullptr;
    } else if (event->type() == QEvent::Close) {
        QWidget* from = openedFrom_;
        openedFrom_ = nullptr;
        if (from == nullptr || !from->isVisible() || QApplication::activeWindow() != &window_) return false;
        // Handed on before the window goes: a window that goes with the keyboard leaves the window manager to put it
        // somewhere, which it does after anything the program asks, and on no window at all.
        // The strip refuses the keyboard until it takes it itself; its buttons keep the one the user was on.
        if (auto* panel = qobject_cast<VudePanel*>(from))
            panel->takeKeyboard();
        else
            from->activateWindow();
    }
    return false;
}

}  // namespace tavlo::vude::views

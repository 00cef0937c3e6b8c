#include "vude/views/WindowWayBack.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "vude/views/VudePanel.h"
#include "vude/views/ZiboVudeStrip.h"

namespace tavlo::vude::views {
namespace {

// The strip shown now, if any: where the keyboard goes when the window it came from is gone.
ZiboVudeStrip* shownStrip() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* panel = qobject_cast<VudePanel*>(window); panel != nullptr && panel->isVisible())
            if (auto* strip = panel->findChild<ZiboVudeStrip*>()) return strip;
    return nullptr;
}

}  // namespace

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
        if (QApplication::activeWindow() != &window_) return false;
        // Handed on before the window goes: a window that goes with the keyboard leaves the window manager to put it
        // somewhere, which it does after anything the program asks, and on no window at all. A window opened from
        // a popover that has gone since, or from a menu, has no window to go back to: the strip takes the keys.
        // The strip refuses the keyboard until it takes it itself; its buttons keep the one the user was on.
        if (from != nullptr && from->isVisible() && qobject_cast<VudePanel*>(from) == nullptr)
            from->activateWindow();
        else if (ZiboVudeStrip* strip = shownStrip())
            strip->takeKeyboard();
    }
    return false;
}

}  // namespace tavlo::vude::views

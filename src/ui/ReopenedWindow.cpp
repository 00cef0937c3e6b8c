#include "ui/ReopenedWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace tavlo::ui {
namespace {

class StaleFocusLinks : public QObject {
public:
    explicit StaleFocusLinks(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::Show) return false;
        QWindow* handle = window_.windowHandle();
        // Still the focus window (hidden and shown again at once): its one link is in use.
        if (handle && QGuiApplication::focusWindow() != handle)
            QObject::disconnect(handle, SIGNAL(focusObjectChanged(QObject*)), qApp,
                                SLOT(_q_updateFocusObject(QObject*)));
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void dropStaleFocusLinksOnShow(QWidget& window) {
    new StaleFocusLinks(window);
}

}  // namespace tavlo::ui

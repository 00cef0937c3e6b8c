#include "app/SquareTraySlot.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>

#include "ui/StatusItemWindow.h"

namespace tavlo::app {

SquareTraySlot::SquareTraySlot(QObject* parent) : QObject(parent) {
    // The window is a top-level widget Qt makes and replaces on its own: only the application sees each one.
    QCoreApplication::instance()->installEventFilter(this);
}

SquareTraySlot::~SquareTraySlot() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

int SquareTraySlot::sideFor(QSize given, QSize asked) {
    int side = given.height();
    if (given.height() == asked.height() && given.width() != asked.width()) side = given.width();
    return std::max(1, side);
}

bool SquareTraySlot::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Resize) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr || !ui::isStatusItemWindow(*window)) return false;
    const QSize asked = window->minimumSize();
    const int side = sideFor(static_cast<QResizeEvent*>(event)->size(), asked);
    if (asked != QSize(side, side)) window->setMinimumSize(side, side);
    return false;
}

}  // namespace tavlo::app

#include "ui/TabOrder.h"

#include <QWidget>

namespace tavlo::ui {

QWidget* chainTabOrder(QWidget* previous, const QWidget& area) {
    if (previous == nullptr) return nullptr;
    for (QWidget* control : area.findChildren<QWidget*>())
        if (control->focusPolicy() & Qt::TabFocus) {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    return previous;
}

QWidget* lastTabStop(QWidget& area) {
    QWidget* last = nullptr;
    const QWidget* window = area.window();
    for (QWidget* widget = area.nextInFocusChain(); widget != &area; widget = widget->nextInFocusChain())
        if (area.isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window))
            last = widget;
    return last;
}

}  // namespace tavlo::ui

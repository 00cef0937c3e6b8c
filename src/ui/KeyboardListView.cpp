#include "ui/KeyboardListView.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tavlo::ui {

KeyboardListView::KeyboardListView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void KeyboardListView::mousePressEvent(QMouseEvent* event) {
    QListView::mousePressEvent(event);
    clearSelection();
}

bool releasedOn(const QEvent& event, const QRect& area) {
    if (event.type() != QEvent::MouseButtonRelease) return false;
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    return mouse.button() == Qt::LeftButton && area.contains(mouse.position().toPoint());
}

bool isRemoveKey(const QKeyEvent& event) {
    const int key = event.key();
    return key == Qt::Key_Delete || key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace tavlo::ui

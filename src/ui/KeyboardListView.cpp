#include "ui/KeyboardListView.h"

namespace tavlo::ui {

KeyboardListView::KeyboardListView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void KeyboardListView::mousePressEvent(QMouseEvent* event) {
    QListView::mousePressEvent(event);
    clearSelection();
}

}  // namespace tavlo::ui

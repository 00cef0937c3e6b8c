#include "ui/OpeningListView.h"

#include <QKeyEvent>

namespace tavlo::ui {

OpeningListView::OpeningListView(QWidget* parent) : QListView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Not `activated`, which some styles also send on the click itself.
    connect(this, &QAbstractItemView::clicked, this, &OpeningListView::opened);
    hearDrawnParts(*this);
}

int OpeningListView::partCount() const {
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

QString OpeningListView::partName(int part) const {
    const QModelIndex index = model()->index(part, modelColumn(), rootIndex());
    const QString heard = index.data(Qt::AccessibleTextRole).toString();
    return heard.isEmpty() ? index.data(Qt::DisplayRole).toString() : heard;
}

QRect OpeningListView::partRect(int part) const {
    const QRect rect = visualRect(model()->index(part, modelColumn(), rootIndex()));
    return rect.translated(viewport()->mapTo(this, QPoint()));
}

int OpeningListView::focusedPart() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void OpeningListView::pressPart(int part) {
    if (part >= 0 && part < partCount()) emit opened(model()->index(part, modelColumn(), rootIndex()));
}

void OpeningListView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentIndex().isValid()) {
        emit opened(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void OpeningListView::focusInEvent(QFocusEvent* event) {
    // Come to by the keyboard, the list starts at its first row: Return then opens what the ring is on.
    if (!currentIndex().isValid() && partCount() > 0) setCurrentIndex(model()->index(0, modelColumn(), rootIndex()));
    QListView::focusInEvent(event);
    if (currentIndex().isValid()) tellPartFocused(*this, currentIndex().row());
}

void OpeningListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (hasFocus() && current.isValid()) tellPartFocused(*this, current.row());
}

}  // namespace tavlo::ui

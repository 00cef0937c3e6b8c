#include "ui/OpeningListView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "ui/CurrentRowHeard.h"

namespace tavlo::ui {

OpeningListView::OpeningListView(QWidget* parent) : QListView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QAbstractItemView::activated, this, &OpeningListView::opened);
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
    if (part >= 0 && part < partCount()) emit activated(model()->index(part, modelColumn(), rootIndex()));
}

void OpeningListView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentIndex().isValid()) {
        // Taken here rather than left to the view, which activates but passes the key on to the window's default
        // button as well.
        emit activated(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void OpeningListView::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
    QListView::mousePressEvent(event);
}

void OpeningListView::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex released = indexAt(event->position().toPoint());
    const bool click = event->button() == Qt::LeftButton && released.isValid() && pressed_ == released;
    pressed_ = QModelIndex();
    QListView::mouseReleaseEvent(event);
    // Styles that activate only on a double click leave the single click to the list.
    if (click && !styleActivatesOnSingleClick()) emit activated(released);
}

void OpeningListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Its first click has opened the row already; the view would activate it a second time.
    if (styleActivatesOnSingleClick()) {
        QListView::mouseDoubleClickEvent(event);
        return;
    }
    pressed_ = QModelIndex();
    event->accept();
}

bool OpeningListView::styleActivatesOnSingleClick() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, &option, this) != 0;
}

void OpeningListView::focusInEvent(QFocusEvent* event) {
    // Come to by the keyboard, the list starts at its first row: Return then opens what the ring is on.
    if (!currentIndex().isValid() && partCount() > 0) setCurrentIndex(model()->index(0, modelColumn(), rootIndex()));
    QListView::focusInEvent(event);
    tellCurrentRowOnceFocused(*this);
}

void OpeningListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (hasFocus() && current.isValid()) tellPartFocused(*this, current.row());
}

}  // namespace tavlo::ui

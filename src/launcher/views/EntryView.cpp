#include "launcher/views/EntryView.h"

#include <QMouseEvent>

#include "launcher/views/EntryDelegate.h"

namespace tavlo::launcher::views {

EntryView::EntryView(QWidget* parent) : QListView(parent), delegate_(new EntryDelegate(this)) {
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    // The entries stand on the window, as the rest of the list does.
    viewport()->setAutoFillBackground(false);
}

void EntryView::showRows() {
    delegate_->showRows();
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setUniformItemSizes(false);
    setGridSize(QSize());
}

void EntryView::showTiles(int columns, bool twoLines) {
    delegate_->showTiles(columns, twoLines);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    updateGridSize();
}

void EntryView::updateGridSize() {
    if (!delegate_->showsTiles()) return;
    // Cells divide the width evenly and end before its last pixel, which is
    // where the view starts a new line; the delegate places each tile in its
    // cell with the gaps.
    const QSize cell(std::max(1, viewport()->width() - 1) / delegate_->columns(),
                     delegate_->tileHeight(font()) + EntryDelegate::kTileRowGap);
    if (gridSize() != cell) setGridSize(cell);
}

QRect EntryView::entryRect(const QModelIndex& index) const {
    return delegate_->entryRect(visualRect(index), index, viewport()->width());
}

QSize EntryView::sizeHint() const {
    return {0, contentsSize().height()};
}

QSize EntryView::minimumSizeHint() const {
    return {0, 0};
}

void EntryView::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
    QListView::mousePressEvent(event);
}

void EntryView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    const bool click = event->button() == Qt::LeftButton && index.isValid() && index == pressed_;
    pressed_ = QPersistentModelIndex();
    QListView::mouseReleaseEvent(event);
    if (click) emit entryClicked(index, position);
}

void EntryView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    updateGridSize();
}

void EntryView::updateGeometries() {
    QListView::updateGeometries();
    if (contentsSize() == contentsHint_) return;
    contentsHint_ = contentsSize();
    updateGeometry();
}

}  // namespace tavlo::launcher::views

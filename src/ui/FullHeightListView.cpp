#include "ui/FullHeightListView.h"

#include <QScrollArea>

namespace tavlo::ui {

FullHeightListView::FullHeightListView(QWidget* parent) : QListView(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The rows stand on the window, as the rest of the page does.
    viewport()->setAutoFillBackground(false);
}

QSize FullHeightListView::sizeHint() const {
    return {QListView::sizeHint().width(), contentsHeight_};
}

QSize FullHeightListView::minimumSizeHint() const {
    return {0, contentsHeight_};
}

void FullHeightListView::updateGeometries() {
    QListView::updateGeometries();
    const int height = model() && model()->rowCount() > 0 ? contentsSize().height() : 0;
    if (height == contentsHeight_) return;
    contentsHeight_ = height;
    updateGeometry();
}

void FullHeightListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (!current.isValid()) return;
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* frame = qobject_cast<QScrollArea*>(ancestor);
        if (!frame || !frame->widget()) continue;
        const QRect row = visualRect(current);
        const QPoint centre = viewport()->mapTo(frame->widget(), row.center());
        frame->ensureVisible(centre.x(), centre.y(), row.width() / 2, row.height() / 2);
        return;
    }
}

}  // namespace tavlo::ui

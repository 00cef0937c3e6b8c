#include "ui/FullHeightListView.h"

#include <QScrollArea>

#include "ui/ScrollIntoView.h"

namespace tavlo::ui {

FullHeightListView::FullHeightListView(QWidget* parent) : KeyboardListView(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The rows stand on the window, as the rest of the page does.
    viewport()->setAutoFillBackground(false);
}

QStyleOptionViewItem FullHeightListView::rowOption(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return option;
}

QSize FullHeightListView::sizeHint() const {
    return {KeyboardListView::sizeHint().width(), contentsHeight_};
}

QSize FullHeightListView::minimumSizeHint() const {
    return {0, contentsHeight_};
}

void FullHeightListView::updateGeometries() {
    KeyboardListView::updateGeometries();
    const int height = model() && model()->rowCount() > 0 ? contentsSize().height() : 0;
    if (height == contentsHeight_) return;
    contentsHeight_ = height;
    updateGeometry();
}

void FullHeightListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    KeyboardListView::currentChanged(current, previous);
    if (!current.isValid()) return;
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* frame = qobject_cast<QScrollArea*>(ancestor);
        if (!frame || !frame->widget()) continue;
        const QRect row = visualRect(current);
        scrollIntoView(*frame, QRect(viewport()->mapTo(frame->widget(), row.topLeft()), row.size()));
        return;
    }
}

}  // namespace tavlo::ui

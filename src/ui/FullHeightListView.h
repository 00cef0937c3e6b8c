#pragma once

#include "ui/KeyboardListView.h"

namespace tavlo::ui {

// A list that asks to be as tall as its rows at its width, for a list that
// stands on a page or card whose frame scrolls; it shows no scroll bar of its
// own. Only the rows in the visible part of the page are painted.
class FullHeightListView : public KeyboardListView {
    Q_OBJECT
public:
    explicit FullHeightListView(QWidget* parent = nullptr);

    // The option a delegate paints the row at `index` with, in the viewport.
    QStyleOptionViewItem rowOption(const QModelIndex& index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void updateGeometries() override;
    // The page's frame scrolls, so it is the frame that brings the keyboard's row into view.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int contentsHeight_ = 0;
};

}  // namespace tavlo::ui

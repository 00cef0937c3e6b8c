#pragma once

#include <QListView>
#include <QPersistentModelIndex>

namespace tavlo::launcher::views {

class EntryDelegate;

// The launcher list's entries as rows or as a grid of tiles, painted by an
// `EntryDelegate`. It asks to be as tall as its entries (its host decides
// whether to scroll), takes no keyboard focus and selects nothing itself:
// the keyboard selection is the model's.
class EntryView : public QListView {
    Q_OBJECT
public:
    explicit EntryView(QWidget* parent = nullptr);

    void showRows();
    void showTiles(int columns, bool twoLines);
    EntryDelegate& entryDelegate() const { return *delegate_; }
    // Where a click on `index` opens it, in the viewport's coordinates.
    QRect entryRect(const QModelIndex& index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A left click that pressed and released on the same entry, at `position` in the viewport.
    void entryClicked(const QModelIndex& index, QPoint position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    void updateGridSize();

    EntryDelegate* delegate_;
    QPersistentModelIndex pressed_;
    QSize contentsHint_;
};

}  // namespace tavlo::launcher::views

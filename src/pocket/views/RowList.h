#pragma once

#include <QAbstractListModel>
#include <QListView>

#include <functional>

#include "pocket/views/LibraryRow.h"

class QMenu;

namespace tavlo::pocket::views {

// A role the rows answer beyond Qt's: the accessibility value.
inline constexpr int kAccessibleValueRole = Qt::UserRole + 1;

// The rows of one library list. The owner says what each row reads as and
// what a drag of it carries; rows are painted by the owner's delegate.
class RowModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Describe = std::function<QVariant(const Row& row, int role)>;
    using Drag = std::function<QMimeData*(const Row& row)>;

    RowModel(Describe describe, Drag drag, QObject* parent = nullptr);

    // Replaces every row; a list of the same rows only repaints.
    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return rows_; }
    const Row* row(int index) const;
    // The row of the strip that takes a dragged item to the end; -1 without one.
    int endStripRow() const { return endStripRow_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::MoveAction; }

private:
    Describe describe_;
    Drag drag_;
    QList<Row> rows_;
    int endStripRow_ = -1;
};

// A list of painted rows with the library's drops, menus and accessibility:
// each drag over it is offered to the owner with the row under the pointer
// (-1 between or after the rows), a right click fills a menu for the row,
// and every row is one accessible element with the owner's actions.
class RowListView : public QListView {
    Q_OBJECT
public:
    explicit RowListView(QWidget* parent = nullptr);

    RowModel* rowModel() const;
    void setModel(QAbstractItemModel* model) override;
    int rowAt(const QPoint& viewportPoint) const;

    // Whether the owner takes a drag of this data at the row; it may mark the row.
    std::function<bool(const QMimeData& data, int row)> dragOver;
    std::function<void()> dragLeft;
    std::function<bool(const QMimeData& data, int row)> dropped;
    // A click on the row, at the point of the viewport where it was released.
    std::function<void(int row, const QPoint& point)> clickedRow;
    std::function<void(int row, QMenu& menu)> fillMenu;
    std::function<QStringList(int row)> rowActions;
    std::function<void(int row, const QString& action)> runRowAction;

    // The menu a right click on the row opens; the Menu key and Shift+F10 open the current row's.
    void buildMenu(int row, QMenu& menu) const;

signals:
    // Another model took the rows' place; its rows are all new.
    void modelSet();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void offer(QDropEvent* event);

    QPoint released_;
};

}  // namespace tavlo::pocket::views

#pragma once

#include <QAbstractListModel>
#include <QListView>

#include <functional>

#include "pocket/PocketItem.h"
#include "server/MokuNote.h"

class QMenu;

namespace tavlo::pocket::views {

// The kinds of rows the library lists hold; each list paints the ones it uses.
enum class RowKind {
    item,         // a drawer item
    note,         // an account note (its heading)
    noteContent,  // the text of an opened note
    endStrip,     // the clear strip that takes a dragged item to the end
    entry,        // an entry of a folder on disk
    group,        // a drawer's heading in the tree
    caption,      // a small heading or a message between rows
};

// One row: what it shows, by kind. Only the fields of its kind are used.
struct Row {
    RowKind kind = RowKind::item;
    PocketItem item;
    // Made without an id of its own: a new note's generated id would cost every item row.
    server::MokuNote note{QString(), QString()};
    QString path;       // entry: its path; group: the drawer id; note rows: the id of the group that lists them
    QString text;       // caption, group name
    bool flag = false;  // entry: a directory; group and note: opened
    int count = 0;      // group: items and notes

    static Row of(RowKind kind, QString path = {}, QString text = {}, bool flag = false) {
        Row row;
        row.kind = kind;
        row.path = std::move(path);
        row.text = std::move(text);
        row.flag = flag;
        return row;
    }
    static Row ofItem(PocketItem item, QString group = {}) {
        Row row = of(RowKind::item, std::move(group));
        row.item = std::move(item);
        return row;
    }
    static Row ofNote(server::MokuNote note, RowKind kind, QString group = {}, bool open = false) {
        Row row = of(kind, std::move(group), {}, open);
        row.note = std::move(note);
        return row;
    }
};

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

    // The menu a right click on the row opens.
    void buildMenu(int row, QMenu& menu) const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void offer(QDropEvent* event);

    QPoint released_;
};

}  // namespace tavlo::pocket::views

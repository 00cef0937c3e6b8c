#include "pocket/views/RowList.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <mutex>

#include "pocket/PocketDrop.h"
#include "ui/CurrentRowHeard.h"

namespace tavlo::pocket::views {
namespace {

// One row as assistive technology sees it: its name, value and the owner's actions.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(RowListView* view, int row) : view_(view), row_(row) {}

    bool isValid() const override { return view_ && view_->model() && row_ < view_->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        const QModelIndex index = view_->model()->index(row_, 0);
        switch (kind) {
            case QAccessible::Name:
                return index.data(Qt::AccessibleTextRole).toString();
            case QAccessible::Value:
                return index.data(kAccessibleValueRole).toString();
            case QAccessible::Description:
                return index.data(Qt::ToolTipRole).toString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = view_->visualRect(view_->model()->index(row_, 0));
        return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) state.invalid = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override {
        return isValid() && view_->rowActions ? view_->rowActions(row_) : QStringList();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override {
        if (isValid() && view_->runRowAction && actionNames().contains(name)) view_->runRowAction(row_, name);
    }

private:
    QPointer<RowListView> view_;
    int row_;
};

// The list with one child per row; a row's element lasts until the rows change. The end strip is a place to
// drop on with the pointer, with nothing to hear, so it is left out.
class RowListAccessible : public QAccessibleWidget {
public:
    explicit RowListAccessible(RowListView* view) : QAccessibleWidget(view, QAccessible::List) {
        modelSet_ = QObject::connect(view, &RowListView::modelSet, view, [this] { watchModel(); });
        watchModel();
    }
    ~RowListAccessible() override {
        QObject::disconnect(modelSet_);
        QObject::disconnect(modelReset_);
        forgetRows();
    }

    int childCount() const override {
        const QAbstractItemModel* model = view()->model();
        return model ? model->rowCount() - (stripRow() >= 0 ? 1 : 0) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        const int row = stripRow() >= 0 && index >= stripRow() ? index + 1 : index;
        auto found = rows_.constFind(row);
        if (found == rows_.constEnd())
            found = rows_.insert(row, QAccessible::registerAccessibleInterface(new RowAccessible(view(), row)));
        return QAccessible::accessibleInterface(*found);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = rows_.constBegin(); it != rows_.constEnd(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) != child) continue;
            return stripRow() >= 0 && it.key() > stripRow() ? it.key() - 1 : it.key();
        }
        return -1;
    }

private:
    RowListView* view() const { return static_cast<RowListView*>(widget()); }
    int stripRow() const { return view()->rowModel() ? view()->rowModel()->endStripRow() : -1; }
    // A view may be heard before it has rows, and its model may be swapped or reset: each time, every row is new.
    void watchModel() {
        forgetRows();
        QObject::disconnect(modelReset_);
        if (const QAbstractItemModel* model = view()->model())
            modelReset_ = QObject::connect(model, &QAbstractItemModel::modelReset, view(), [this] { forgetRows(); });
    }
    void forgetRows() {
        for (const QAccessible::Id id : std::as_const(rows_)) QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }
    mutable QHash<int, QAccessible::Id> rows_;
    QMetaObject::Connection modelSet_;
    QMetaObject::Connection modelReset_;
};

QAccessibleInterface* rowListInterface(const QString&, QObject* object) {
    if (auto* view = qobject_cast<RowListView*>(object)) return new RowListAccessible(view);
    return nullptr;
}

}  // namespace

RowModel::RowModel(Describe describe, Drag drag, QObject* parent)
    : QAbstractListModel(parent), describe_(std::move(describe)), drag_(std::move(drag)) {}

void RowModel::setRows(QList<Row> rows) {
    const bool same = rows.size() == rows_.size() &&
                      std::equal(rows.begin(), rows.end(), rows_.begin(), [](const Row& a, const Row& b) {
                          return a.kind == b.kind && a.item.id == b.item.id && a.note.id == b.note.id &&
                                 a.path == b.path && a.flag == b.flag;
                      });
    if (same) {
        rows_ = std::move(rows);
        if (!rows_.isEmpty()) emit dataChanged(index(0), index(int(rows_.size()) - 1));
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    const auto strip =
        std::find_if(rows_.cbegin(), rows_.cend(), [](const Row& row) { return row.kind == RowKind::endStrip; });
    endStripRow_ = strip == rows_.cend() ? -1 : int(strip - rows_.cbegin());
    endResetModel();
}

const Row* RowModel::row(int index) const {
    return index >= 0 && index < rows_.size() ? &rows_[index] : nullptr;
}

int RowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    const Row* shown = row(index.row());
    return shown ? describe_(*shown, role) : QVariant();
}

Qt::ItemFlags RowModel::flags(const QModelIndex& index) const {
    const Row* shown = row(index.row());
    if (!shown) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (drag_ && shown->kind == RowKind::item) flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList RowModel::mimeTypes() const {
    return {QString::fromLatin1(kPocketItemType), QString::fromLatin1(kUriListType),
            QString::fromLatin1(kUtf8TextType)};
}

QMimeData* RowModel::mimeData(const QModelIndexList& indexes) const {
    if (!drag_ || indexes.isEmpty()) return nullptr;
    const Row* dragged = row(indexes.first().row());
    return dragged ? drag_(*dragged) : nullptr;
}

RowListView::RowListView(QWidget* parent) : QListView(parent) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(rowListInterface); });
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (clickedRow) clickedRow(index.row(), released_);
    });
}

RowModel* RowListView::rowModel() const {
    return static_cast<RowModel*>(model());
}

void RowListView::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    emit modelSet();
}

int RowListView::rowAt(const QPoint& viewportPoint) const {
    const QModelIndex index = indexAt(viewportPoint);
    return index.isValid() ? index.row() : -1;
}

void RowListView::buildMenu(int row, QMenu& menu) const {
    if (fillMenu && row >= 0) fillMenu(row, menu);
}

void RowListView::offer(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data && dragOver && dragOver(*data, rowAt(event->position().toPoint())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void RowListView::dragEnterEvent(QDragEnterEvent* event) {
    offer(event);
}

void RowListView::dragMoveEvent(QDragMoveEvent* event) {
    offer(event);
}

void RowListView::dragLeaveEvent(QDragLeaveEvent* event) {
    if (dragLeft) dragLeft();
    event->accept();
}

void RowListView::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    const bool taken = data && dropped && dropped(*data, rowAt(event->position().toPoint()));
    if (dragLeft) dragLeft();
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}

void RowListView::mouseReleaseEvent(QMouseEvent* event) {
    released_ = event->position().toPoint();
    QListView::mouseReleaseEvent(event);
}

void RowListView::focusInEvent(QFocusEvent* event) {
    // Come to by the keyboard, the list starts at its first row, whose menu the Menu key then opens and which a
    // screen reader hears rather than the bare list. A click makes the clicked row current itself.
    if (event->reason() != Qt::MouseFocusReason && !currentIndex().isValid() && model() != nullptr &&
        model()->rowCount(rootIndex()) > 0)
        setCurrentIndex(model()->index(0, modelColumn(), rootIndex()));
    QListView::focusInEvent(event);
    ui::tellCurrentRowOnceFocused(*this);
}

void RowListView::contextMenuEvent(QContextMenuEvent* event) {
    // From the keyboard the menu is the current row's, opened over that row rather than where the pointer rests.
    const bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QModelIndex current = currentIndex();
    const int row = keyboard ? (current.isValid() ? current.row() : -1) : rowAt(event->pos());
    QMenu menu;
    buildMenu(row, menu);
    if (menu.isEmpty()) return;
    // Opened by a key, the menu starts on its first choice, as the desktop's menus do: a screen reader then tells
    // the menu and where the keys are in it, rather than nothing until the first arrow.
    if (keyboard) {
        const QList<QAction*> choices = menu.actions();
        const auto first = std::find_if(choices.cbegin(), choices.cend(), [](const QAction* choice) {
            return !choice->isSeparator() && choice->isEnabled();
        });
        if (first != choices.cend()) {
            connect(&menu, &QMenu::aboutToShow, &menu, [&menu, choice = *first] { menu.setActiveAction(choice); });
        }
    }
    menu.exec(keyboard ? viewport()->mapToGlobal(visualRect(current).center()) : event->globalPos());
}

// Shift+F10 is the desktop's other key for the menu, which Qt leaves to the program.
void RowListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        contextMenuEvent(&menuEvent);
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace tavlo::pocket::views

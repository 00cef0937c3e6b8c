#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <optional>

#include "island/MokuShelf.h"
#include "surfaces/SurfaceMenu.h"
#include "ui/KeyboardListView.h"
#include "ui/KeyedListModel.h"

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

class ShelfCommands;

// The shelf's files, newest first, keyed by their path; a drag takes a file
// out as its address (text/uri-list).
class ShelfTileModel : public ui::KeyedListModel<island::MokuShelfItem, QString> {
    Q_OBJECT
public:
    using KeyedListModel::KeyedListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Whether the file at `row` is an image an installed reader reads; asked once per path, as reading its
    // first bytes is not for every paint.
    bool offersImageActions(int row) const;

protected:
    QString keyOf(const island::MokuShelfItem& item) const override { return item.id(); }

private:
    mutable QHash<QString, bool> images_;
};

// One action a hovered tile offers on its capsule.
struct TileAction {
    QString symbol;
    QString help;
    std::function<void()> run;
};

// A hovered tile's actions, in order: sending, zipping and, for an image, copying its text.
QList<TileAction> tileActions(ShelfCommands& commands, const island::MokuShelfItem& item, bool image);
// The tile's context menu; empty texts are dividers.
QList<MenuEntry> tileMenu(ShelfCommands& commands, const island::MokuShelfItem& item, bool image);

// Paints one file as a tile: its icon and name on a rounded plate; while
// hovered, a remove button at the top right and the actions on a dark
// capsule at the bottom, which a click runs; the keyboard's tile wears an
// accent ring.
class ShelfTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr QSize tileSize{94, 104};
    // Between two tiles, and above and below the row.
    static constexpr int gap = 10, padding = 2;

    ShelfTileDelegate(ui::Appearance& appearance, ShelfCommands& commands, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where the tile of the cell `cell` stands.
    static QRect tile(const QRect& cell);
    // Where a hovered tile's remove button, capsule and actions stand.
    struct Controls {
        QRect remove, capsule;
        QList<QRect> actions;
    };
    static Controls controls(const QRect& tile, int actionCount);
    // Whether `point` lies on one of the hovered tile's buttons.
    bool onButton(const QModelIndex& index, const QRect& cell, const QPoint& point) const;
    // The hovered tile's button at `point` (removing, or one of its actions); none off the buttons.
    std::optional<TileAction> buttonAt(const QModelIndex& index, const QRect& cell, const QPoint& point) const;

private:
    void paintHoverControls(QPainter& painter, const QRect& tile, const QList<TileAction>& actions,
                            const std::optional<QPoint>& pointer) const;

    ui::Appearance& appearance_;
    ShelfCommands& commands_;
};

// The tiles in one row that scrolls sideways. A double click or Space or
// Return opens the file, Delete takes it off the shelf, the menu key or a
// right click shows its menu, and a drag takes it out.
class ShelfTileView : public ui::KeyboardListView {
    Q_OBJECT
public:
    ShelfTileView(ui::Appearance& appearance, ShelfCommands& commands, QWidget* parent = nullptr);

    // The pointer over the viewport, for the hovered tile's buttons; none while it is elsewhere.
    const std::optional<QPoint>& pointer() const { return pointer_; }

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const ShelfTileModel& tiles() const;
    const island::MokuShelfItem& itemAt(const QModelIndex& index) const;
    QList<MenuEntry> menuFor(const QModelIndex& index) const;
    // The tile at `point`, not the gap after it; and the same off the hovered tile's buttons.
    QModelIndex tileAt(const QPoint& point) const;
    QModelIndex tileOffButtonsAt(const QPoint& point) const;

    ShelfCommands& commands_;
    ShelfTileDelegate* delegate_;
    std::optional<QPoint> pointer_;
    // Where a drag out may start: the tile pressed and the place of the press.
    QPersistentModelIndex pressed_;
    QPoint pressedAt_;
};

}  // namespace tavlo::surfaces

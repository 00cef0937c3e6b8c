#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

#include "pocket/PocketItem.h"
#include "surfaces/SurfaceMenu.h"

namespace tavlo::pocket {
class PocketActions;
class PocketStore;
}  // namespace tavlo::pocket

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

class IslandControls;

// What a drawer tile and the drawer view act on: the shared store, its item
// actions (open, copy, icons) and the island controller for toasts.
struct PocketTileServices {
    ui::Appearance& appearance;
    pocket::PocketStore& pocket;
    pocket::PocketActions& actions;
    IslandControls& island;
};

// One saved drawer item in the drawer view's grid: its icon in 40 pixels
// over its title on at most two lines, a pin at the top left when pinned.
// A click opens it, a drag carries it out (and between drawers), its menu
// opens, copies, pins and removes it. It keeps a copy of the item and no
// other data.
class IslandPocketTile : public QWidget {
    Q_OBJECT
public:
    IslandPocketTile(PocketTileServices services, const pocket::PocketItem& item, QWidget* parent = nullptr);

    static constexpr int minimumHeight = 92;

    const pocket::PocketItem& item() const { return item_; }
    bool hover() const { return hover_; }

    QList<MenuEntry> menuEntries() const;

    // A note's first 300 characters as a reader counts them; a path or link whole.
    static QString tooltip(const pocket::PocketItem& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paintIcon(QPainter& painter, const QRectF& frame) const;

    PocketTileServices services_;
    pocket::PocketItem item_;
    bool hover_ = false;
    std::optional<QPoint> pressedAt_;
};

}  // namespace tavlo::surfaces

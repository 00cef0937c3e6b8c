#pragma once

#include <QMimeData>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "island/MokuShelf.h"
#include "surfaces/SurfaceMenu.h"

namespace tavlo::surfaces {

class ShelfCommands;
class SurfaceAppearance;

// One file on the shelf: its icon and name; while hovered, a remove button
// and its actions. A double click opens it, a drag takes it out as a file
// address, and its menu holds every action.
class ShelfTile : public QWidget {
    Q_OBJECT
public:
    ShelfTile(SurfaceAppearance& appearance, ShelfCommands& commands, const island::MokuShelfItem& item,
              QWidget* parent = nullptr);

    const island::MokuShelfItem& item() const { return item_; }
    bool hover() const { return hover_; }
    // The context menu's entries, in order; empty texts are dividers.
    QStringList menuEntries() const;
    // The actions shown while hovered, by their help texts.
    QStringList hoverActions() const;
    // What a drag out of the tile carries: the file's address (text/uri-list).
    static QMimeData* dragData(const island::MokuShelfItem& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QList<MenuEntry> entries() const;
    void setHover(bool hover);

    SurfaceAppearance& appearance_;
    ShelfCommands& commands_;
    island::MokuShelfItem item_;
    bool image_;
    bool hover_ = false;
    QWidget* removeButton_ = nullptr;
    QWidget* actions_ = nullptr;
    std::optional<QPoint> pressedAt_;
};

}  // namespace tavlo::surfaces

#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include "pocket/PocketItem.h"
#include "surfaces/IslandPocketTile.h"

namespace tavlo::surfaces {

// The drawer view's item grid: columns 96 to 120 wide, 10 apart in both
// directions, as many as fit. Lazy: it builds tiles only for the rows inside
// `visibleArea()` (its scroll area's viewport) and drops the others.
class PocketGrid : public QWidget {
    Q_OBJECT
public:
    PocketGrid(PocketTileServices services, QWidget* parent = nullptr);

    struct Metrics {
        int columns;
        double columnWidth;
    };
    // The columns of a grid `width` wide.
    static Metrics metrics(double width);

    void setItems(const QList<pocket::PocketItem>& items);
    // Builds the tiles of the rows inside `area` (in the grid's coordinates).
    void showArea(const QRect& area);
    QList<IslandPocketTile*> tiles() const;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect tileRect(int index, const Metrics& metrics) const;

    PocketTileServices services_;
    QList<pocket::PocketItem> items_;
    QHash<QUuid, QPointer<IslandPocketTile>> tiles_;
    QRect area_;
};

}  // namespace tavlo::surfaces

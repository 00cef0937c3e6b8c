#include "surfaces/PocketGrid.h"

#include <QResizeEvent>
#include <QtMath>

namespace tavlo::surfaces {

namespace {
constexpr double minimumColumn = 96, maximumColumn = 120, spacing = 10, verticalPadding = 2;
constexpr int rowHeight = IslandPocketTile::minimumHeight;

// A tile may be the sender of the change that drops it (its menu's remove), so it goes on the next turn.
void retire(IslandPocketTile* tile) {
    tile->hide();
    tile->deleteLater();
}
}  // namespace

PocketGrid::PocketGrid(PocketTileServices services, QWidget* parent) : QWidget(parent), services_(services) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

PocketGrid::Metrics PocketGrid::metrics(double width) {
    const int columns = std::max(1, int(std::floor((width + spacing) / (minimumColumn + spacing))));
    const double column = std::min(maximumColumn, (width - spacing * (columns - 1)) / columns);
    return {columns, std::max(minimumColumn, column)};
}

int PocketGrid::heightForWidth(int width) const {
    const int rows = (int(items_.size()) + metrics(width).columns - 1) / metrics(width).columns;
    return int(2 * verticalPadding + rows * rowHeight + std::max(0, rows - 1) * spacing);
}

QRect PocketGrid::tileRect(int index, const Metrics& metrics) const {
    const double used = metrics.columns * metrics.columnWidth + (metrics.columns - 1) * spacing;
    const double left = (width() - used) / 2;
    const int row = index / metrics.columns, column = index % metrics.columns;
    return QRectF(left + column * (metrics.columnWidth + spacing), verticalPadding + row * (rowHeight + spacing),
                  metrics.columnWidth, rowHeight)
        .toRect();
}

void PocketGrid::setItems(const QList<pocket::PocketItem>& items) {
    items_ = items;
    // Every tile is built anew: a tile holds a copy of its item, which may have changed.
    for (const auto& tile : std::as_const(tiles_))
        if (tile) retire(tile);
    tiles_.clear();
    setMinimumHeight(heightForWidth(width()));
    updateGeometry();
    showArea(area_);
}

void PocketGrid::showArea(const QRect& area) {
    area_ = area;
    const Metrics grid = metrics(width());
    for (int index = 0; index < items_.size(); ++index) {
        const pocket::PocketItem& item = items_[index];
        const QRect frame = tileRect(index, grid);
        auto found = tiles_.find(item.id);
        if (!frame.intersects(area_)) {
            if (found != tiles_.end()) {
                if (*found) retire(*found);
                tiles_.erase(found);
            }
            continue;
        }
        if (found == tiles_.end() || !*found) {
            auto* tile = new IslandPocketTile(services_, item, this);
            found = tiles_.insert(item.id, tile);
        }
        (*found)->setGeometry(frame);
        (*found)->show();
    }
}

QList<IslandPocketTile*> PocketGrid::tiles() const {
    QList<IslandPocketTile*> built;
    for (const pocket::PocketItem& item : items_)
        if (const auto tile = tiles_.value(item.id)) built << tile.data();
    return built;
}

void PocketGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setMinimumHeight(heightForWidth(width()));
    showArea(area_);
}

}  // namespace tavlo::surfaces

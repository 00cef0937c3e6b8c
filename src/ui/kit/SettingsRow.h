#pragma once

#include <QWidget>

class QHBoxLayout;

namespace tavlo::ui::kit {

class KitLabel;
class SettingsIconTile;

// An optional icon tile, a title with an optional wrapping detail, room, and
// an optional accessory, which goes under the texts in a row too narrow for it
// beside them; padded 12 × 9 and at least 40 high.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    SettingsRow(const QString& symbol, const QString& title, const QString& detail = {}, QWidget* accessory = nullptr,
                QWidget* parent = nullptr);

    KitLabel* titleLabel() const { return title_; }
    KitLabel* detailLabel() const { return detail_; }
    SettingsIconTile* tile() const { return tile_; }
    QWidget* accessory() const { return accessory_; }
    void setDetail(const QString& detail);

private:
    SettingsIconTile* tile_ = nullptr;
    KitLabel* title_;
    KitLabel* detail_;
    QWidget* accessory_;
};

}  // namespace tavlo::ui::kit

#pragma once

#include <QWidget>

namespace tavlo::ui::kit {
class KitLabel;
class SettingsIconTile;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

class SettingsView;

// The content column's header: the page's tile, title and subtitle, or the
// search's title while a search is active.
class SettingsHeader : public QWidget {
    Q_OBJECT
public:
    explicit SettingsHeader(QWidget* parent = nullptr);
    void show(const SettingsView& view);

    ui::kit::SettingsIconTile* tile() const { return tile_; }
    QString title() const;
    QString subtitle() const;

private:
    ui::kit::SettingsIconTile* tile_;
    ui::kit::KitLabel* title_;
    ui::kit::KitLabel* subtitle_;
};

}  // namespace tavlo::settings

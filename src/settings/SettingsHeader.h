#pragma once

#include <QWidget>

namespace tavlo::settings {

class SettingsView;
namespace kit {
class KitLabel;
class SettingsIconTile;
}  // namespace kit

// The content column's header: the page's tile, title and subtitle, or the
// search's title while a search is active.
class SettingsHeader : public QWidget {
    Q_OBJECT
public:
    explicit SettingsHeader(QWidget* parent = nullptr);
    void show(const SettingsView& view);

    kit::SettingsIconTile* tile() const { return tile_; }
    QString title() const;
    QString subtitle() const;

private:
    kit::SettingsIconTile* tile_;
    kit::KitLabel* title_;
    kit::KitLabel* subtitle_;
};

}  // namespace tavlo::settings

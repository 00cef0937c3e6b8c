#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

class ShelfCommands;
class ShelfTileModel;

// The shelf tab: the shelf's files as a row of tiles with an action bar, or
// a dashed drop hint while the shelf is empty.
class MokuIslandShelfView : public QWidget {
    Q_OBJECT
public:
    MokuIslandShelfView(ui::Appearance& appearance, ShelfCommands& commands, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A change of the shelf changes the model's rows and the count; the body
    // is built again only when the shelf turns empty or not, or the scheme changes.
    void showItems();
    void rebuild();
    QWidget* makeEmptyHint();
    QWidget* makeFiles();
    QString countText() const;

    ui::Appearance& appearance_;
    ShelfCommands& commands_;
    ShelfTileModel* tiles_;
    QVBoxLayout* layout_;
    QWidget* body_ = nullptr;
    QLabel* count_ = nullptr;
    bool showsEmptyHint_ = false;
};

}  // namespace tavlo::surfaces

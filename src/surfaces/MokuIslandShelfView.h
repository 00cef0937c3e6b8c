#pragma once

#include <QWidget>

namespace tavlo::surfaces {

class ShelfCommands;
class SurfaceAppearance;

// The shelf tab: the shelf's files as a row of tiles with an action bar, or
// a dashed drop hint while the shelf is empty.
class MokuIslandShelfView : public QWidget {
    Q_OBJECT
public:
    MokuIslandShelfView(SurfaceAppearance& appearance, ShelfCommands& commands, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* makeEmptyHint();
    QWidget* makeFiles();

    SurfaceAppearance& appearance_;
    ShelfCommands& commands_;
    QWidget* body_ = nullptr;
};

}  // namespace tavlo::surfaces

#pragma once

#include "surfaces/HoverButton.h"

namespace tavlo::surfaces {

// A hovered shelf tile's small action: its symbol in a 22 × 20 capsule that
// lights up under the pointer; its tooltip and accessible name are `help`.
class TileAction : public HoverButton {
    Q_OBJECT
public:
    TileAction(SurfaceAppearance& appearance, const QString& symbol, const QString& help, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
};

}  // namespace tavlo::surfaces

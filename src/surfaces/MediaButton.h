#pragma once

#include "surfaces/HoverButton.h"

namespace tavlo::surfaces {

// A player control: its symbol at `size` in a 30 × 26 frame, a little larger
// while hovered.
class MediaButton : public HoverButton {
    Q_OBJECT
public:
    MediaButton(ui::Appearance& appearance, const QString& symbol, double size, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    double size_;
};

}  // namespace tavlo::surfaces

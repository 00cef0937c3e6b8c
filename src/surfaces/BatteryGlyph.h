#pragma once

#include <QWidget>

namespace tavlo::ui {
class Appearance;
}

namespace tavlo::surfaces {

// A small battery: an ink outline with a green charge inside its 1.5-point
// padding, as wide as `percent` of 20 points (never under 4), and the
// terminal beside it. The caller frames it (the pill: 22 × 11).
class BatteryGlyph : public QWidget {
    Q_OBJECT
public:
    static constexpr double padding = 1.5;

    BatteryGlyph(ui::Appearance& appearance, int percent, QWidget* parent = nullptr);

    int percent() const { return percent_; }
    void setPercent(int percent);
    // The charge's frame in widget coordinates, padding included.
    QRectF chargeFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF body() const;

    ui::Appearance& appearance_;
    int percent_;
};

}  // namespace tavlo::surfaces

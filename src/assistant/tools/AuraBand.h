#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

namespace tavlo::assistant::tools {

// The screen glow's band along the edges of a screen, in device pixels. What
// each pixel needs is worked out once for a size: its place on the colour
// wheel of a conic gradient around the screen's centre, and its strength (the
// sharp line at the edge over a soft band that fades inwards). A frame then
// only looks the colours up at the wheel's turn, so a frame costs one pass
// over the band and nothing over the screen's middle, which stays untouched.
class AuraBand {
public:
    struct Look {
        // The width of the band, in points: the soft band's reach when soft,
        // else the width of the full-strength band.
        double depth = 0;
        // The sharp line and the blurred band fading inwards beneath it; without
        // it every pixel of the band takes its colour at full strength.
        bool soft = false;
    };

    // The soft band: a stroke along the edge, blurred, at this strength.
    static constexpr double kSoftStrokeWidth = 26;
    static constexpr double kSoftBlurSigma = 22;
    static constexpr double kSoftOpacity = 0.85;
    // Past this reach the blurred band is below one step of an 8-bit alpha.
    static constexpr double kSoftReach = 80;
    // The sharp line at the edge, at full strength.
    static constexpr double kLineWidth = 5;

    // `size` in points, `scale` device pixels per point; the colours run once
    // round the wheel, the last one joining the first.
    AuraBand(QSize size, double scale, Look look, QList<QColor> colours);

    QSize size() const { return size_; }
    double scale() const { return scale_; }
    // The band's parts in device pixels: the top and bottom rows whole, the
    // sides between them.
    const QList<QRect>& parts() const { return parts_; }
    // The same parts in points, large enough to hold their pixels.
    QList<QRect> partsInPoints() const;

    // Draws the frame with the gradient's start turned by `turnDegrees`
    // (counter-clockwise as on screen, as QConicalGradient's angle) at
    // `opacity`; the frame's images are then part by part in `images()`.
    void render(double turnDegrees, double opacity);
    const QList<QImage>& images() const { return images_; }

    // One step of the wheel, in degrees: turns closer than this draw the same frame.
    static constexpr int kWheelSteps = 1024;
    static int wheelStep(double turnDegrees);

private:
    struct Part {
        std::vector<std::uint16_t> wheel;  // place on the wheel, in steps from the gradient's start at 0°
        std::vector<std::uint8_t> alpha;   // empty when every pixel is at full strength
    };

    QSize size_;
    double scale_;
    QList<QRect> parts_;
    std::vector<Part> layout_;
    QList<QImage> images_;
    std::array<QColor, kWheelSteps> wheelColours_;
};

}  // namespace tavlo::assistant::tools

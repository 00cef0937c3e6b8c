#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavlo::assistant::tools {

// The screen glow's band along the edges of a screen, in device pixels. What
// each pixel needs is worked out once for a screen and shared by every band
// drawn on it: its place on the colour wheel of a conic gradient around the
// screen's centre, and its strength (the sharp line at the edge over a soft
// band that fades inwards). A frame then only looks the colours up at the
// wheel's turn, and hands on only the strips of the band whose pixels moved
// far enough to be seen, so the X server and a compositing manager redraw a
// part of the band each frame and never the screen's middle.
class AuraBand {
public:
    struct Look {
        // The width of the band, in points: the soft band's reach when soft,
        // else the width of the full-strength band.
        double depth = 0;
        // The sharp line and the blurred band fading inwards beneath it; without
        // it every pixel of the band takes its colour at full strength.
        bool soft = false;
        bool operator==(const Look&) const = default;
    };

    // The soft band: a stroke along the edge, blurred, at this strength.
    static constexpr double kSoftStrokeWidth = 26;
    static constexpr double kSoftBlurSigma = 22;
    static constexpr double kSoftOpacity = 0.85;
    // Past this reach the blurred band is below one step of an 8-bit alpha.
    static constexpr double kSoftReach = 80;
    // The sharp line at the edge, at full strength.
    static constexpr double kLineWidth = 5;
    // The band is drawn again strip by strip: a strip runs the whole length
    // of an edge and is this deep, in points, short enough that faint strips
    // lie apart from strong ones. Whole strips keep the rectangles the X
    // server and a compositing manager go through at each frame few, each of
    // which costs them more than its pixels.
    static constexpr int kStripDepth = 4;
    // A strip is drawn again once one of its channels moved further than this
    // from what was drawn, in steps of 255: less than half of what the sharp
    // line moves from one frame to the next where the colours change fastest,
    // and what a soft glow in motion does not show.
    static constexpr int kUnseenChange = 4;

    // What every pixel of a band needs, for one size, scale and look.
    struct Layout;

    // `size` in points, `scale` device pixels per point; the colours run once
    // round the wheel, the last one joining the first.
    AuraBand(QSize size, double scale, Look look, QList<QColor> colours);

    QSize size() const { return size_; }
    double scale() const { return scale_; }
    // The band's parts in device pixels: the top and bottom rows whole, the
    // sides between them.
    const QList<QRect>& parts() const;
    // Bands of one size, scale and look share one layout, made by the first of them.
    const Layout* layout() const { return layout_.get(); }

    // Draws the frame with the gradient's start turned by `turnDegrees`
    // (counter-clockwise as on screen, as QConicalGradient's angle) at
    // `opacity`; the frame's images are then part by part in `images()`.
    // Returns the device pixels that changed, the whole band at the first
    // frame: a strip whose pixels moved by kUnseenChange at most keeps what it
    // held until they move further.
    QRegion render(double turnDegrees, double opacity);
    const QList<QImage>& images() const { return images_; }

    // One step of the wheel, in degrees: turns closer than this draw the same frame.
    static constexpr int kWheelSteps = 1024;
    static int wheelStep(double turnDegrees);

private:
    // What a strip shows: the wheel's turn and the opacity it was drawn at.
    struct Drawn {
        int step = 0;
        int alpha = 0;
    };

    // The strip's colours cell by cell (a cell is a point at a whole scale, else a pixel), into rows `stride`
    // cells apart.
    void drawCells(std::size_t strip, const std::uint32_t* colours, int turn, std::uint32_t* into,
                   std::size_t stride) const;

    QSize size_;
    double scale_;
    std::shared_ptr<const Layout> layout_;
    QList<QImage> images_;
    std::vector<Drawn> drawn_;
    bool anyDrawn_ = false;
    std::array<QColor, kWheelSteps> wheelColours_;
    // The most a channel of a full-strength pixel changes from one step of the wheel to the next, in steps of 255.
    double steepestStep_ = 0;
};

}  // namespace tavlo::assistant::tools

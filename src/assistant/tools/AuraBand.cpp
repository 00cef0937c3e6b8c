#include "assistant/tools/AuraBand.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tavlo::assistant::tools {
namespace {

constexpr int kWheelMask = AuraBand::kWheelSteps - 1;
static_assert((AuraBand::kWheelSteps & kWheelMask) == 0, "the wheel wraps by masking");

// The normal distribution's share below `z`.
double belowNormal(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

// How much of the pixel [first, last) lies within [from, to).
double shareWithin(double first, double last, double from, double to) {
    return std::clamp(std::min(last, to) - std::max(first, from), 0.0, last - first) / (last - first);
}

// A channel of a premultiplied pixel times alpha / 255, rounded.
std::uint8_t scaledChannel(unsigned channel, unsigned alpha) {
    const unsigned product = channel * alpha;
    return std::uint8_t((product + (product >> 8) + 0x80u) >> 8);
}

// Each pixel of a soft part: its colour at its place on the wheel, times its strength. Four pixels at a time,
// each channel in a 16-bit lane (blue and red, then green and alpha), written out since the compiler does not
// find this for a pixel's strength shared by its four channels; one pass that writes each pixel once. Built also
// for AVX2, whose loads and widenings save a fifth of the time; eight pixels a step would only pay there, and
// would cost twice as much as these four without it.
__attribute__((target_clones("avx2", "default"))) void drawSoftPixels(std::uint32_t* pixels, const std::uint16_t* wheel,
                                                                      const std::uint8_t* alphas, size_t count,
                                                                      const std::uint32_t* colours, int turn) {
    using Pixels = std::uint32_t __attribute__((vector_size(16)));
    using Lanes = std::uint16_t __attribute__((vector_size(16)));
    using Strengths = std::uint8_t __attribute__((vector_size(4)));
    static_assert(sizeof(Pixels) / sizeof(std::uint32_t) == sizeof(Strengths));
    const auto colourAt = [&](size_t pixel) { return colours[size_t((wheel[pixel] - turn) & kWheelMask)]; };
    size_t pixel = 0;
    for (; pixel + sizeof(Strengths) <= count; pixel += sizeof(Strengths)) {
        const Pixels colour = {colourAt(pixel), colourAt(pixel + 1), colourAt(pixel + 2), colourAt(pixel + 3)};
        Strengths bytes;
        std::memcpy(&bytes, alphas + pixel, sizeof bytes);
        // Each pixel's strength in both 16-bit halves of its lane.
        const Pixels strength = __builtin_convertvector(bytes, Pixels) * 0x10001u;
        const Lanes blueRed = Lanes(colour & 0x00ff00ffu) * Lanes(strength);
        const Lanes greenAlpha = Lanes((colour >> 8) & 0x00ff00ffu) * Lanes(strength);
        // As scaledChannel, lane by lane.
        const Pixels result = Pixels((blueRed + (blueRed >> 8) + 0x80) >> 8) |
                              (Pixels((greenAlpha + (greenAlpha >> 8) + 0x80) >> 8) << 8);
        std::memcpy(pixels + pixel, &result, sizeof result);
    }
    for (; pixel < count; ++pixel) {
        const std::uint32_t colour = colourAt(pixel);
        auto* channels = reinterpret_cast<std::uint8_t*>(pixels + pixel);
        const auto* source = reinterpret_cast<const std::uint8_t*>(&colour);
        for (int channel = 0; channel < 4; ++channel) channels[channel] = scaledChannel(source[channel], alphas[pixel]);
    }
}

// The strength of the pixel whose corners in points are (x0, y0) and (x1, y1)
// on a screen of `width` × `height` points.
double softStrength(double x0, double y0, double x1, double y1, double width, double height) {
    const double middleX = (x0 + x1) / 2;
    const double middleY = (y0 + y1) / 2;
    // A stroke along every edge (its outside continues past the screen's
    // edge), blurred: one minus the blurred middle, which falls apart into
    // one blur across and one down.
    const double stroke = AuraBand::kSoftStrokeWidth;
    const double sigma = AuraBand::kSoftBlurSigma;
    const auto middleShare = [&](double at, double length) {
        return belowNormal((at - stroke) / sigma) - belowNormal((at - (length - stroke)) / sigma);
    };
    const double soft = AuraBand::kSoftOpacity * (1 - middleShare(middleX, width) * middleShare(middleY, height));
    const double line = AuraBand::kLineWidth;
    const double inside = shareWithin(x0, x1, line, width - line) * shareWithin(y0, y1, line, height - line);
    return (1 - inside) + soft * inside;
}

}  // namespace

AuraBand::AuraBand(QSize size, double scale, Look look, QList<QColor> colours) : size_(size), scale_(scale) {
    const int width = int(std::lround(size.width() * scale));
    const int height = int(std::lround(size.height() * scale));
    const int depth = std::clamp(int(std::lround(look.depth * scale)), 1, std::max(1, std::min(width, height) / 2));
    parts_ = {QRect(0, 0, width, depth), QRect(0, height - depth, width, depth),
              QRect(0, depth, depth, height - 2 * depth), QRect(width - depth, depth, depth, height - 2 * depth)};

    const double centreX = width / 2.0;
    const double centreY = height / 2.0;
    for (const QRect& part : std::as_const(parts_)) {
        Part laid;
        laid.wheel.reserve(size_t(part.width()) * size_t(part.height()));
        if (look.soft) laid.alpha.reserve(laid.wheel.capacity());
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                // Counter-clockwise as on screen, from the right.
                const double angle = std::atan2(centreY - (y + 0.5), (x + 0.5) - centreX);
                const auto step = std::lround(angle / (2 * std::numbers::pi) * kWheelSteps);
                laid.wheel.push_back(std::uint16_t(step & kWheelMask));
                if (look.soft) {
                    const double strength = softStrength(x / scale, y / scale, (x + 1) / scale, (y + 1) / scale,
                                                         size.width(), size.height());
                    laid.alpha.push_back(std::uint8_t(std::lround(std::clamp(strength, 0.0, 1.0) * 255)));
                }
            }
        }
        layout_.push_back(std::move(laid));
        images_.append(QImage(part.size(), QImage::Format_ARGB32_Premultiplied));
    }

    // The colours evenly round the wheel, mixed in between as a gradient mixes its stops.
    const qsizetype spans = std::max<qsizetype>(1, colours.size() - 1);
    for (int step = 0; step < kWheelSteps; ++step) {
        const double at = double(step) / kWheelSteps * double(spans);
        const qsizetype from = std::min<qsizetype>(qsizetype(at), spans - 1);
        const double share = at - double(from);
        const QColor a = colours.value(from);
        const QColor b = colours.value(std::min(from + 1, colours.size() - 1));
        wheelColours_[size_t(step)] = QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                                                       float(a.greenF() + (b.greenF() - a.greenF()) * share),
                                                       float(a.blueF() + (b.blueF() - a.blueF()) * share));
    }
}

QList<QRect> AuraBand::partsInPoints() const {
    QList<QRect> points;
    for (const QRect& part : parts_) {
        points.append(QRectF(part.x() / scale_, part.y() / scale_, part.width() / scale_, part.height() / scale_)
                          .toAlignedRect());
    }
    return points;
}

int AuraBand::wheelStep(double turnDegrees) {
    return int(std::lround(turnDegrees / 360.0 * kWheelSteps)) & kWheelMask;
}

void AuraBand::render(double turnDegrees, double opacity) {
    // The colour at each step of the wheel for this frame, premultiplied by the opacity.
    std::array<std::uint32_t, kWheelSteps> frame{};
    const double strength = std::clamp(opacity, 0.0, 1.0);
    for (int step = 0; step < kWheelSteps; ++step) {
        const QColor& colour = wheelColours_[size_t(step)];
        frame[size_t(step)] =
            qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), int(std::lround(strength * 255))));
    }
    // A pixel at `wheel` shows the colour the gradient has there once its start is turned.
    const int turn = wheelStep(turnDegrees);
    for (size_t index = 0; index < layout_.size(); ++index) {
        const Part& part = layout_[index];
        QImage& image = images_[qsizetype(index)];
        auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
        if (part.alpha.empty()) {
            for (size_t i = 0; i < part.wheel.size(); ++i)
                pixels[i] = frame[size_t((part.wheel[i] - turn) & kWheelMask)];
        } else {
            drawSoftPixels(pixels, part.wheel.data(), part.alpha.data(), part.wheel.size(), frame.data(), turn);
        }
    }
}

}  // namespace tavlo::assistant::tools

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

// Each pixel row's or column's share of the screen's middle, between two
// opposite edges: blurred, for the soft band, and within the sharp line. A
// pixel's strength falls apart into one of each across and one down, so
// these are worked out once a row and once a column.
struct EdgeShares {
    std::vector<double> blurredMiddle;
    std::vector<double> inside;
};

// For `pixels` rows or columns of a screen `points` long, at `scale` device pixels a point.
EdgeShares edgeShares(int pixels, double points, double scale) {
    const double stroke = AuraBand::kSoftStrokeWidth;
    const double sigma = AuraBand::kSoftBlurSigma;
    const double line = AuraBand::kLineWidth;
    EdgeShares shares;
    shares.blurredMiddle.reserve(size_t(pixels));
    shares.inside.reserve(size_t(pixels));
    for (int pixel = 0; pixel < pixels; ++pixel) {
        const double first = pixel / scale;
        const double last = (pixel + 1) / scale;
        // A stroke along every edge (its outside continues past the screen's edge), blurred.
        const double middle = (first + last) / 2;
        shares.blurredMiddle.push_back(belowNormal((middle - stroke) / sigma) -
                                       belowNormal((middle - (points - stroke)) / sigma));
        shares.inside.push_back(shareWithin(first, last, line, points - line));
    }
    return shares;
}

// A part's strips in its own pixels: the top and bottom rows' run along x,
// the sides' along y. The rows' corners, where a side's sharp line crosses
// every strip, are strips of their own, so that the rest of each row's faint
// strips stay faint.
QList<QRect> stripsOf(QSize part, bool row, int depth) {
    QList<QRect> strips;
    if (!row) {
        for (int x = 0; x < part.width(); x += depth)
            strips.append(QRect(x, 0, depth, part.height()) & QRect({}, part));
        return strips;
    }
    const int corner = part.height();
    const int columns[] = {0, corner, part.width() - corner, part.width()};
    for (int y = 0; y < part.height(); y += depth) {
        for (int column = 0; column < 3; ++column) {
            const QRect strip(columns[column], y, columns[column + 1] - columns[column], depth);
            if (!strip.isEmpty()) strips.append(strip & QRect({}, part));
        }
    }
    return strips;
}

}  // namespace

struct AuraBand::Layout {
    struct Strip {
        qsizetype part = 0;
        QRect rect;  // in the part's pixels
        // The strongest pixel's strength, which bounds how far any of its pixels moves.
        std::uint8_t strongest = 0;
    };
    // Cell by cell, row by row.
    struct Part {
        std::vector<std::uint16_t> wheel;  // place on the wheel, in steps from the gradient's start at 0°
        std::vector<std::uint8_t> alpha;   // empty when every pixel is at full strength
    };

    QSize size;
    double scale = 1;
    Look look;
    // The side of a square of device pixels that show one colour: a point at
    // a whole scale, else a pixel. Across a point the wheel moves by under a
    // step and the soft band's strength by a few steps of 255 at most, and the
    // sharp line's edges lie on whole points, so a point's pixels look alike;
    // working the band out point by point saves the work of all but one of them.
    int cell = 1;
    QList<QRect> parts;
    std::vector<Part> pixels;
    std::vector<Strip> strips;

    Layout(QSize size, double scale, Look look);
};

AuraBand::Layout::Layout(QSize size, double scale, Look look) : size(size), scale(scale), look(look) {
    const int width = int(std::lround(size.width() * scale));
    const int height = int(std::lround(size.height() * scale));
    const int depth = std::clamp(int(std::lround(look.depth * scale)), 1, std::max(1, std::min(width, height) / 2));
    parts = {QRect(0, 0, width, depth), QRect(0, height - depth, width, depth),
             QRect(0, depth, depth, height - 2 * depth), QRect(width - depth, depth, depth, height - 2 * depth)};
    const int stripDepth = std::max(1, int(std::lround(kStripDepth * scale)));
    const int whole = int(std::lround(scale));
    if (whole > 1 && scale == whole && width % whole == 0 && height % whole == 0 && depth % whole == 0 &&
        stripDepth % whole == 0)
        cell = whole;
    const EdgeShares across = edgeShares(width / cell, size.width(), scale / cell);
    const EdgeShares down = edgeShares(height / cell, size.height(), scale / cell);

    const double centreX = width / 2.0;
    const double centreY = height / 2.0;
    for (const QRect& part : std::as_const(parts)) {
        Part laid;
        laid.wheel.reserve(size_t(part.width() / cell) * size_t(part.height() / cell));
        if (look.soft) laid.alpha.reserve(laid.wheel.capacity());
        for (int y = part.top() / cell; y <= part.bottom() / cell; ++y) {
            for (int x = part.left() / cell; x <= part.right() / cell; ++x) {
                // Counter-clockwise as on screen, from the right.
                const double angle = std::atan2(centreY - (y + 0.5) * cell, (x + 0.5) * cell - centreX);
                const auto step = std::lround(angle / (2 * std::numbers::pi) * kWheelSteps);
                laid.wheel.push_back(std::uint16_t(step & kWheelMask));
                if (look.soft) {
                    const double inside = across.inside[size_t(x)] * down.inside[size_t(y)];
                    const double soft =
                        kSoftOpacity * (1 - across.blurredMiddle[size_t(x)] * down.blurredMiddle[size_t(y)]);
                    const double strength = (1 - inside) + soft * inside;
                    laid.alpha.push_back(std::uint8_t(std::lround(std::clamp(strength, 0.0, 1.0) * 255)));
                }
            }
        }
        pixels.push_back(std::move(laid));
    }

    for (qsizetype index = 0; index < parts.size(); ++index) {
        const Part& laid = pixels[size_t(index)];
        const int cellsAcross = parts[index].width() / cell;
        for (const QRect& rect : stripsOf(parts[index].size(), index < 2, stripDepth)) {
            Strip strip{index, rect, 255};
            if (!laid.alpha.empty()) {
                strip.strongest = 0;
                for (int line = rect.top() / cell; line <= rect.bottom() / cell; ++line) {
                    const auto* alphas = laid.alpha.data() + size_t(line) * size_t(cellsAcross);
                    strip.strongest = std::max(strip.strongest, *std::max_element(alphas + rect.left() / cell,
                                                                                  alphas + rect.right() / cell + 1));
                }
            }
            strips.push_back(strip);
        }
    }
}

namespace {

// The glow lives on the main thread, and shows on one screen at a time: the
// layout of the screen it showed on last is kept for its next showing.
std::shared_ptr<const AuraBand::Layout> layoutFor(QSize size, double scale, AuraBand::Look look) {
    static std::shared_ptr<const AuraBand::Layout> last;
    if (!last || last->size != size || last->scale != scale || last->look != look)
        last = std::make_shared<const AuraBand::Layout>(size, scale, look);
    return last;
}

// Whether one channel differs by more than `limit` between two runs of pixels, sixteen channels at a time.
bool differsByMore(const std::uint8_t* a, const std::uint8_t* b, size_t bytes, std::uint8_t limit) {
    using Channels = std::uint8_t __attribute__((vector_size(16)));
    size_t byte = 0;
    for (; byte + sizeof(Channels) <= bytes; byte += sizeof(Channels)) {
        Channels x;
        Channels y;
        std::memcpy(&x, a + byte, sizeof x);
        std::memcpy(&y, b + byte, sizeof y);
        const auto over = (x > y ? x - y : y - x) > limit;
        std::uint64_t halves[2];
        std::memcpy(halves, &over, sizeof halves);
        if ((halves[0] | halves[1]) != 0) return true;
    }
    for (; byte < bytes; ++byte) {
        if (std::abs(int(a[byte]) - int(b[byte])) > limit) return true;
    }
    return false;
}

// Each colour `cell` times over, for a cell size the compiler knows: the common scale 2 writes its rows in wide
// stores rather than pixel by pixel.
template <int cell>
void spreadRow(std::uint32_t* into, const std::uint32_t* colours, size_t across) {
    for (size_t i = 0; i < across; ++i)
        for (int pixel = 0; pixel < cell; ++pixel) into[i * cell + size_t(pixel)] = colours[i];
}

// A strip's place in a part's image, `across` by `down` squares of `cell` device pixels each.
struct Cells {
    std::uint32_t* pixels;
    size_t stride;  // in pixels
    size_t across;
    size_t down;
    int cell;

    std::uint32_t* row(size_t line) const { return pixels + line * size_t(cell) * stride; }

    // Whether one channel of a cell moved by more than `limit` from `colours`, a cell's colour each, row by row.
    bool differByMore(const std::uint32_t* colours, std::uint8_t limit) const {
        const auto bytes = [](const std::uint32_t* run) { return reinterpret_cast<const std::uint8_t*>(run); };
        for (size_t line = 0; line < down; ++line, colours += across) {
            const std::uint32_t* shown = row(line);
            if (cell == 1) {
                if (differsByMore(bytes(shown), bytes(colours), across * sizeof(std::uint32_t), limit)) return true;
                continue;
            }
            // Each cell's first pixel, a run at a time, compared as a run of pixels.
            std::array<std::uint32_t, 64> firsts;
            for (size_t i = 0; i < across; i += firsts.size()) {
                const size_t run = std::min(firsts.size(), across - i);
                for (size_t k = 0; k < run; ++k) firsts[k] = shown[(i + k) * size_t(cell)];
                if (differsByMore(bytes(firsts.data()), bytes(colours + i), run * sizeof(std::uint32_t), limit))
                    return true;
            }
        }
        return false;
    }

    // Gives each cell's pixels its colour from `colours`.
    void spread(const std::uint32_t* colours) const {
        for (size_t line = 0; line < down; ++line, colours += across) {
            std::uint32_t* first = row(line);
            if (cell == 1) {
                std::memcpy(first, colours, across * sizeof(std::uint32_t));
                continue;
            }
            if (cell == 2) {
                spreadRow<2>(first, colours, across);
            } else {
                for (size_t i = 0; i < across; ++i) std::fill_n(first + i * size_t(cell), cell, colours[i]);
            }
            for (int copy = 1; copy < cell; ++copy)
                std::memcpy(first + size_t(copy) * stride, first, across * size_t(cell) * sizeof(std::uint32_t));
        }
    }
};

// Rounding on the way from the wheel's colours to a pixel: the colour to 8 bits, the opacity, the strength.
constexpr double kRoundingSteps = 2;

}  // namespace

AuraBand::AuraBand(QSize size, double scale, Look look, QList<QColor> colours)
    : size_(size), scale_(scale), layout_(layoutFor(size, scale, look)) {
    for (const QRect& part : layout_->parts) images_.append(QImage(part.size(), QImage::Format_ARGB32_Premultiplied));
    drawn_.resize(layout_->strips.size());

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
    for (int step = 0; step < kWheelSteps; ++step) {
        const QColor& here = wheelColours_[size_t(step)];
        const QColor& next = wheelColours_[size_t((step + 1) & kWheelMask)];
        for (const double change :
             {next.redF() - here.redF(), next.greenF() - here.greenF(), next.blueF() - here.blueF()})
            steepestStep_ = std::max(steepestStep_, std::abs(change) * 255);
    }
}

const QList<QRect>& AuraBand::parts() const {
    return layout_->parts;
}

int AuraBand::wheelStep(double turnDegrees) {
    return int(std::lround(turnDegrees / 360.0 * kWheelSteps)) & kWheelMask;
}

void AuraBand::drawCells(std::size_t index, const std::uint32_t* colours, int turn, std::uint32_t* into,
                         size_t stride) const {
    const Layout::Strip& strip = layout_->strips[index];
    const Layout::Part& part = layout_->pixels[size_t(strip.part)];
    const int cell = layout_->cell;
    const size_t cellsAcross = size_t(layout_->parts[strip.part].width() / cell);
    const size_t cells = size_t(strip.rect.width() / cell);
    for (int line = strip.rect.top() / cell; line <= strip.rect.bottom() / cell; ++line, into += stride) {
        const size_t first = size_t(line) * cellsAcross + size_t(strip.rect.left() / cell);
        const std::uint16_t* wheel = part.wheel.data() + first;
        if (part.alpha.empty()) {
            for (size_t i = 0; i < cells; ++i) into[i] = colours[size_t((wheel[i] - turn) & kWheelMask)];
        } else {
            drawSoftPixels(into, wheel, part.alpha.data() + first, cells, colours, turn);
        }
    }
}

QRegion AuraBand::render(double turnDegrees, double opacity) {
    // The colour at each step of the wheel for this frame, premultiplied by the opacity.
    const int alpha = int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    std::array<std::uint32_t, kWheelSteps> frame{};
    for (int step = 0; step < kWheelSteps; ++step) {
        const QColor& colour = wheelColours_[size_t(step)];
        frame[size_t(step)] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), alpha));
    }
    // A pixel at `wheel` shows the colour the gradient has there once its start is turned.
    const int turn = wheelStep(turnDegrees);
    QRegion changed;
    QRect run;
    const int cell = layout_->cell;
    std::vector<std::uint32_t> cells;
    for (size_t index = 0; index < layout_->strips.size(); ++index) {
        const Layout::Strip& strip = layout_->strips[index];
        Drawn& drawn = drawn_[index];
        if (anyDrawn_) {
            // How far the strip's pixels can have moved: the wheel's steps since it was drawn at the
            // steepest change of colour, and the change of opacity, both times its strongest pixel.
            const int turned = (turn - drawn.step) & kWheelMask;
            const double moved = strip.strongest / 255.0 *
                                     (steepestStep_ * std::min(turned, kWheelSteps - turned) +
                                      std::abs(alpha - drawn.alpha) + kRoundingSteps) +
                                 1;
            if (moved <= kUnseenChange) continue;
        }
        QImage& image = images_[strip.part];
        const size_t stride = size_t(image.bytesPerLine()) / sizeof(std::uint32_t);
        const Cells shown{reinterpret_cast<std::uint32_t*>(image.bits()) + size_t(strip.rect.top()) * stride +
                              size_t(strip.rect.left()),
                          stride, size_t(strip.rect.width() / cell), size_t(strip.rect.height() / cell), cell};
        // Pixels at full strength move visibly at every frame of a band that turns or fades.
        const bool moves = !anyDrawn_ || strip.strongest == 255;
        if (moves && cell == 1) {
            drawCells(index, frame.data(), turn, shown.pixels, shown.stride);
        } else {
            cells.resize(shown.across * shown.down);
            drawCells(index, frame.data(), turn, cells.data(), shown.across);
            if (!moves && !shown.differByMore(cells.data(), kUnseenChange)) continue;
            shown.spread(cells.data());
        }
        drawn = {turn, alpha};
        // Strips side by side, the sides', join into one rectangle.
        const QRect placed = strip.rect.translated(layout_->parts[strip.part].topLeft());
        if (run.top() == placed.top() && run.height() == placed.height() && run.right() + 1 == placed.left()) {
            run.setRight(placed.right());
        } else {
            if (!run.isEmpty()) changed += run;
            run = placed;
        }
    }
    if (!run.isEmpty()) changed += run;
    anyDrawn_ = true;
    return changed;
}

}  // namespace tavlo::assistant::tools

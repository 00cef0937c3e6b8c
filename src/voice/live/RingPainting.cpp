#include "voice/live/RingPainting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tavlo::voice::live {
namespace {

// The three box widths whose passes approximate a Gaussian of `sigma`.
std::array<int, 3> boxSizes(double sigma) {
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i) sizes[i] = i < m ? lower : upper;
    return sizes;
}

// One box pass over `count` pixels `stride` apart, from `in` to `out`, edges held at zero.
void boxLine(const QRgb* in, QRgb* out, int count, int stride, int radius) {
    const int width = 2 * radius + 1;
    std::array<int, 4> sum{};
    const auto add = [&](QRgb pixel, int sign) {
        sum[0] += sign * int(qAlpha(pixel));
        sum[1] += sign * int(qRed(pixel));
        sum[2] += sign * int(qGreen(pixel));
        sum[3] += sign * int(qBlue(pixel));
    };
    for (int i = 0; i < std::min(radius, count); ++i) add(in[i * stride], 1);
    for (int i = 0; i < count; ++i) {
        if (i + radius < count) add(in[(i + radius) * stride], 1);
        if (i - radius - 1 >= 0) add(in[(i - radius - 1) * stride], -1);
        out[i * stride] = qRgba(sum[1] / width, sum[2] / width, sum[3] / width, sum[0] / width);
    }
}

}  // namespace

void blurPremultiplied(QImage& image, double sigma) {
    if (sigma <= 0 || image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    const int height = image.height();
    const int stride = int(image.bytesPerLine() / sizeof(QRgb));
    auto* pixels = reinterpret_cast<QRgb*>(image.bits());
    std::vector<QRgb> scratch(std::size_t(stride) * height);
    for (const int size : boxSizes(sigma)) {
        const int radius = (size - 1) / 2;
        for (int y = 0; y < height; ++y) boxLine(pixels + y * stride, scratch.data() + y * stride, width, 1, radius);
        for (int x = 0; x < width; ++x) boxLine(scratch.data() + x, pixels + x, height, stride, radius);
    }
}

}  // namespace tavlo::voice::live

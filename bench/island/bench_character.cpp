// The animated face draws one pose per frame: drawing and posing must stay far
// below a 60 Hz frame (16.7 ms), at the island's size and at the tray's.
#include <benchmark/benchmark.h>
#include <QImage>
#include <QPainter>

#include "island/ZiboCharacter.h"

namespace {

using tavlo::island::ZiboExpression;

void drawFace(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    double time = 0;
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const auto [drawn, pose] = tavlo::island::ZiboMotion::frame(ZiboExpression::talk, time, time);
        tavlo::island::ZiboCharacter::draw(painter, drawn, QRectF(0, 0, side, side), pose);
        time += 1.0 / 60;
    }
}
BENCHMARK(drawFace)->Arg(20)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

void poseOnly(benchmark::State& state) {
    double time = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tavlo::island::ZiboMotion::frame(ZiboExpression::happy, time, time));
        time += 1.0 / 60;
    }
}
BENCHMARK(poseOnly);

}  // namespace

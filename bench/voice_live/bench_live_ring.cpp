// The live ring's cost: one frame painted at the island pill's size (180 × 36
// points plus the glow's margin), at scale 1 and 2, on the offscreen platform.
// At 30 frames a second the share of one core is 30 × the frame's time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainterPath>

#include "core/Clock.h"
#include "voice/live/ZiboLiveRing.h"

namespace {

using tavlo::voice::live::ZiboLiveRing;

QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_live_ring";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

// The island pill's outline, a capsule of 180 × 36, with room for the glow around it.
QPainterPath capsule() {
    const QRectF area(ZiboLiveRing::margin(), ZiboLiveRing::margin(), 180, 36);
    QPainterPath path;
    path.addRoundedRect(area, area.height() / 2, area.height() / 2);
    return path;
}

void ringFrame(benchmark::State& state) {
    application();
    const qreal ratio = qreal(state.range(0));
    const bool speaking = state.range(1) != 0;
    tavlo::core::FakeClock clock;
    ZiboLiveRing ring(capsule(), clock, clock);
    ring.setSpeaking(speaking);
    ring.resize(QSize(180, 36) + QSize(2, 2) * ZiboLiveRing::margin());
    QImage frame((QSizeF(ring.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        clock.advance(std::chrono::milliseconds(33));
        frame.fill(Qt::transparent);
        ring.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::ClobberMemory();
    }
    // Percent of one core at 30 frames a second: 30 × seconds per frame × 100.
    state.counters["core_percent_at_30fps"] = benchmark::Counter(
        double(state.iterations()) / 3000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ringFrame)->Args({1, 0})->Args({2, 0})->Args({2, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

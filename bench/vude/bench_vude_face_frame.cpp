// What one frame of the character's face costs the vude's strip under it: the
// repaint of the face's rectangle, at pixel ratios 1 and 2. Between frames
// the body under the face does not change.
#include <benchmark/benchmark.h>

#include <QImage>

#include "surfaces/ZiboFace.h"
#include "vude/VudeBenchServices.h"
#include "vude/views/ZiboVudeStrip.h"

namespace {

using namespace tavlo;
using namespace tavlo::vude;
using namespace tavlo::vude::views;

void BM_StripUnderTheFaceFrame(benchmark::State& state) {
    const int ratio = int(state.range(0));
    tavlo::vude::bench::VudeBenchServices services;
    tavlo::vude::bench::NoContent content;
    tavlo::vude::bench::NoOwner owner;
    ZiboVudeStrip strip(services.stripServices(content), owner);
    strip.resize(strip.vudeSize().toSize());
    const QRect face = strip.findChild<surfaces::ZiboFace*>()->geometry();
    QImage frame((QSizeF(strip.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    for (auto _ : state) strip.render(&frame, face.topLeft(), QRegion(face), QWidget::RenderFlags());
}
BENCHMARK(BM_StripUnderTheFaceFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

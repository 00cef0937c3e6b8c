#include "surfaces/Equalizer.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "surfaces/ZiboFace.h"
#include "ui/Colors.h"

namespace tavlo::surfaces {

namespace {
constexpr double barWidth = 2.6, barSpacing = 2;
}

QList<double> Equalizer::barHeights(double seconds, bool moving) {
    QList<double> heights;
    for (int i = 0; i < 4; ++i)
        heights << (moving ? 5 + 9 * (std::sin(1.7 * i + seconds * (1.3 * i + 5.2)) + 1) / 2 : 5.0);
    return heights;
}

Equalizer::Equalizer(const SurfaceEnvironment& environment, bool playing, bool reduceMotion, QWidget* parent)
    : QWidget(parent),
      environment_(environment),
      playing_(playing),
      reduceMotion_(reduceMotion),
      frames_(new FrameTicker(this, environment.scheduler, frameInterval, [this] { return moving(); })) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void Equalizer::setPlaying(bool playing) {
    if (playing == playing_) return;
    playing_ = playing;
    frames_->sync();
    update();
}

void Equalizer::setReduceMotion(bool reduceMotion) {
    if (reduceMotion == reduceMotion_) return;
    reduceMotion_ = reduceMotion;
    frames_->sync();
    update();
}

void Equalizer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<double> heights = barHeights(referenceSeconds(environment_.clock.now()), moving());
    const double total = heights.size() * barWidth + (heights.size() - 1) * barSpacing;
    double x = (width() - total) / 2;
    for (double height : heights) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(x, (this->height() - height) / 2, barWidth, height), barWidth / 2, barWidth / 2);
        painter.fillPath(bar, ui::colors::accent());
        x += barWidth + barSpacing;
    }
}

}  // namespace tavlo::surfaces

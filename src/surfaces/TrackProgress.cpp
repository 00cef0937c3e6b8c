#include "surfaces/TrackProgress.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "surfaces/HomeRules.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {
constexpr double barHeight = 4, timeGap = 3, timePoints = 9.5;
}

TrackProgress::TrackProgress(const SurfaceEnvironment& environment, const island::MokuTrack& track, QWidget* parent)
    : QWidget(parent),
      environment_(environment),
      track_(track),
      ticks_(new FrameTicker(this, environment.scheduler, tick, [] { return true; })) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TrackProgress::setTrack(const island::MokuTrack& track) {
    track_ = track;
    update();
}

QSize TrackProgress::sizeHint() const {
    return QSize(120, qCeil(barHeight + timeGap + QFontMetricsF(ui::font(timePoints, QFont::Medium)).height()));
}

void TrackProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = environment_.appearance.dark();
    const home::TrackTimes times = home::trackTimes(track_);
    QPainterPath track;
    track.addRoundedRect(QRectF(0, 0, width(), barHeight), barHeight / 2, barHeight / 2);
    painter.fillPath(track, ui::colors::ink(dark, 0.15));
    if (times.fraction > 0) {
        QPainterPath filled;
        filled.addRoundedRect(QRectF(0, 0, width() * times.fraction, barHeight), barHeight / 2, barHeight / 2);
        painter.fillPath(filled, ui::colors::ink(dark, 0.85));
    }
    painter.setFont(ui::font(timePoints, QFont::Medium));
    painter.setPen(ui::colors::secondary(dark));
    const QRectF line(0, barHeight + timeGap, width(), height() - barHeight - timeGap);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, times.position);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, times.remaining);
}

}  // namespace tavlo::surfaces

#include "surfaces/ProgressRing.h"

#include <QPainter>
#include <algorithm>

#include "ui/Colors.h"

namespace tavlo::surfaces {

namespace {
constexpr double lineWidth = 2.2;
}

ProgressRing::ProgressRing(double progress, QWidget* parent)
    : QWidget(parent), progress_(std::clamp(progress, 0.0, 1.0)) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void ProgressRing::setProgress(double progress) {
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == progress_) return;
    progress_ = progress;
    update();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const QRectF circle = QRectF((width() - side) / 2, (height() - side) / 2, side, side)
                              .adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    painter.setPen(QPen(ui::colors::withOpacity(ui::colors::accent(), 0.28), lineWidth, Qt::SolidLine, Qt::FlatCap,
                        Qt::MiterJoin));
    painter.drawEllipse(circle);
    if (progress_ <= 0) return;
    painter.setPen(QPen(ui::colors::accent(), lineWidth, Qt::SolidLine, Qt::RoundCap));
    // Qt's angles run counter-clockwise from three o'clock.
    painter.drawArc(circle, 90 * 16, -qRound(progress_ * 360 * 16));
}

}  // namespace tavlo::surfaces

#include "surfaces/BusyIndicator.h"

#include <QPainter>
#include <QtMath>

#include "surfaces/FrameTicker.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"

namespace tavlo::surfaces {

namespace {

constexpr int spokes = 8;
constexpr std::chrono::milliseconds turn{1000};

}  // namespace

BusyIndicator::BusyIndicator(SurfaceEnvironment environment, const QColor& colour, QWidget* parent)
    : QWidget(parent), environment_(environment), colour_(colour) {
    setFixedSize(sizeHint());
    ticker_ = new FrameTicker(this, environment_.scheduler, turn / spokes,
                              [this] { return !environment_.appearance.reduceMotion(); });
    connect(&environment_.appearance, &ui::Appearance::reduceMotionChanged, ticker_, &FrameTicker::sync);
}

void BusyIndicator::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

bool BusyIndicator::turning() const {
    return ticker_->isRunning();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double outer = std::min(width(), height()) / 2.0 - 1, inner = outer * 0.45;
    const int lead = turning() ? int(environment_.clock.uptime() % turn / (turn / spokes)) : 0;
    for (int i = 0; i < spokes; ++i) {
        const double angle = 2 * M_PI * i / spokes - M_PI / 2;
        const QPointF direction(std::cos(angle), std::sin(angle));
        const int behind = (lead - i + spokes) % spokes;
        painter.setPen(QPen(ui::colors::withOpacity(colour_, 1 - 0.1 * behind), 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + direction * inner, centre + direction * outer);
    }
}

}  // namespace tavlo::surfaces

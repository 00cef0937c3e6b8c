#include "voice/live/ZiboLiveRing.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QConicalGradient>
#include <QPainter>
#include <cmath>

#include "core/Dates.h"
#include "ui/Colors.h"
#include "voice/live/RingPainting.h"

namespace tavlo::voice::live {
namespace {

struct Look {
    double glowWidth;
    double blurRadius;
    double glowOpacity;
    double lineWidth;
};

Look lookFor(bool speaking) {
    return speaking ? Look{6, 9, 0.85, 1.8} : Look{4, 6, 0.6, 1.3};
}

// Starts at `angle` degrees clockwise and sweeps clockwise through the colours.
// Qt's conical gradient turns counter-clockwise, so the angle is negated and
// the stops reversed.
QConicalGradient sweep(const QPointF& centre, double angle) {
    QConicalGradient gradient(centre, -angle);
    const auto& colors = ZiboLiveRing::colors();
    for (std::size_t i = 0; i < colors.size(); ++i)
        gradient.setColorAt(1.0 - double(i) / double(colors.size() - 1), colors[i]);
    return gradient;
}

QPen strokeWith(const QConicalGradient& gradient, double width) {
    return QPen(QBrush(gradient), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// Decoration: assistive technology is told it is not there.
class HiddenDecoration : public QAccessibleWidget {
public:
    explicit HiddenDecoration(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* decorationAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String(ZiboLiveRing::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
    return new HiddenDecoration(static_cast<QWidget*>(object));
}

}  // namespace

ZiboLiveRing::ZiboLiveRing(QPainterPath shape, const core::Clock& clock, core::Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), shape_(std::move(shape)), clock_(clock), scheduler_(scheduler) {
    static const bool installed = [] {
        QAccessible::installFactory(decorationAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

double ZiboLiveRing::angle(double secondsSince2001, bool speaking, bool reduceMotion) {
    if (reduceMotion) return 0;
    const double speed = speaking ? kSpeakingSpeed : kIdleSpeed;
    return speed * std::fmod(secondsSince2001, 360.0 / speed);
}

const std::array<QColor, 4>& ZiboLiveRing::colors() {
    static const std::array<QColor, 4> stops = [] {
        const QList<QColor> colours = ui::colors::liveRingStops();
        return std::array<QColor, 4>{colours[0], colours[1], colours[2], colours[3]};
    }();
    return stops;
}

int ZiboLiveRing::margin() {
    // Twice the largest blur radius holds all of the glow.
    return int(2 * lookFor(true).blurRadius);
}

void ZiboLiveRing::setSpeaking(bool speaking) {
    if (speaking_ == speaking) return;
    speaking_ = speaking;
    update();
}

void ZiboLiveRing::setReduceMotion(bool reduceMotion) {
    if (reduceMotion_ == reduceMotion) return;
    reduceMotion_ = reduceMotion;
    followTimer();
    update();
}

void ZiboLiveRing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followTimer();
}

void ZiboLiveRing::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    followTimer();
}

void ZiboLiveRing::followTimer() {
    const bool wanted = isVisible() && !reduceMotion_;
    if (wanted == frames_.isActive()) return;
    if (wanted)
        frames_ = scheduler_.repeating(kFrameInterval, this, [this] { update(); });
    else
        frames_.cancel();
}

double ZiboLiveRing::currentAngle() const {
    const double seconds = double(clock_.now().toMSecsSinceEpoch() - core::kReferenceDateUnixSeconds * 1000) / 1000.0;
    return angle(seconds, speaking_, reduceMotion_);
}

void ZiboLiveRing::paintEvent(QPaintEvent*) {
    if (shape_.isEmpty()) return;
    const Look look = lookFor(speaking_);
    const QConicalGradient gradient = sweep(shape_.boundingRect().center(), currentAngle());

    QPainter painter(this);
    // The glow is blurred anyway: it is drawn at one pixel a point and scaled
    // up on denser screens, which keeps its cost the same at every scale.
    QImage glow(size(), QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        QPainter glowPainter(&glow);
        glowPainter.setRenderHint(QPainter::Antialiasing);
        glowPainter.setPen(strokeWith(gradient, look.glowWidth));
        glowPainter.drawPath(shape_);
    }
    // A blur radius spans about two standard deviations.
    blurPremultiplied(glow, look.blurRadius / 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(look.glowOpacity);
    painter.drawImage(QPointF(0, 0), glow);
    painter.setOpacity(1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(strokeWith(gradient, look.lineWidth));
    painter.drawPath(shape_);
}

}  // namespace tavlo::voice::live

#include "assistant/tools/ZiboScreenAura.h"

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/ClickThrough.h"
#include "platform/DesktopWindows.h"
#include "platform/TaskbarListing.h"
#include "ui/Colors.h"

namespace tavlo::assistant::tools {
namespace {

using namespace std::chrono_literals;

constexpr auto kTurn = 4s;

const QList<QColor>& colours() {
    static const QList<QColor> colours = ui::colors::screenAuraStops();
    return colours;
}

double easeOut(double t) {
    return 1 - (1 - t) * (1 - t);
}
double easeInOut(double t) {
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

}  // namespace

ZiboAuraView::ZiboAuraView(core::Clock& clock, QRect frame, bool spinning, bool translucent, QWidget* parent)
    : QWidget(parent), clock_(clock), spinning_(spinning), translucent_(translucent) {
    setGeometry(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ZiboAuraView::fade(double opacity, std::chrono::milliseconds duration) {
    from_ = this->opacity();
    to_ = opacity;
    fadeStart_ = clock_.uptime();
    fadeDuration_ = duration;
}

double ZiboAuraView::opacity() const {
    if (fadeDuration_.count() <= 0) return to_;
    const double t =
        std::clamp(double((clock_.uptime() - fadeStart_).count()) / double(fadeDuration_.count()), 0.0, 1.0);
    const double eased = to_ > 0 ? easeOut(t) : easeInOut(t);
    return from_ + (to_ - from_) * eased;
}

bool ZiboAuraView::fading() const {
    return clock_.uptime() - fadeStart_ < fadeDuration_;
}

double ZiboAuraView::turn() const {
    if (!spinning_) return 0;
    const auto phase = clock_.uptime() % std::chrono::duration_cast<std::chrono::milliseconds>(kTurn);
    return -360.0 * double(phase.count()) / double(std::chrono::milliseconds(kTurn).count());
}

ZiboAuraView::Frame ZiboAuraView::due() const {
    // Without a compositor nothing blends the band with what lies below: it shows at full strength.
    return {AuraBand::wheelStep(turn()), translucent_ ? int(std::lround(opacity() * 255)) : 255};
}

bool ZiboAuraView::layOut(double scale) {
    if (band_ && band_->size() == size() && band_->scale() == scale) return false;
    band_.emplace(size(), scale,
                  translucent_ ? AuraBand::Look{AuraBand::kSoftReach, true} : AuraBand::Look{kBand, false}, colours());
    drawn_ = {};
    return true;
}

QRegion ZiboAuraView::drawDueFrame() {
    const Frame frame = due();
    if (frame == drawn_) return {};
    drawn_ = frame;
    return band_->render(turn(), frame.alpha / 255.0);
}

QRegion ZiboAuraView::inPoints(const QRegion& pixels) const {
    const double scale = band_->scale();
    QRegion points;
    for (const QRect& area : pixels)
        points +=
            QRectF(area.x() / scale, area.y() / scale, area.width() / scale, area.height() / scale).toAlignedRect();
    return points;
}

bool ZiboAuraView::advance() {
    layOut(devicePixelRatioF());
    const QRegion changed = inPoints(drawDueFrame());
    if (!changed.isEmpty() && !showInPlace(changed)) update(changed);
    return spinning_ || fading();
}

bool ZiboAuraView::showInPlace(const QRegion& changed) {
    QWidget* panel = window();
    QWindow* handle = panel->windowHandle();
    QBackingStore* store = panel->backingStore();
    if (!handle || !handle->isExposed() || !store || store->size() != panel->size() ||
        mapTo(panel, QPoint()) != QPoint() || size() != panel->size())
        return false;
    QPaintDevice* picture = store->paintDevice();
    if (!picture || picture->devType() != QInternal::Image) return false;
    // The strips replace what the picture held there (paintEvent draws them so), and nothing else of the window
    // lies beneath the view.
    render(picture, QPoint(), changed, RenderFlags(DrawChildren));
    store->flush(changed, handle);
    return true;
}

void ZiboAuraView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const double scale = painter.device()->devicePixelRatioF();
    // Frames are drawn as the clock ticks; a paint draws the latest, unless the band must be laid out anew.
    if (layOut(scale)) {
        const QRegion unasked = inPoints(drawDueFrame()).subtracted(event->region());
        if (!unasked.isEmpty()) update(unasked);
    }
    // Drawn pixel for pixel: each part's image holds the device's own pixels, and replaces what the window held
    // there. Untransformed and clipped to one rectangle at a time, a part goes through Qt's plain image copy;
    // under a scale, or a clip of many rectangles, Qt blends it span by span on its thread pool, waking the
    // pool's threads many times each frame.
    painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QList<QImage>& images = band_->images();
    for (const QRect& asked : event->region()) {
        const QRect pixels =
            QRectF(asked.x() * scale, asked.y() * scale, asked.width() * scale, asked.height() * scale).toAlignedRect();
        for (qsizetype part = 0; part < images.size(); ++part) {
            const QRect& placed = band_->parts()[part];
            const QRect area = pixels.intersected(placed);
            if (area.isEmpty()) continue;
            painter.setClipRect(area);
            painter.drawImage(area.topLeft(), images[part], area.translated(-placed.topLeft()));
        }
    }
}

ZiboScreenAura::ZiboScreenAura(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

ZiboScreenAura::~ZiboScreenAura() {
    delete panel_;
}

void ZiboScreenAura::createPanel() {
    translucent_ = services_.desktop.composited();
    panel_ = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                      Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    panel_->setObjectName(QStringLiteral("ZiboScreenAura"));
    panel_->setAttribute(Qt::WA_ShowWithoutActivating);
    panel_->setAttribute(Qt::WA_TranslucentBackground, translucent_);
    platform::keepOutOfTaskbars(*panel_, [panel = panel_] { return panel->windowHandle(); });
    panel_->winId();
    panel_->windowHandle()->installEventFilter(this);
}

bool ZiboScreenAura::eventFilter(QObject* watched, QEvent* event) {
    // Exposed means shown, and so framed by the window manager already; a frame made
    // at each showing would take the clicks again.
    if (panel_ && watched == panel_->windowHandle() && event->type() == QEvent::Expose) {
        const bool exposed = panel_->windowHandle()->isExposed();
        if (exposed && !exposed_) services_.clickThrough.letClicksThrough(quint32(panel_->winId()));
        exposed_ = exposed;
    }
    return QObject::eventFilter(watched, event);
}

void ZiboScreenAura::begin(std::optional<QRect> around, std::chrono::milliseconds limit) {
    const QList<QRect> screens = services_.screens();
    if (screens.isEmpty()) return;
    QRect screen = screens.first();
    if (around) {
        for (const QRect& candidate : screens) {
            if (candidate.contains(around->center())) {
                screen = candidate;
                break;
            }
        }
    }
    if (!panel_) createPanel();
    fadeWork_.cancel();
    panel_->setGeometry(screen);
    const QRect frame(QPoint(0, 0), screen.size());
    if (!translucent_) {
        // No compositor blends a translucent window: shape it to the band instead.
        const int band = ZiboAuraView::kBand;
        panel_->setMask(QRegion(frame).subtracted(QRegion(frame.adjusted(band, band, -band, -band))));
    }
    const bool wasVisible = visible_;
    if (!(visible_ && glow_ && glow_->size() == frame.size())) {
        delete glow_;
        glow_ = new ZiboAuraView(services_.clock, frame, !services_.reduceMotion(), translucent_, panel_);
        glow_->show();
        // A new view starts invisible; one that replaces a shown glow fades in too.
        glow_->fade(0, {});
        if (wasVisible) glow_->fade(1, kFadeIn);
    }
    panel_->show();
    panel_->raise();
    if (!wasVisible) {
        glow_->fade(1, kFadeIn);
        if (services_.cameOn) services_.cameOn();
    }
    visible_ = true;
    keepTicking();
    hideWork_.cancel();
    hideWork_ = services_.scheduler.singleShot(limit, this, [this] { end(); });
}

void ZiboScreenAura::end() {
    hideWork_.cancel();
    if (!visible_ && (!panel_ || !panel_->isVisible())) return;
    visible_ = false;
    if (glow_) glow_->fade(0, kFadeOut);
    keepTicking();
    // An earlier end's removal is left to run: it finds the glow on again, or removes it the same way.
    fadeWork_ = services_.scheduler.singleShot(kRemoval, this, [this] {
        if (visible_) return;
        ticks_.cancel();
        if (panel_) panel_->hide();
        delete glow_;
    });
}

void ZiboScreenAura::keepTicking() {
    if (!ticks_.isActive()) ticks_ = services_.scheduler.repeating(kFrame, this, [this] { tick(); });
    tick();
}

// Turns the band and moves the fade on; a glow that stands still wakes nobody.
void ZiboScreenAura::tick() {
    if (!glow_ || !glow_->advance()) ticks_.cancel();
}

}  // namespace tavlo::assistant::tools

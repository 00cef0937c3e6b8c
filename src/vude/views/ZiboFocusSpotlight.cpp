#include "vude/views/ZiboFocusSpotlight.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

#include "core/Logging.h"
#include "platform/ActiveWindowWatch.h"
#include "platform/ClickThrough.h"
#include "platform/DesktopWindows.h"
#include "platform/TaskbarListing.h"
#include "platform/WindowPinning.h"
#include "ui/Colors.h"
#include "vude/views/SpotlightHole.h"
#include "vude/views/TimedMotion.h"

namespace tavlo::vude::views {

const QColor SpotlightPanel::dimming = ui::colors::spotlightDimming();

SpotlightPanel::SpotlightPanel(const QRect& screen, platform::ClickThrough& clickThrough)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint),
      clickThrough_(clickThrough) {
    setObjectName(QStringLiteral("ZiboFocusSpotlight"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    platform::keepOutOfTaskbars(*this, [this] { return windowHandle(); });
    setGeometry(screen);
    winId();
    windowHandle()->installEventFilter(this);
}

bool SpotlightPanel::eventFilter(QObject* watched, QEvent* event) {
    // Exposed means shown, and so framed by the window manager already.
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        const bool exposed = windowHandle()->isExposed();
        if (exposed && !exposed_) clickThrough_.letClicksThrough(quint32(winId()));
        exposed_ = exposed;
    }
    return QWidget::eventFilter(watched, event);
}

void SpotlightPanel::setHole(const std::optional<QRect>& hole) {
    if (hole_ == hole) return;
    hole_ = hole;
    update();
}

void SpotlightPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addRect(QRectF(rect()));
    if (hole_) path.addRoundedRect(QRectF(*hole_).adjusted(-6, -6, 6, 6), 14, 14);
    painter.fillRect(rect(), Qt::transparent);
    painter.fillPath(path, dimming);
}

ZiboFocusSpotlight::ZiboFocusSpotlight(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

ZiboFocusSpotlight::~ZiboFocusSpotlight() {
    for (const auto& panel : panels_) delete panel;
}

QList<SpotlightPanel*> ZiboFocusSpotlight::panels() const {
    QList<SpotlightPanel*> shown;
    for (const auto& panel : panels_)
        if (panel) shown.append(panel);
    return shown;
}

void ZiboFocusSpotlight::start() {
    if (!panels_.isEmpty()) return;
    if (!services_.windows.composited()) {
        qCInfo(lcApp) << "No compositing manager: a translucent window would paint black, so there is no spotlight";
        return;
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        auto* panel = new SpotlightPanel(screen->geometry(), services_.clickThrough);
        services_.pinning.showOnAllDesktops(quint32(panel->winId()));
        panel->setWindowOpacity(0);
        panel->show();
        auto* fade = new TimedMotion(services_.clock, services_.scheduler, panel);
        QPointer<SpotlightPanel> held(panel);
        fade->run(std::chrono::milliseconds(600), surfaces::ValueAnimation::Curve::easeInOut, [held](double p) {
            if (held) held->setWindowOpacity(p);
        });
        panels_.append(panel);
    }
    follows_ = {
        connect(&services_.watch, &platform::ActiveWindowWatch::activeWindowChanged, this, [this] { update(); }),
        connect(&services_.watch, &platform::ActiveWindowWatch::windowsChanged, this, [this] { update(); }),
    };
    update();
    raiseOwnSurfaces();
    if (services_.raiseCompanion) services_.raiseCompanion();
}

void ZiboFocusSpotlight::raiseOwnSurfaces() {
    // The program's floating surfaces open when the session starts (the strip, the popover with the session's
    // countdown and its stop control) share the dimming's layer, where the dimming, shown last, stands on top.
    // Its ordinary windows stay where they are: raising one would put it over the window the user works in.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
            !qobject_cast<SpotlightPanel*>(window))
            window->raise();
    }
}

void ZiboFocusSpotlight::stop() {
    for (const auto& connection : follows_) disconnect(connection);
    follows_.clear();
    const QList<QPointer<SpotlightPanel>> taken = std::exchange(panels_, {});
    for (const auto& panel : taken) {
        if (!panel) continue;
        auto* fade = new TimedMotion(services_.clock, services_.scheduler, panel);
        QPointer<SpotlightPanel> held(panel);
        fade->run(
            std::chrono::milliseconds(400), surfaces::ValueAnimation::Curve::easeInOut,
            [held](double p) {
                if (held) held->setWindowOpacity(1 - p);
            },
            [held] {
                if (held) held->deleteLater();
            });
    }
    hole_.reset();
}

void ZiboFocusSpotlight::update() {
    if (panels_.isEmpty()) return;
    const std::optional<QRect> hole =
        spotlightHole(services_.windows.onScreenWindows(), services_.watch.activeWindow(), services_.ownProcess, hole_);
    if (hole == hole_ && hole) return;
    hole_ = hole;
    for (const auto& panel : panels_) {
        if (!panel) continue;
        panel->setHole(hole ? std::optional(hole->translated(-panel->geometry().topLeft())) : std::nullopt);
    }
}

}  // namespace tavlo::vude::views

#include "vude/views/ZiboFocusCompanion.h"

#include <QEvent>
#include <QGuiApplication>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "island/MokuNotchIsland.h"
#include "island/MokuNotchPanel.h"
#include "island/NotchScreen.h"
#include "island/ZiboCharacter.h"
#include "platform/WindowPinning.h"
#include "surfaces/FrameTicker.h"
#include "surfaces/ZiboFace.h"
#include "ui/Appearance.h"
#include "ui/PassingNotice.h"
#include "ui/kit/WindowOutline.h"
#include "vude/ZiboFocusPreferences.h"
#include "vude/views/DragToMove.h"

namespace tavlo::vude::views {

namespace {

using island::ScreenCoordinates;
using Curve = surfaces::ValueAnimation::Curve;

}  // namespace

// The companion's window: the character, a drag through the window manager, a double-click to leave.
class CompanionPanel : public island::MokuNotchPanel {
public:
    CompanionPanel(const surfaces::SurfaceEnvironment& environment, platform::CompositingWatch& compositing,
                   std::function<void()> onMoved)
        : environment_(environment), onMoved_(std::move(onMoved)) {
        setObjectName(QStringLiteral("ZiboFocusCompanion"));
        shape_ = new ui::kit::WindowOutline(this, compositing, [this] {
            QPainterPath tile;
            tile.addRoundedRect(QRectF(rect()), ZiboFocusCompanion::tileRadius, ZiboFocusCompanion::tileRadius);
            return tile;
        });
        resize(int(ZiboFocusCompanion::side), int(ZiboFocusCompanion::side));
        setToolTip(core::localized("Zibo seninle çalışıyor · sürükleyip taşıyabilirsin, çift tıklayınca adaya döner"));
        frames_ = new surfaces::FrameTicker(this, environment_.scheduler, surfaces::characterFrameInterval,
                                            [this] { return motion() && exposed_; });
        connect(&environment_.appearance, &ui::Appearance::reduceMotionChanged, this, [this] { frames_->sync(); });
    }

    bool animating() const { return frames_->isRunning(); }
    std::function<void()> onDoubleClick;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WinIdChange && windowHandle() != nullptr) windowHandle()->installEventFilter(this);
        return island::MokuNotchPanel::event(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Frames are drawn only while the window manager shows the window.
        if (watched == windowHandle() && event->type() == QEvent::Expose) {
            exposed_ = windowHandle()->isExposed();
            frames_->sync();
        }
        return island::MokuNotchPanel::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Cut to its tile, the window shows black wherever nothing is painted.
        if (shape_->opaque()) painter.fillRect(rect(), palette().color(QPalette::Window));
        const bool moving = motion();
        const double t = surfaces::referenceSeconds(environment_.clock.now());
        const bool blinking = moving && std::fmod(t, 4.6) < 0.14;
        island::MokuMotionFrame frame;
        if (moving) {
            frame.tilt = 4 * std::sin(1.3 * t);
            frame.lift = 2 * std::sin(2.1 * t);
        }
        island::ZiboCharacter::draw(painter, blinking ? island::ZiboExpression::blink : island::ZiboExpression::neutral,
                                    QRectF(rect()).adjusted(12, 12, -12, -12), frame);
    }
    void mousePressEvent(QMouseEvent* event) override { dragToMove_.press(*event, *this); }
    void mouseMoveEvent(QMouseEvent* event) override { dragToMove_.move(*event, *this); }
    void mouseReleaseEvent(QMouseEvent*) override { dragToMove_.release(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        dragToMove_.release();
        if (event->button() == Qt::LeftButton && onDoubleClick) onDoubleClick();
    }
    void moveEvent(QMoveEvent*) override {
        if (onMoved_) onMoved_();
    }

private:
    bool motion() const {
        return island::ZiboCharacter::motionEnabled(environment_.appearance.reduceMotion(), environment_.preferences);
    }

    surfaces::SurfaceEnvironment environment_;
    std::function<void()> onMoved_;
    surfaces::FrameTicker* frames_;
    ui::kit::WindowOutline* shape_;
    bool exposed_ = false;
    DragToMove dragToMove_;
};

ZiboFocusCompanion::ZiboFocusCompanion(core::Preferences& preferences, platform::WindowPinning& pinning,
                                       platform::CompositingWatch& compositing,
                                       surfaces::SurfaceEnvironment environment, QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      pinning_(pinning),
      compositing_(compositing),
      environment_(environment),
      motion_(environment.clock, environment.scheduler) {}

ZiboFocusCompanion::~ZiboFocusCompanion() {
    delete panel_;
}

QWidget* ZiboFocusCompanion::panel() const {
    return panel_;
}

QPointF ZiboFocusCompanion::startOrigin() const {
    const ScreenCoordinates coordinates = ScreenCoordinates::current();
    QRectF visible(0, 0, 1440, 900);
    if (QScreen* screen = island::MokuNotchIsland::targetScreen(preferences_))
        visible = island::notchScreen(*screen, coordinates).visibleFrame;
    const QJsonArray stored = ZiboFocusPreferences::companionOrigin.read(preferences_);
    if (stored.size() == 2 && stored[0].isDouble() && stored[1].isDouble()) {
        const QRectF wanted(stored[0].toDouble(), stored[1].toDouble(), side, side);
        // A place on a screen that has since gone is forgotten.
        for (QScreen* screen : QGuiApplication::screens())
            if (island::notchScreen(*screen, coordinates).visibleFrame.intersects(wanted)) return wanted.topLeft();
    }
    return {visible.right() - side - 24, visible.top() + 24};
}

void ZiboFocusCompanion::show() {
    if (panel_) return;
    auto* made = new CompanionPanel(environment_, compositing_, [this] { remember(); });
    panel_ = made;
    QPointer<CompanionPanel> self(made);
    // The double-click sends away the panel it belongs to, never a later companion.
    made->onDoubleClick = [this, self] { sendAway(self); };
    const QRectF upward(startOrigin(), QSizeF(side, side));
    made->move(ScreenCoordinates::current().toQt(upward).topLeft().toPoint());
    made->setWindowOpacity(0);
    pinning_.showOnAllDesktops(quint32(made->winId()));
    made->show();
    made->raise();
    motion_.run(std::chrono::milliseconds(550), Curve::spring, [self](double progress) {
        if (self) self->setWindowOpacity(std::clamp(progress, 0.0, 1.0));
    });
}

void ZiboFocusCompanion::tellSessionNotSaved(QWidget* elsewhere) {
    QWidget* over = panel_ ? panel_.data() : elsewhere;
    if (over == nullptr) return;
    ui::tellOver(*over, core::localized("Odak oturumu kaydedilemedi; oturum sürüyor ama Zibo yeniden açılırsa "
                                        "devam etmeyecek. Diskte yer açıp ya da ayar klasörünün yazılabilir "
                                        "olduğunu denetle."));
}

void ZiboFocusCompanion::remember() {
    // Moves during a fade are not where the user left it.
    if (!panel_ || panel_->windowOpacity() <= 0.99 || motion_.isRunning()) return;
    const QRectF upward = ScreenCoordinates::current().upward(QRectF(panel_->frameGeometry()));
    ZiboFocusPreferences::companionOrigin.write(preferences_, QJsonArray{upward.x(), upward.y()});
}

void ZiboFocusCompanion::hide(bool celebrating) {
    if (!panel_) return;
    QPointer<CompanionPanel> which = panel_;
    if (!celebrating) {
        sendAway(which);
        return;
    }
    const QPoint start = which->pos();
    const auto hop = [which, start](double lift) {
        if (which) which->move(start - QPoint(0, int(std::lround(26 * lift))));
    };
    motion_.run(std::chrono::milliseconds(220), Curve::easeInOut, hop, [this, which, hop] {
        motion_.run(
            std::chrono::milliseconds(220), Curve::easeInOut, [hop](double p) { hop(1 - p); },
            [this, which] { motion_.wait(std::chrono::milliseconds(900), [this, which] { sendAway(which); }); });
    });
}

void ZiboFocusCompanion::sendAway(QPointer<CompanionPanel> which) {
    if (!which || panel_ != which) return;
    const QRect from = which->geometry();
    motion_.run(
        std::chrono::milliseconds(450), Curve::easeIn,
        [which, from](double p) {
            if (!which) return;
            const double side = ZiboFocusCompanion::side + (16 - ZiboFocusCompanion::side) * p;
            QRectF shrunk(0, 0, side, side);
            shrunk.moveCenter(QRectF(from).center());
            which->setGeometry(shrunk.toRect());
            which->setWindowOpacity(1 - p);
        },
        [this, which] {
            if (!which) return;
            which->hide();
            if (panel_ == which) panel_.clear();
            which->deleteLater();
        });
}

void ZiboFocusCompanion::raiseAboveDimming() {
    if (panel_) panel_->raise();
}

}  // namespace tavlo::vude::views

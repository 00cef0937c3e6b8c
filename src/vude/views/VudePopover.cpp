#include "vude/views/VudePopover.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/EscapeKey.h"
#include "platform/PointerWatch.h"
#include "platform/TaskbarListing.h"
#include "platform/WindowKeyboard.h"
#include "ui/KeyboardHabits.h"
#include "ui/WindowFit.h"
#include "ui/kit/WindowOutline.h"
#include "vude/views/EscapeTakenByList.h"
#include "vude/views/VudePanel.h"

namespace tavlo::vude::views {
namespace {

// The gap between the popover and its anchor: above or before the anchor, and below or after it.
constexpr int kPopoverGapBefore = 2;
constexpr int kPopoverGapAfter = 3;

}  // namespace

VudePopover::VudePopover(platform::PointerWatch& pointer, platform::EscapeKey& escape,
                         platform::CompositingWatch& compositing, QWidget* ignored)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ignored_(ignored) {
    setObjectName(QStringLiteral("ZiboVudePopover"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    platform::keepOutOfTaskbars(*this, [this] { return windowHandle(); });
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    shape_ = new ui::kit::WindowOutline(this, compositing, [this] { return outline(); });
    pointer.watchPresses();
    escape.start();
    connect(&pointer, &platform::PointerWatch::pressed, this, [this](QPointF position) {
        if (!isVisible()) return;
        const QPoint at = position.toPoint();
        if (frameGeometry().contains(at)) return;
        if (ignored_ && ignored_->isVisible() && ignored_->frameGeometry().contains(at)) return;
        // The press puts the keyboard where it landed.
        giveKeyboardBack_ = nullptr;
        keyboardFromStrip_ = false;
        dismiss();
    });
    // Heard anywhere on the desktop, also with the keyboard here: a list or menu open in the popover takes its press.
    auto* listEscapes = new EscapeTakenByList(*this);
    connect(&escape, &platform::EscapeKey::pressed, this, [this, listEscapes] {
        if (isVisible() && !listEscapes->takesThisPress()) dismiss();
    });
    // The strip moving (to another screen, when the one it stood on goes away) takes an open popover along.
    if (ignored_) ignored_->installEventFilter(this);
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &VudePopover::keyboardToStrip);
    // Another window of the program taking the keyboard (one the popover opened, or settings from the tray) has it:
    // the popover steps aside rather than stay on top of it.
    // Nor is the window a closing menu (the status item's own, whose command opened the popover) hands the keyboard
    // back to while the popover is still asking for it: that takes nothing from the popover.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* active) {
        if (closingToStrip_ && active != nullptr && ignored_ && active == ignored_->window()->windowHandle()) {
            closeHandingBack(false);
            return;
        }
        if (!isVisible() || active == nullptr) return;
        if (belongsHere(*active)) {
            if (active->type() != Qt::Popup) askingForKeys_ = false;
            return;
        }
        if (askingForKeys_) return;
        // The keyboard stays where it went.
        closeHandingBack(false);
        emit dismissed();
    });
}

bool VudePopover::belongsHere(const QWindow& window) const {
    // A list's drop-down or a menu opened in the popover.
    if (window.type() == Qt::Popup || window.type() == Qt::ToolTip) return true;
    if (ignored_ && ignored_->window()->windowHandle() == &window) return true;
    // The popover itself, or a dialog over it.
    for (const QWindow* over = &window; over != nullptr; over = over->transientParent())
        if (over == windowHandle()) return true;
    return false;
}

QMargins VudePopover::arrowMargins() const {
    switch (edge_) {
        case VudeEdge::bottom:
            return {0, 0, 0, arrowDepth};
        case VudeEdge::top:
            return {0, arrowDepth, 0, 0};
        case VudeEdge::leading:
            return {arrowDepth, 0, 0, 0};
        case VudeEdge::trailing:
            return {0, 0, arrowDepth, 0};
    }
    return {};
}

void VudePopover::present(QWidget* content, const QRect& anchor, VudeEdge edge, ContentLife life) {
    anchor_ = anchor;
    edge_ = edge;
    if (ignored_) stripAt_ = ignored_->pos();
    closingToStrip_ = false;
    const bool opening = !isVisible() || content_ != content;
    if (!isVisible()) askingForKeys_ = false;
    if (content_ != content) setContentAside();
    if (life == ContentLife::kept && kept_ != content) {
        delete kept_;
        kept_ = content;
        keptMaximum_ = content->maximumSize();
    }
    // Never larger than the screen has room for beside the anchor; a content that can shrink does.
    const QSize ownMaximum = content == kept_ ? keptMaximum_ : content->maximumSize();
    content->setMaximumSize(ownMaximum.boundedTo(room(anchor, edge)));
    if (content_ != content) {
        content_ = content;
        layout()->addWidget(content);
        // A child added to a shown window would only be shown on a later turn, and the
        // layout would size the popover without it: shown now, it counts from the start.
        content->show();
    }
    layout()->setContentsMargins(arrowMargins());
    // The fixed-size layout takes the content's size; each change of size places the popover again.
    layout()->activate();
    place();
    show();
    raise();
    // A popover opens on its content's first control, whichever control had the keyboard when it last closed; the
    // keyboard lands there once the popover takes it.
    if (opening) ui::focusFirstControl(*content);
    // Opened from the strip while it has the keyboard (Return on one of its buttons), the popover takes it on, so its
    // controls are reached by Tab too. It takes nothing from another program: the strip already had it.
    if (ignored_ && ignored_->isActiveWindow()) takeKeyboardFromStrip();
}

QSize VudePopover::room(const QRect& anchor, VudeEdge edge) {
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QRect area = ui::availableArea(*screen);
    QSize room = area.size();
    switch (edge) {
        case VudeEdge::bottom:
            room.setHeight(anchor.top() - kPopoverGapBefore - area.top() - arrowDepth);
            break;
        case VudeEdge::top:
            room.setHeight(area.bottom() + 1 - (anchor.bottom() + kPopoverGapAfter) - arrowDepth);
            break;
        case VudeEdge::leading:
            room.setWidth(area.right() + 1 - (anchor.right() + kPopoverGapAfter) - arrowDepth);
            break;
        case VudeEdge::trailing:
            room.setWidth(anchor.left() - kPopoverGapBefore - area.left() - arrowDepth);
            break;
    }
    return room.expandedTo(QSize(0, 0));
}

void VudePopover::place() {
    const QSize size = this->size();
    QPoint origin;
    switch (edge_) {
        case VudeEdge::bottom:
            origin = {anchor_.center().x() - size.width() / 2, anchor_.top() - size.height() - kPopoverGapBefore};
            break;
        case VudeEdge::top:
            origin = {anchor_.center().x() - size.width() / 2, anchor_.bottom() + kPopoverGapAfter};
            break;
        case VudeEdge::leading:
            origin = {anchor_.right() + kPopoverGapAfter, anchor_.center().y() - size.height() / 2};
            break;
        case VudeEdge::trailing:
            origin = {anchor_.left() - size.width() - kPopoverGapBefore, anchor_.center().y() - size.height() / 2};
            break;
    }
    if (QScreen* screen = QGuiApplication::screenAt(anchor_.center())) {
        const QRect area = ui::availableArea(*screen);
        origin.setX(std::max(area.left(), std::min(origin.x(), area.right() + 1 - size.width())));
        origin.setY(std::max(area.top(), std::min(origin.y(), area.bottom() + 1 - size.height())));
    }
    move(origin);
    aimArrow();
}

void VudePopover::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!anchor_.isNull()) place();
}

void VudePopover::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window manager may have put the popover elsewhere than asked.
    aimArrow();
}

QRectF VudePopover::body() const {
    return QRectF(rect()).marginsRemoved(arrowMargins().toMarginsF());
}

void VudePopover::aimArrow() {
    // The arrow points at the anchor, kept within the body's straight part.
    const QRectF body = this->body();
    const QPointF anchorCentre = QRectF(anchor_).center() - QPointF(pos());
    const bool across = edge_ == VudeEdge::bottom || edge_ == VudeEdge::top;
    const double low = (across ? body.left() : body.top()) + radius + arrowDepth;
    const double high = (across ? body.right() : body.bottom()) - radius - arrowDepth;
    const double along = std::clamp(across ? anchorCentre.x() : anchorCentre.y(), low, std::max(low, high));
    if (along == arrowAlong_) return;
    arrowAlong_ = along;
    shape_->refresh();
    // A window that only moved keeps its pixels: the arrow is drawn again where it now belongs.
    update();
}

QPointF VudePopover::arrowTip() const {
    const QRectF body = this->body();
    switch (edge_) {
        case VudeEdge::bottom:
            return {arrowAlong_, body.bottom() + arrowDepth};
        case VudeEdge::top:
            return {arrowAlong_, body.top() - arrowDepth};
        case VudeEdge::leading:
            return {body.left() - arrowDepth, arrowAlong_};
        case VudeEdge::trailing:
            return {body.right() + arrowDepth, arrowAlong_};
    }
    return {};
}

QPainterPath VudePopover::outline() const {
    const QRectF body = this->body();
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    const QPointF tip = arrowTip();
    const QPointF side =
        edge_ == VudeEdge::bottom || edge_ == VudeEdge::top ? QPointF(arrowDepth, 0) : QPointF(0, arrowDepth);
    // The arrow's base lies on the body's edge, its tip `arrowDepth` beyond it.
    const QPointF base = edge_ == VudeEdge::bottom    ? tip - QPointF(0, arrowDepth)
                         : edge_ == VudeEdge::top     ? tip + QPointF(0, arrowDepth)
                         : edge_ == VudeEdge::leading ? tip + QPointF(arrowDepth, 0)
                                                      : tip - QPointF(arrowDepth, 0);
    QPainterPath arrow;
    arrow.addPolygon(QPolygonF{base - side, tip, base + side});
    return path.united(arrow);
}

void VudePopover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = outline();
    // Cut to its outline, the window shows black wherever nothing is painted.
    if (shape_->opaque()) painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.fillPath(path, palette().color(QPalette::Window));
    QColor line = palette().color(QPalette::WindowText);
    line.setAlphaF(0.12);
    painter.setPen(QPen(line, 1));
    painter.drawPath(path);
}

void VudePopover::mousePressEvent(QMouseEvent* event) {
    // Clicked into: from now on the popover takes the keys.
    activateWindow();
    QWidget::mousePressEvent(event);
}

void VudePopover::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VudePopover::dismiss() {
    dismissQuietly();
    emit dismissed();
}

void VudePopover::takeKeyboard(std::function<void()> giveBack) {
    giveKeyboardBack_ = std::move(giveBack);
    keyboardFromStrip_ = false;
    askingForKeys_ = !isActiveWindow();
    activateWindow();
}

void VudePopover::takeKeyboardFromStrip() {
    keyboardFromStrip_ = true;
    // Straight from the strip, as the strip took it: asked of the window manager for a popover that is just being
    // shown again, the answer raced the showing and the keyboard went to no window.
    if (focusFromPanel()) return;
    if (qobject_cast<VudePanel*>(ignored_ ? ignored_->window() : nullptr) != nullptr && windowHandle() != nullptr) {
        focusOnceShown_ = true;
        windowHandle()->installEventFilter(this);
        return;
    }
    activateWindow();
}

bool VudePopover::focusFromPanel() {
    auto* panel = qobject_cast<VudePanel*>(ignored_ ? ignored_->window() : nullptr);
    if (panel == nullptr || windowHandle() == nullptr || !windowHandle()->isExposed()) return false;
    panel->keyboard().focus(quint32(winId()));
    return true;
}

bool VudePopover::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move && watched == ignored_) {
        const QPoint moved = ignored_->pos() - stripAt_;
        stripAt_ = ignored_->pos();
        if (isVisible() && !moved.isNull()) {
            anchor_.translate(moved);
            place();
        }
    }
    if (event->type() == QEvent::Expose && focusOnceShown_ && watched == windowHandle() && isVisible() &&
        focusFromPanel()) {
        focusOnceShown_ = false;
        windowHandle()->removeEventFilter(this);
    }
    return QWidget::eventFilter(watched, event);
}

void VudePopover::dismissQuietly() {
    // The keyboard goes back where it came from (the strip, or the window the hot key took it from), not to
    // whatever window the window manager picks.
    closeHandingBack(windowHandle() != nullptr && windowHandle()->isActive());
}

void VudePopover::closeHandingBack(bool hadKeyboard) {
    const std::function<void()> giveBack = std::exchange(giveKeyboardBack_, nullptr);
    const bool fromStrip = std::exchange(keyboardFromStrip_, false) || closingToStrip_;
    if (hadKeyboard && !giveBack && fromStrip && ignored_ && ignored_->isVisible()) {
        // The strip takes the keyboard while the popover still has it, and the popover goes once the strip has it.
        // Hidden while it had the keyboard, the popover would leave it to the window manager's own choice of a
        // window, which races the strip taking it.
        closingToStrip_ = true;
        emit keyboardToStrip();
        return;
    }
    closingToStrip_ = false;
    focusOnceShown_ = false;
    hide();
    // The kept content stays in place, hidden with the popover, and shows with it again.
    if (content_ != kept_) delete content_;
    if (!hadKeyboard) return;
    if (giveBack)
        giveBack();
    else if (fromStrip && ignored_ && ignored_->isVisible())
        emit keyboardToStrip();
}

void VudePopover::setContentAside() {
    if (content_ == nullptr) return;
    if (content_ == kept_) {
        layout()->removeWidget(kept_);
        kept_->hide();
    } else {
        delete content_;
    }
    content_ = nullptr;
}

}  // namespace tavlo::vude::views

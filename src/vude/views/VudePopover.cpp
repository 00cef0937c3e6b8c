#include "vude/views/VudePopover.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/EscapeKey.h"
#include "platform/PointerWatch.h"

namespace tavlo::vude::views {

VudePopover::VudePopover(platform::PointerWatch& pointer, platform::EscapeKey& escape, QWidget* ignored)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ignored_(ignored) {
    setObjectName(QStringLiteral("ZiboVudePopover"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    pointer.watchPresses();
    escape.start();
    connect(&pointer, &platform::PointerWatch::pressed, this, [this](QPointF position) {
        if (!isVisible()) return;
        const QPoint at = position.toPoint();
        if (frameGeometry().contains(at)) return;
        if (ignored_ && ignored_->isVisible() && ignored_->frameGeometry().contains(at)) return;
        dismiss();
    });
    connect(&escape, &platform::EscapeKey::pressed, this, [this] {
        if (isVisible()) dismiss();
    });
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

void VudePopover::present(QWidget* content, const QRect& anchor, VudeEdge edge) {
    if (content_ != content) {
        delete content_;
        content_ = content;
        layout()->addWidget(content);
    }
    anchor_ = anchor;
    edge_ = edge;
    layout()->setContentsMargins(arrowMargins());
    layout()->activate();
    adjustSize();
    place();
    show();
    raise();
    update();
}

void VudePopover::place() {
    const QSize size = sizeHint().expandedTo(minimumSizeHint());
    QPoint origin;
    switch (edge_) {
        case VudeEdge::bottom:
            origin = {anchor_.center().x() - size.width() / 2, anchor_.top() - size.height() - 2};
            break;
        case VudeEdge::top:
            origin = {anchor_.center().x() - size.width() / 2, anchor_.bottom() + 3};
            break;
        case VudeEdge::leading:
            origin = {anchor_.right() + 3, anchor_.center().y() - size.height() / 2};
            break;
        case VudeEdge::trailing:
            origin = {anchor_.left() - size.width() - 2, anchor_.center().y() - size.height() / 2};
            break;
    }
    if (QScreen* screen = QGuiApplication::screenAt(anchor_.center())) {
        const QRect area = screen->availableGeometry();
        origin.setX(std::max(area.left(), std::min(origin.x(), area.right() + 1 - size.width())));
        origin.setY(std::max(area.top(), std::min(origin.y(), area.bottom() + 1 - size.height())));
    }
    move(origin);
}

void VudePopover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).marginsRemoved(arrowMargins().toMarginsF());
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    // The arrow points at the anchor, kept within the body's straight part.
    const QPointF anchorCentre = QRectF(anchor_).center() - QPointF(pos());
    const double along =
        edge_ == VudeEdge::bottom || edge_ == VudeEdge::top
            ? std::clamp(anchorCentre.x(), body.left() + radius + arrowDepth, body.right() - radius - arrowDepth)
            : std::clamp(anchorCentre.y(), body.top() + radius + arrowDepth, body.bottom() - radius - arrowDepth);
    QPolygonF arrow;
    switch (edge_) {
        case VudeEdge::bottom:
            arrow << QPointF(along - arrowDepth, body.bottom()) << QPointF(along, body.bottom() + arrowDepth)
                  << QPointF(along + arrowDepth, body.bottom());
            break;
        case VudeEdge::top:
            arrow << QPointF(along - arrowDepth, body.top()) << QPointF(along, body.top() - arrowDepth)
                  << QPointF(along + arrowDepth, body.top());
            break;
        case VudeEdge::leading:
            arrow << QPointF(body.left(), along - arrowDepth) << QPointF(body.left() - arrowDepth, along)
                  << QPointF(body.left(), along + arrowDepth);
            break;
        case VudeEdge::trailing:
            arrow << QPointF(body.right(), along - arrowDepth) << QPointF(body.right() + arrowDepth, along)
                  << QPointF(body.right(), along + arrowDepth);
            break;
    }
    QPainterPath arrowPath;
    arrowPath.addPolygon(arrow);
    path = path.united(arrowPath);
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

void VudePopover::dismissQuietly() {
    hide();
    delete content_;
}

}  // namespace tavlo::vude::views

#include "island/ZiboCharacter.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "core/Preferences.h"
#include "island/ZiboPalette.h"
#include "ui/Colors.h"

namespace tavlo::island::ZiboCharacter {

namespace {

void fill(QPainter& painter, const QPainterPath& path, const QColor& colour) {
    painter.fillPath(path, colour);
}

void fillEllipse(QPainter& painter, const QRectF& rect, const QColor& colour) {
    QPainterPath path;
    path.addEllipse(rect);
    fill(painter, path, colour);
}

void strokeCurve(QPainter& painter, QPointF from, QPointF control, QPointF to, double width) {
    QPainterPath path(from);
    path.quadTo(control, to);
    painter.strokePath(path, QPen(ZiboPalette::ink(), width, Qt::SolidLine, Qt::RoundCap));
}

void strokeLine(QPainter& painter, QPointF from, QPointF to, double width) {
    QPainterPath path(from);
    path.lineTo(to);
    painter.strokePath(path, QPen(ZiboPalette::ink(), width, Qt::SolidLine, Qt::RoundCap));
}

// A filled eye with its white highlight.
void eye(QPainter& painter, const QRectF& eye, const QRectF& highlight) {
    fillEllipse(painter, eye, ZiboPalette::ink());
    fillEllipse(painter, highlight, Qt::white);
}

void openEyes(QPainter& painter) {
    eye(painter, {-37, -16, 24, 24}, {-25, -12, 8, 8});
    eye(painter, {13, -16, 24, 24}, {25, -12, 8, 8});
}

void smallSmile(QPainter& painter) {
    strokeCurve(painter, {-10, 27}, {0, 37}, {10, 27}, 4);
}

// Upward arcs, as closed happy eyes.
void arcEye(QPainter& painter, double from, double to) {
    strokeCurve(painter, {from, 0}, {(from + to) / 2, -16}, {to, 0}, 6);
}

void drawBody(QPainter& painter, ZiboExpression expression) {
    fillEllipse(painter, {-80, -80, 160, 160}, ZiboPalette::body());
    QPainterPath rim;
    rim.addEllipse(QRectF(-79, -79, 158, 158));
    painter.strokePath(rim, QPen(ui::colors::withOpacity(ZiboPalette::ink(), 0.1), 2));

    painter.save();
    painter.translate(-36, -36);
    painter.rotate(-35);
    fillEllipse(painter, {-16, -9, 32, 18}, ui::colors::withOpacity(Qt::white, 0.4));
    painter.restore();

    if (expression != ZiboExpression::unsure && expression != ZiboExpression::surprised) {
        const QColor cheek = ui::colors::withOpacity(ZiboPalette::blush(), 0.5);
        fillEllipse(painter, {-58, 18, 24, 12}, cheek);
        fillEllipse(painter, {34, 18, 24, 12}, cheek);
    }
}

void drawFace(QPainter& painter, ZiboExpression expression, double mouth) {
    switch (expression) {
        case ZiboExpression::neutral:
            openEyes(painter);
            smallSmile(painter);
            break;
        case ZiboExpression::blink:
            // Lids bowing downwards.
            strokeCurve(painter, {-37, -2}, {-25, 6}, {-13, -2}, 5);
            strokeCurve(painter, {13, -2}, {25, 6}, {37, -2}, 5);
            smallSmile(painter);
            break;
        case ZiboExpression::wink:
            eye(painter, {-37, -16, 24, 24}, {-25, -12, 8, 8});
            arcEye(painter, 13, 37);
            strokeCurve(painter, {-12, 26}, {0, 38}, {12, 26}, 4);
            break;
        case ZiboExpression::talk: {
            openEyes(painter);
            const double height = mouth >= 1 ? 16 : 4 + 12 * std::max(mouth, 0.0);
            fillEllipse(painter, {-9, 31 - height / 2, 18, height}, ZiboPalette::ink());
            break;
        }
        case ZiboExpression::unsure:
            // Eyes up and to the right: a glance aside.
            eye(painter, {-28, -25, 22, 22}, {-101.0 / 6, -127.0 / 6, 7, 7});
            eye(painter, {22, -25, 22, 22}, {199.0 / 6, -127.0 / 6, 7, 7});
            strokeLine(painter, {-7, 30}, {11, 26}, 4);
            break;
        case ZiboExpression::happy: {
            arcEye(painter, -37, -13);
            arcEye(painter, 13, 37);
            QPainterPath grin({-15, 22});
            grin.quadTo({0, 44}, {15, 22});
            grin.closeSubpath();
            grin.setFillRule(Qt::WindingFill);
            fill(painter, grin, ZiboPalette::ink());
            break;
        }
        case ZiboExpression::surprised:
            eye(painter, {-43, -22, 32, 32}, {-80.0 / 3, -49.0 / 3, 10, 10});
            eye(painter, {11, -22, 32, 32}, {82.0 / 3, -49.0 / 3, 10, 10});
            fillEllipse(painter, {-7, 25, 14, 18}, ZiboPalette::ink());
            break;
    }
}

// Paints the still face at any size it is asked for.
class CharacterIconEngine : public QIconEngine {
public:
    explicit CharacterIconEngine(ZiboExpression expression) : expression_(expression) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        draw(*painter, expression_, rect);
    }
    // Qt's default leaves the pixmap's memory as it found it around the drawing.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine* clone() const override { return new CharacterIconEngine(expression_); }

private:
    ZiboExpression expression_;
};

}  // namespace

bool motionEnabled(bool desktopReducesMotion, const core::Preferences& preferences) {
    if (desktopReducesMotion) return false;
    return motionPreference.read(preferences);
}

QIcon image(ZiboExpression expression) {
    static QHash<ZiboExpression, QIcon> cache;
    auto cached = cache.constFind(expression);
    if (cached == cache.constEnd()) cached = cache.insert(expression, QIcon(new CharacterIconEngine(expression)));
    return *cached;
}

void draw(QPainter& painter, ZiboExpression expression, const QRectF& rect, const MokuMotionFrame& motion) {
    const double scale = std::min(rect.width(), rect.height()) / canvas;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Model units from here: origin at the centre, y down, body of radius 80.
    painter.translate(rect.center().x(), rect.center().y() - liftDistance(motion.lift, rect.height()));
    painter.scale(scale, scale);
    // Tilt and squash pivot on the body's bottom point, as if it stood on the ground.
    painter.translate(0, radius);
    painter.rotate(motion.tilt);
    painter.scale(2 - motion.stretch, motion.stretch);
    painter.translate(0, -radius);
    drawBody(painter, expression);
    drawFace(painter, expression, motion.mouth);
    painter.restore();
}

}  // namespace tavlo::island::ZiboCharacter

#include "ui/SymbolDrawings.h"

#include <QHash>
#include <QMutex>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QtMath>
#include <functional>

namespace tavlo::ui {
namespace {

// A line or outline of width `width` turned into an area, so every drawing is
// one filled path.
QPainterPath stroked(const QPainterPath& path, double width = 2) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QPainterPath circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath rounded(QRectF rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath polyline(std::initializer_list<QPointF> points) {
    const QList<QPointF> list(points);
    QPainterPath path(list.first());
    for (qsizetype i = 1; i < list.size(); ++i) path.lineTo(list[i]);
    return path;
}

QPainterPath united(std::initializer_list<QPainterPath> parts) {
    QPainterPath path;
    for (const QPainterPath& part : parts) path = path.united(part);
    return path;
}

QPainterPath cross(QPointF centre, double half) {
    return united({stroked(polyline({centre - QPointF(half, half), centre + QPointF(half, half)})),
                   stroked(polyline({centre + QPointF(-half, half), centre + QPointF(half, -half)}))});
}

QPainterPath check(double width = 2.4) {
    return stroked(polyline({{5, 12.5}, {10, 17.5}, {19, 7}}), width);
}

QPainterPath bolt() {
    return polygon({{13.5, 2}, {5, 13.5}, {11, 13.5}, {9.5, 22}, {19, 9.5}, {12.5, 9.5}});
}

QPainterPath bell() {
    QPainterPath body;
    body.moveTo(12, 3);
    body.cubicTo(7.5, 3, 6, 6.5, 6, 10);
    body.lineTo(6, 14.5);
    body.lineTo(4, 17.5);
    body.lineTo(20, 17.5);
    body.lineTo(18, 14.5);
    body.lineTo(18, 10);
    body.cubicTo(18, 6.5, 16.5, 3, 12, 3);
    body.closeSubpath();
    return united({body, circle({12, 19.5}, 2.2)});
}

QPainterPath document(QRectF rect) {
    return rounded(rect, 2);
}

QPainterPath clipboard(bool filled) {
    QPainterPath board = rounded({4.5, 4, 15, 18}, 2.5);
    if (!filled) board = stroked(board, 2);
    QPainterPath clip = rounded({8.5, 2, 7, 4.5}, 1.5);
    QPainterPath path = board.united(clip);
    if (filled)
        path = path.subtracted(stroked(polyline({{8, 12}, {16, 12}}), 1.6))
                   .subtracted(stroked(polyline({{8, 16}, {13.5, 16}}), 1.6));
    return path;
}

QPainterPath microphone(bool filled) {
    QPainterPath capsule = rounded({8.5, 2.5, 7, 12}, 3.5);
    if (!filled) capsule = stroked(capsule, 1.8);
    QPainterPath stand;
    stand.moveTo(5.5, 11);
    stand.cubicTo(5.5, 19, 18.5, 19, 18.5, 11);
    stand.moveTo(12, 17.5);
    stand.lineTo(12, 21.5);
    return united({capsule, stroked(stand, 1.8)});
}

QPainterPath pin(bool filled) {
    QPainterPath head = polygon({{8, 3}, {16, 3}, {15, 10}, {18, 14}, {6, 14}, {9, 10}});
    if (!filled) head = stroked(head, 1.8);
    return united({head, stroked(polyline({{12, 14}, {12, 21.5}}), 1.8)});
}

QPainterPath gear() {
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        QTransform turn;
        turn.translate(12, 12);
        turn.rotate(i * 45);
        teeth.addPath(turn.map(rounded({-2, -10.5, 4, 5}, 1)));
    }
    return united({teeth, circle({12, 12}, 7.5)}).subtracted(circle({12, 12}, 3));
}

QPainterPath archiveBox(bool filled) {
    const QPainterPath lid = rounded({3, 4, 18, 5}, 1.5);
    const QPainterPath box = rounded({4.5, 9.5, 15, 11}, 1.5);
    const QPainterPath handle = stroked(polyline({{10, 13}, {14, 13}}), 1.8);
    if (filled) return lid.united(box).subtracted(handle);
    return united({stroked(lid, 1.8), stroked(box, 1.8), handle});
}

QPainterPath tray(bool withArrow) {
    QPainterPath base;
    base.moveTo(3, 13);
    base.lineTo(8, 13);
    base.lineTo(9.5, 16);
    base.lineTo(14.5, 16);
    base.lineTo(16, 13);
    base.lineTo(21, 13);
    base.lineTo(21, 20);
    base.lineTo(3, 20);
    base.closeSubpath();
    if (withArrow)
        return united({base, stroked(polyline({{12, 2.5}, {12, 11}}), 2),
                       stroked(polyline({{8, 7.5}, {12, 11.5}, {16, 7.5}}), 2)});
    return united({base, rounded({6, 3, 12, 2.2}, 1.1), rounded({5, 6.5, 14, 2.2}, 1.1), rounded({4, 10, 16, 2}, 1)});
}

QPainterPath sparkle(QPointF centre, double size) {
    const double s = size, k = size * 0.22;
    return polygon({centre + QPointF(0, -s), centre + QPointF(k, -k), centre + QPointF(s, 0), centre + QPointF(k, k),
                    centre + QPointF(0, s), centre + QPointF(-k, k), centre + QPointF(-s, 0),
                    centre + QPointF(-k, -k)});
}

QPainterPath waveform() {
    QPainterPath path;
    const double heights[] = {4, 10, 16, 8, 13, 6, 3};
    for (int i = 0; i < 7; ++i) {
        const double x = 3 + i * 3;
        path.addPath(stroked(polyline({{x, 12 - heights[i] / 2}, {x, 12 + heights[i] / 2}}), 1.9));
    }
    return path.simplified();
}

// Three bars of sound beside a small microphone: speech that is heard.
QPainterPath waveformAndMicrophone() {
    QPainterPath bars;
    const double heights[] = {6, 12, 8};
    for (int i = 0; i < 3; ++i) {
        const double x = 3 + i * 3;
        bars.addPath(stroked(polyline({{x, 12 - heights[i] / 2}, {x, 12 + heights[i] / 2}}), 1.8));
    }
    QPainterPath stand;
    stand.moveTo(12.5, 10.5);
    stand.cubicTo(12.5, 17, 21.5, 17, 21.5, 10.5);
    stand.moveTo(17, 15.5);
    stand.lineTo(17, 21);
    return united({bars, rounded({14, 3, 6, 10}, 3), stroked(stand, 1.6)});
}

QPainterPath house() {
    QPainterPath path = polygon({{12, 3}, {21.5, 11.5}, {19, 11.5}, {19, 21}, {5, 21}, {5, 11.5}, {2.5, 11.5}});
    return path.subtracted(rounded({10, 14.5, 4, 6.5}, 1));
}

QPainterPath battery(double fraction, bool withBolt) {
    QPainterPath path = stroked(rounded({2.5, 7, 17, 10}, 2.5), 1.6).united(rounded({20.5, 10, 2, 4}, 1));
    if (fraction > 0) path = path.united(rounded({4.5, 9, 13 * fraction, 6}, 1.2));
    if (withBolt) {
        QTransform small;
        small.translate(5, 4.5);
        small.scale(0.62, 0.62);
        path = path.subtracted(stroked(small.map(bolt()), 1.2)).united(small.map(bolt()));
    }
    return path;
}

QPainterPath calendar() {
    QPainterPath path = stroked(rounded({3.5, 5, 17, 15.5}, 2.5), 1.8)
                            .united(rounded({3.5, 5, 17, 4.5}, 2))
                            .united(stroked(polyline({{8, 2.5}, {8, 6}}), 1.8))
                            .united(stroked(polyline({{16, 2.5}, {16, 6}}), 1.8));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            path.addPath(rounded({6.5 + column * 4.0, 12 + row * 4.0, 2.4, 2.4}, 0.6));
    return path;
}

QPainterPath clockFace(bool scope) {
    QPainterPath path = stroked(circle({12, 13}, 8), 1.8);
    if (scope) {
        path = stroked(circle({12, 12}, 8), 1.8).united(circle({12, 12}, 2.2));
        for (const auto& [from, to] : {std::pair{QPointF(12, 1.5), QPointF(12, 6)},
                                       {{12, 18}, {12, 22.5}},
                                       {{1.5, 12}, {6, 12}},
                                       {{18, 12}, {22.5, 12}}})
            path = path.united(stroked(polyline({from, to}), 1.8));
        return path;
    }
    return united({path, stroked(polyline({{12, 8.5}, {12, 13}, {15, 15}}), 1.8), rounded({9.5, 1.5, 5, 2}, 1)});
}

QPainterPath magnifier() {
    return united({stroked(circle({10, 10}, 6), 2), stroked(polyline({{14.5, 14.5}, {20.5, 20.5}}), 2.6)});
}

QPainterPath trash() {
    return united({stroked(polyline({{4, 6}, {20, 6}}), 1.8),
                   stroked(polyline({{9.5, 6}, {9.5, 3}, {14.5, 3}, {14.5, 6}}), 1.6),
                   stroked(polygon({{6, 6}, {18, 6}, {17, 21}, {7, 21}}), 1.8),
                   stroked(polyline({{10, 10}, {10, 17}}), 1.5), stroked(polyline({{14, 10}, {14, 17}}), 1.5)});
}

QPainterPath twoDocuments() {
    return united({stroked(document({8.5, 7.5, 11.5, 14}), 1.8),
                   stroked(polyline({{5.5, 17}, {4, 17}, {4, 3}, {15, 3}, {15, 4.5}}), 1.8)});
}

QPainterPath zipper() {
    QPainterPath path = stroked(document({4.5, 2.5, 15, 19}), 1.8);
    for (int i = 0; i < 4; ++i) path.addPath(rounded({i % 2 == 0 ? 10.5 : 12, 4 + i * 2.5, 2, 1.6}, 0.5));
    return path.united(rounded({10, 14, 4, 4.5}, 1));
}

QPainterPath viewfinder() {
    QPainterPath corners;
    corners.addPath(stroked(polyline({{3, 8}, {3, 3}, {8, 3}}), 1.8));
    corners.addPath(stroked(polyline({{16, 3}, {21, 3}, {21, 8}}), 1.8));
    corners.addPath(stroked(polyline({{21, 16}, {21, 21}, {16, 21}}), 1.8));
    corners.addPath(stroked(polyline({{8, 21}, {3, 21}, {3, 16}}), 1.8));
    for (int i = 0; i < 3; ++i)
        corners.addPath(stroked(polyline({{7.5, 8.5 + i * 3.5}, {i == 2 ? 13.0 : 16.5, 8.5 + i * 3.5}}), 1.6));
    return corners.simplified();
}

QPainterPath musicNote() {
    return united({circle({7.5, 18}, 3.2), circle({17, 16}, 3.2), stroked(polyline({{10.2, 18}, {10.2, 5}}), 1.8),
                   stroked(polyline({{19.7, 16}, {19.7, 3}}), 1.8),
                   polygon({{9.3, 4.5}, {20.6, 2}, {20.6, 6}, {9.3, 8.5}})});
}

QPainterPath playPause(bool play) {
    if (play) return polygon({{7, 4}, {20, 12}, {7, 20}});
    return rounded({6, 4, 4.2, 16}, 1.2).united(rounded({13.8, 4, 4.2, 16}, 1.2));
}

QPainterPath skip(bool forward) {
    QPainterPath path = polygon({{2.5, 5}, {12, 12}, {2.5, 19}}).united(polygon({{11.5, 5}, {21, 12}, {11.5, 19}}));
    if (forward) return path;
    QTransform mirror;
    mirror.translate(24, 0);
    mirror.scale(-1, 1);
    return mirror.map(path);
}

QPainterPath shareToNearby() {
    // The files' folder, where the nearby-device share hands them over.
    QPainterPath folder = polygon({{2.5, 6}, {9, 6}, {11, 8}, {21.5, 8}, {21.5, 19.5}, {2.5, 19.5}});
    return folder.subtracted(stroked(polyline({{12, 11}, {12, 17}}), 1.8))
        .subtracted(stroked(polyline({{9, 14}, {12, 11}, {15, 14}}), 1.8));
}

QPainterPath recordCircle() {
    return stroked(circle({12, 12}, 9), 1.8).united(circle({12, 12}, 5));
}

QPainterPath filledCircleWith(const QPainterPath& cut) {
    return circle({12, 12}, 10).subtracted(cut);
}

QPainterPath listBullets() {
    QPainterPath path;
    for (int i = 0; i < 3; ++i) {
        path.addPath(circle({5, 6 + i * 6.0}, 1.6));
        path.addPath(stroked(polyline({{9, 6 + i * 6.0}, {20, 6 + i * 6.0}}), 1.8));
    }
    return path.simplified();
}

QPainterPath grid() {
    QPainterPath path;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            path.addPath(rounded({3.5 + column * 9.5, 3.5 + row * 9.5, 7.5, 7.5}, 1.8));
    return path;
}

QPainterPath lines() {
    QPainterPath path;
    for (int i = 0; i < 3; ++i) path.addPath(stroked(polyline({{4, 6 + i * 6.0}, {20, 6 + i * 6.0}}), 2));
    return path.simplified();
}

QPainterPath dottedCircle() {
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        path.addPath(circle({12 + 8 * std::cos(angle), 12 + 8 * std::sin(angle)}, 1.5));
    }
    return path;
}

QPainterPath chevron(bool down) {
    if (down) return stroked(polyline({{6, 9}, {12, 15}, {18, 9}}), 2.4);
    return stroked(polyline({{9, 5.5}, {15.5, 12}, {9, 18.5}}), 2.4);
}

QPainterPath arrowUpForward() {
    return united(
        {stroked(polyline({{6, 18}, {18, 6}}), 2.2), stroked(polyline({{8.5, 6}, {18, 6}, {18, 15.5}}), 2.2)});
}

QPainterPath person() {
    QPainterPath body;
    body.moveTo(3.5, 21.5);
    body.cubicTo(3.5, 15, 7.5, 13.5, 12, 13.5);
    body.cubicTo(16.5, 13.5, 20.5, 15, 20.5, 21.5);
    body.closeSubpath();
    return united({circle({12, 7.5}, 4.5), body});
}

QPainterPath raisedHand() {
    QPainterPath path = rounded({6, 10, 12, 12}, 4);
    for (int i = 0; i < 4; ++i) path = path.united(rounded({6.2 + i * 3.05, i == 0 || i == 3 ? 5 : 2.5, 2.6, 12}, 1.3));
    return path.united(rounded({2, 11, 6, 2.6}, 1.3));
}

QPainterPath bellWithBadge() {
    return bell().subtracted(circle({18.5, 5.5}, 5)).united(circle({18.5, 5.5}, 3.3));
}

QPainterPath windowFrame(bool withControls) {
    QPainterPath path = stroked(rounded({2.5, 4, 19, 16}, 2.5), 1.8).united(rounded({2.5, 4, 19, 4.5}, 2));
    if (withControls) path = path.subtracted(circle({6, 6.3}, 1)).subtracted(circle({9, 6.3}, 1));
    return path;
}

QPainterPath bottomThird() {
    return stroked(rounded({2.5, 4, 19, 16}, 2.5), 1.8).united(rounded({5, 14, 14, 3.5}, 1.2));
}

QPainterPath filledGrid() {
    QPainterPath path;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            path.addPath(rounded({3 + column * 9.5, 3 + row * 9.5, 8.5, 8.5}, 2.2));
    return path;
}

QPainterPath headProfile() {
    QPainterPath head;
    head.moveTo(8, 21.5);
    head.lineTo(8, 17);
    head.cubicTo(4.5, 15, 3.5, 12, 4, 9);
    head.cubicTo(4.8, 4.5, 8.5, 2.5, 12.5, 2.5);
    head.cubicTo(17, 2.5, 20, 6, 19.5, 10);
    head.lineTo(21.5, 14);
    head.lineTo(19, 14.5);
    head.lineTo(19, 18);
    head.lineTo(15, 18.5);
    head.lineTo(15, 21.5);
    head.closeSubpath();
    QPainterPath brain = stroked(polyline({{9, 9}, {11, 7.5}, {13, 9}, {15, 7.5}}), 1.4)
                             .united(stroked(polyline({{9, 12}, {12, 11}, {15, 12}}), 1.4));
    return head.subtracted(brain);
}

QPainterPath compass() {
    QPainterPath needle = polygon({{15.5, 8.5}, {13.2, 13.2}, {8.5, 15.5}, {10.8, 10.8}});
    return stroked(circle({12, 12}, 9), 1.8).united(needle);
}

QPainterPath checklist() {
    QPainterPath path;
    for (int i = 0; i < 3; ++i) {
        const double y = 5.5 + i * 6.5;
        path.addPath(stroked(polyline({{2.5, y}, {4.5, y + 2}, {8, y - 1.8}}), 1.7));
        path.addPath(stroked(polyline({{11, y}, {21, y}}), 1.9));
    }
    return path.simplified();
}

QPainterPath clockFilled() {
    return circle({12, 12}, 10).subtracted(stroked(polyline({{12, 6.5}, {12, 12}, {15.5, 14}}), 2));
}

QPainterPath lock() {
    QPainterPath shackle;
    shackle.moveTo(8, 11);
    shackle.lineTo(8, 7.5);
    shackle.cubicTo(8, 2, 16, 2, 16, 7.5);
    shackle.lineTo(16, 11);
    return rounded({4.5, 10.5, 15, 11}, 2.5).united(stroked(shackle, 2.2));
}

QPainterPath speakerWaves() {
    QPainterPath speaker = polygon({{2.5, 9}, {6.5, 9}, {11.5, 4.5}, {11.5, 19.5}, {6.5, 15}, {2.5, 15}});
    QPainterPath waves;
    waves.moveTo(14.5, 9);
    waves.cubicTo(16, 10.5, 16, 13.5, 14.5, 15);
    waves.moveTo(17.5, 6);
    waves.cubicTo(21, 9.5, 21, 14.5, 17.5, 18);
    return speaker.united(stroked(waves, 1.8));
}

QPainterPath clockWithArrow() {
    QPainterPath arc;
    arc.arcMoveTo(QRectF(3, 3, 18, 18), 160);
    arc.arcTo(QRectF(3, 3, 18, 18), 160, -320);
    return united({stroked(arc, 1.8), polygon({{1.5, 8}, {6.5, 8.5}, {3, 13}}),
                   stroked(polyline({{12, 7.5}, {12, 12}, {15, 14}}), 1.8)});
}

QPainterPath appBadge() {
    return rounded({2.5, 5, 16.5, 16.5}, 4).subtracted(circle({18.5, 5.5}, 5)).united(circle({18.5, 5.5}, 3.3));
}

QPainterPath laptop() {
    return stroked(rounded({5, 5, 14, 10}, 1.5), 1.8).united(rounded({2, 16.5, 20, 2.5}, 1));
}

QPainterPath sunOnHorizon() {
    QPainterPath sun;
    sun.addEllipse(QPointF(12, 16), 5, 5);
    QPainterPath above;
    above.addRect(0, 0, 24, 15.5);
    QPainterPath path = sun.intersected(above).united(rounded({2, 17, 20, 2}, 1));
    for (const double angle : {180.0, 135.0, 90.0, 45.0, 0.0}) {
        const double radians = qDegreesToRadians(angle);
        const QPointF direction(std::cos(radians), -std::sin(radians));
        path =
            path.united(stroked(polyline({QPointF(12, 15) + direction * 7.5, QPointF(12, 15) + direction * 9.5}), 1.8));
    }
    return path;
}

QPainterPath twoTrays() {
    return united({stroked(rounded({3, 3.5, 18, 7.5}, 2), 1.8), stroked(rounded({3, 13, 18, 7.5}, 2), 1.8),
                   stroked(polyline({{9.5, 7}, {14.5, 7}}), 1.6), stroked(polyline({{9.5, 16.5}, {14.5, 16.5}}), 1.6)});
}

QPainterPath turningArrow(bool clockwise) {
    QPainterPath arc;
    arc.arcMoveTo(QRectF(4, 4, 16, 16), 120);
    arc.arcTo(QRectF(4, 4, 16, 16), 120, -300);
    QPainterPath path = stroked(arc, 2).united(polygon({{2.5, 4}, {9, 6.5}, {4, 11}}));
    if (clockwise) return path;
    QTransform mirror;
    mirror.translate(24, 0);
    mirror.scale(-1, 1);
    return mirror.map(path);
}

QPainterPath display() {
    return stroked(rounded({2.5, 3.5, 19, 13}, 2), 1.8)
        .united(rounded({7, 19.5, 10, 2}, 1))
        .united(rounded({11, 16, 2, 4}, 0.5));
}

QPainterPath fourArrows() {
    QPainterPath path = stroked(polyline({{12, 3}, {12, 21}}), 1.8).united(stroked(polyline({{3, 12}, {21, 12}}), 1.8));
    path = path.united(polygon({{12, 1.5}, {15.5, 5.5}, {8.5, 5.5}}))
               .united(polygon({{12, 22.5}, {15.5, 18.5}, {8.5, 18.5}}));
    return path.united(polygon({{1.5, 12}, {5.5, 8.5}, {5.5, 15.5}}))
        .united(polygon({{22.5, 12}, {18.5, 8.5}, {18.5, 15.5}}));
}

QPainterPath textSize() {
    return united({stroked(polyline({{3, 20}, {8.5, 5}, {14, 20}}), 2),
                   stroked(polyline({{5.2, 14.5}, {11.8, 14.5}}), 1.8),
                   stroked(polyline({{14.5, 20}, {18, 11}, {21.5, 20}}), 1.6)});
}

QPainterPath halfFilledCircle() {
    QPainterPath left;
    left.moveTo(12, 2);
    left.arcTo(QRectF(2, 2, 20, 20), 90, 180);
    left.closeSubpath();
    return stroked(circle({12, 12}, 9), 1.8).united(left);
}

QPainterPath trayWithArrowOutline() {
    QPainterPath base =
        polyline({{3, 13}, {8, 13}, {9.5, 16}, {14.5, 16}, {16, 13}, {21, 13}, {21, 20}, {3, 20}, {3, 13}});
    return united({stroked(base, 1.8), stroked(polyline({{12, 2.5}, {12, 11}}), 2),
                   stroked(polyline({{8, 7.5}, {12, 11.5}, {16, 7.5}}), 2)});
}

QPainterPath screenWithBar() {
    return stroked(rounded({2.5, 4, 19, 16}, 2.5), 1.8).united(rounded({6, 15, 12, 2.5}, 1.2));
}

QPainterPath cloudAndSun() {
    QPainterPath cloud = united({circle({10, 15}, 4.5), circle({15, 13}, 5), rounded({5.5, 14.5, 15, 6}, 3)});
    QPainterPath sun = circle({7.5, 8}, 3.5);
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        const QPointF direction(std::cos(angle), std::sin(angle));
        sun = sun.united(stroked(polyline({QPointF(7.5, 8) + direction * 5, QPointF(7.5, 8) + direction * 6.5}), 1.5));
    }
    return sun.subtracted(stroked(cloud, 3).united(cloud)).united(cloud);
}

QPainterPath buildings() {
    QPainterPath path = rounded({3, 8, 8, 13.5}, 1).united(rounded({12.5, 3, 8.5, 18.5}, 1));
    for (int row = 0; row < 3; ++row) {
        path = path.subtracted(rounded({5, 10.5 + row * 3.5, 1.6, 1.6}, 0.3))
                   .subtracted(rounded({8, 10.5 + row * 3.5, 1.6, 1.6}, 0.3));
        path = path.subtracted(rounded({14.5, 5.5 + row * 4, 1.6, 1.6}, 0.3))
                   .subtracted(rounded({17.5, 5.5 + row * 4, 1.6, 1.6}, 0.3));
    }
    return path;
}

QPainterPath locationArrow() {
    return stroked(polygon({{21, 3}, {3, 10.5}, {11, 13}, {13.5, 21}}), 1.8);
}

QPainterPath folderOutline() {
    QPainterPath outline;
    outline.moveTo(3, 6.5);
    outline.quadTo(3, 5, 4.5, 5);
    outline.lineTo(9.5, 5);
    outline.lineTo(11.5, 7);
    outline.lineTo(19.5, 7);
    outline.quadTo(21, 7, 21, 8.5);
    outline.lineTo(21, 17.5);
    outline.quadTo(21, 19, 19.5, 19);
    outline.lineTo(4.5, 19);
    outline.quadTo(3, 19, 3, 17.5);
    outline.closeSubpath();
    return outline;
}

QPainterPath folder(bool withPlus) {
    QPainterPath path = united({stroked(folderOutline(), 1.8), stroked(polyline({{3, 10}, {21, 10}}), 1.6)});
    if (withPlus)
        path = path.united(stroked(polyline({{9, 14.5}, {15, 14.5}}), 1.8))
                   .united(stroked(polyline({{12, 11.5}, {12, 17.5}}), 1.8));
    return path;
}

QPainterPath undoArrow() {
    QPainterPath curve;
    curve.moveTo(6, 9);
    curve.lineTo(15, 9);
    curve.cubicTo(22, 9, 22, 19, 15, 19);
    curve.lineTo(9, 19);
    return united({stroked(curve, 1.8), stroked(polyline({{9.5, 5}, {5.5, 9}, {9.5, 13}}), 1.8)});
}

QPainterPath noteText() {
    return united({stroked(rounded({4, 3.5, 16, 17}, 2), 1.8), stroked(polyline({{8, 9}, {16, 9}}), 1.6),
                   stroked(polyline({{8, 12.5}, {16, 12.5}}), 1.6), stroked(polyline({{8, 16}, {13, 16}}), 1.6)});
}

QPainterPath link() {
    QTransform turn;
    turn.translate(12, 12);
    turn.rotate(-45);
    return united({turn.map(stroked(rounded({-9, -3.5, 10, 7}, 3.5), 1.8)),
                   turn.map(stroked(rounded({-1, -3.5, 10, 7}, 3.5), 1.8))});
}

QPainterPath cloudSun() {
    QPainterPath cloud = united({circle({10, 15}, 4), circle({15, 13.5}, 5), rounded({6, 15, 15, 4}, 2)});
    QPainterPath sun = stroked(circle({8, 8}, 3), 1.6);
    return united({stroked(cloud, 1.6), sun.subtracted(cloud)});
}

QPainterPath alignedLeft() {
    QPainterPath path;
    for (int i = 0; i < 4; ++i)
        path.addPath(stroked(polyline({{4, 5.5 + i * 4.5}, {i % 2 ? 14.0 : 20.0, 5.5 + i * 4.5}}), 2));
    return path.simplified();
}

QPainterPath pageWithCorner() {
    QPainterPath page;
    page.moveTo(6, 3);
    page.lineTo(14, 3);
    page.lineTo(19, 8);
    page.lineTo(19, 21);
    page.lineTo(6, 21);
    page.closeSubpath();
    return united({stroked(page, 1.8), stroked(polyline({{14, 3}, {14, 8}, {19, 8}}), 1.6)});
}

// A small plus at the lower right, cut free of what lies under it.
QPainterPath withPlusBadge(const QPainterPath& base) {
    const QPainterPath plus =
        united({stroked(polyline({{14.5, 18}, {21.5, 18}}), 2), stroked(polyline({{18, 14.5}, {18, 21.5}}), 2)});
    return base.subtracted(circle({18, 18}, 5)).united(plus);
}

QPainterPath applicationBadge() {
    return united({stroked(rounded({3.5, 5.5, 15, 15}, 4), 1.8), circle({18.5, 5.5}, 3.2)});
}

QPainterPath target() {
    return united({stroked(circle({12, 12}, 8.5), 1.8), stroked(circle({12, 12}, 4.5), 1.8), circle({12, 12}, 1.6)});
}

QPainterPath partyPopper() {
    return united({polygon({{3, 21}, {8.5, 7.5}, {16.5, 15.5}}), circle({15, 4.5}, 1.3), circle({19.5, 9}, 1.3),
                   stroked(polyline({{12, 8}, {14, 3}}), 1.6), stroked(polyline({{16, 12}, {21, 10}}), 1.6)});
}

QPainterPath cupAndSaucer() {
    QPainterPath cup;
    cup.moveTo(4, 7);
    cup.lineTo(16, 7);
    cup.lineTo(15, 15);
    cup.quadTo(14.5, 17, 12.5, 17);
    cup.lineTo(7.5, 17);
    cup.quadTo(5.5, 17, 5, 15);
    cup.closeSubpath();
    return united({cup, stroked(rounded({14.5, 8.5, 5, 4.5}, 2.2), 1.6), rounded({2.5, 18.5, 15, 2.2}, 1.1)});
}

// The cloud of the weather symbols, its base at y = 18.5 before `lift`.
QPainterPath cloud(double lift = 0) {
    QTransform up;
    up.translate(0, -lift);
    return up.map(united({circle({9, 13.5}, 4.5), circle({14.5, 11}, 5.5), rounded({4.5, 13, 16, 5.5}, 2.75)}));
}

QPainterPath sunRays(QPointF centre, double radius, double inner, double outer, double width) {
    QPainterPath path = circle(centre, radius);
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        const QPointF direction(std::cos(angle), std::sin(angle));
        path = path.united(stroked(polyline({centre + direction * inner, centre + direction * outer}), width));
    }
    return path;
}

QPainterPath crescent(QPointF centre, double radius) {
    return circle(centre, radius).subtracted(circle(centre + QPointF(radius * 0.55, -radius * 0.45), radius * 0.85));
}

// A cloud over what peeks from behind it, with a gap between the two.
QPainterPath cloudOver(const QPainterPath& behind) {
    const QPainterPath front = cloud();
    return behind.subtracted(stroked(front, 3).united(front)).united(front);
}

// A cloud lifted over short strokes falling from it: rain, drizzle, fog or snow.
QPainterPath cloudWith(const QPainterPath& below) {
    const QPainterPath front = cloud(4);
    return below.subtracted(stroked(front, 2.5)).united(front);
}

QPainterPath drops(double length, double width) {
    QPainterPath path;
    for (const double x : {8.0, 12.5, 17.0}) path.addPath(stroked(polyline({{x, 17}, {x - 1.2, 17 + length}}), width));
    return path.simplified();
}

QPainterPath snowflakes() {
    return united({circle({8, 18}, 1.2), circle({12.5, 20.5}, 1.2), circle({17, 18}, 1.2), circle({10, 22}, 1.1),
                   circle({15, 22.5}, 1.1)});
}

QPainterPath fogLines() {
    return united({stroked(polyline({{4, 18}, {20, 18}}), 1.8), stroked(polyline({{6.5, 21.5}, {17.5, 21.5}}), 1.8)});
}

QPainterPath boltAndRain() {
    QTransform small;
    small.translate(8.5, 13.5);
    small.scale(0.42, 0.42);
    return united(
        {small.map(bolt()), stroked(polyline({{7, 17}, {6, 21}}), 1.6), stroked(polyline({{18, 17}, {17, 21}}), 1.6)});
}

QPainterPath crossedOut(const QPainterPath& base) {
    const QPainterPath slash = stroked(polyline({{3.5, 3}, {20.5, 21}}), 1.8);
    return base.subtracted(stroked(polyline({{3.5, 3}, {20.5, 21}}), 4.5)).united(slash);
}

QPainterPath speechBubble() {
    return united({rounded({2.5, 3.5, 19, 14}, 5), polygon({{6, 15}, {5, 21}, {11.5, 16}})});
}

QPainterPath arrowUp() {
    return united(
        {stroked(polyline({{12, 20}, {12, 4.5}}), 2.4), stroked(polyline({{5.5, 10.5}, {12, 4}, {18.5, 10.5}}), 2.4)});
}

// The mark of the exclamation symbols, its dot at y = 17.
QPainterPath exclamationMark() {
    return united({rounded({11, 6, 2, 8}, 1), circle({12, 17}, 1.3)});
}

QPainterPath globe() {
    QPainterPath lines;
    lines.addEllipse(QPointF(12, 12), 9, 9);
    lines.addEllipse(QPointF(12, 12), 4, 9);
    lines.moveTo(3, 12);
    lines.lineTo(21, 12);
    return stroked(lines, 1.6);
}

QPainterPath power() {
    const QRectF ring(4, 5, 16, 16);
    QPainterPath path;
    path.arcMoveTo(ring, 55);
    path.arcTo(ring, 55, -290);
    path.moveTo(12, 2.5);
    path.lineTo(12, 11);
    return stroked(path, 2.2);
}

QPainterPath keyboard() {
    QPainterPath keys;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 6; ++column) keys.addRect(QRectF(4.2 + column * 2.8, 8.2 + row * 2.8, 1.8, 1.8));
    keys.addRoundedRect(QRectF(7, 14, 10, 1.8), 0.9, 0.9);
    return rounded({2, 6, 20, 12}, 2.5).subtracted(keys);
}

QPainterPath envelope() {
    return rounded({2.5, 5, 19, 14}, 2.5).subtracted(stroked(polyline({{3.5, 7}, {12, 13}, {20.5, 7}}), 1.6));
}

QPainterPath warningTriangle() {
    const QPainterPath triangle = polygon({{12, 3.5}, {21, 19.5}, {3, 19.5}});
    const QPainterPath mark = united({rounded({11, 8.5, 2, 6}, 1), circle({12, 17}, 1.2)});
    return triangle.united(stroked(triangle, 2.5)).subtracted(mark);
}

QPainterPath questionCircle() {
    QPainterPath hook;
    hook.moveTo(9.2, 9.5);
    hook.cubicTo(9.2, 5.8, 14.8, 5.8, 14.8, 9.3);
    hook.cubicTo(14.8, 11.5, 12, 11.8, 12, 14);
    return united({stroked(circle({12, 12}, 9.5), 1.8), stroked(hook, 2), circle({12, 17.3}, 1.3)});
}

// A scalloped badge with a check cut out of it.
QPainterPath seal() {
    QPolygonF rim;
    for (int i = 0; i < 24; ++i) {
        const double angle = i * M_PI / 12;
        const double radius = i % 2 ? 8.8 : 10.3;
        rim << QPointF(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
    }
    QPainterPath badge;
    badge.addPolygon(rim);
    badge.closeSubpath();
    return badge.subtracted(stroked(polyline({{8, 12.2}, {11, 15.2}, {16.2, 9}}), 2.2));
}

QPainterPath pointerClicking() {
    const QPainterPath pointer =
        polygon({{9, 8}, {9, 21}, {12.3, 17.8}, {14.6, 22.6}, {16.6, 21.7}, {14.3, 17}, {19, 17}});
    QPainterPath rays;
    for (const auto& [from, to] : {std::pair<QPointF, QPointF>{{9, 2}, {9, 4.5}},
                                   {{2.5, 8}, {5, 8}},
                                   {{4.4, 3.4}, {6.2, 5.2}},
                                   {{13.6, 3.4}, {11.8, 5.2}}})
        rays.addPath(stroked(polyline({from, to}), 1.6));
    return pointer.united(rays);
}

QPainterPath twoDisplays() {
    const QPainterPath front = rounded({2, 8, 14, 9.5}, 1.5);
    const QPainterPath back = stroked(rounded({8, 3, 14, 9.5}, 1.5), 1.6).subtracted(front.united(stroked(front, 3.5)));
    return united({stroked(front, 1.6), back, rounded({5, 19.5, 8, 1.8}, 0.9), rounded({8.2, 17, 1.6, 3}, 0.5)});
}

// A hand with its index finger raised, leaning to the left.
QPainterPath pointingHand() {
    const QPainterPath hand =
        united({rounded({6.5, 11, 12, 11}, 4), rounded({7, 2, 3.2, 13}, 1.6), rounded({10.4, 8.5, 2.8, 6}, 1.4),
                rounded({13.4, 9, 2.8, 6}, 1.4), rounded({16.2, 10, 2.6, 6}, 1.3), rounded({3, 12.5, 5.5, 2.8}, 1.4)});
    QTransform lean;
    lean.translate(12, 12);
    lean.rotate(-12);
    lean.translate(-12, -12);
    return lean.map(hand);
}

QPainterPath lightbulb() {
    QPainterPath bulb;
    bulb.moveTo(9, 16);
    bulb.cubicTo(9, 13.5, 5.5, 12, 5.5, 8.5);
    bulb.cubicTo(5.5, 4.8, 8.5, 2.5, 12, 2.5);
    bulb.cubicTo(15.5, 2.5, 18.5, 4.8, 18.5, 8.5);
    bulb.cubicTo(18.5, 12, 15, 13.5, 15, 16);
    bulb.closeSubpath();
    return united({stroked(bulb, 1.8), stroked(polyline({{9.5, 19}, {14.5, 19}}), 1.8),
                   stroked(polyline({{10.5, 21.8}, {13.5, 21.8}}), 1.8)});
}

QPainterPath pencil() {
    const QPainterPath shape = rounded({3, 9.8, 14, 4.4}, 1).united(polygon({{17, 9.8}, {21.5, 12}, {17, 14.2}}));
    QTransform turn;
    turn.translate(12, 12);
    turn.rotate(135);
    turn.translate(-12, -12);
    return turn.map(shape.subtracted(stroked(polyline({{6.5, 9}, {6.5, 15}}), 1.2)));
}

QPainterPath dashedFrameWithRecord() {
    QPainterPathStroker dashes;
    dashes.setWidth(1.8);
    dashes.setCapStyle(Qt::FlatCap);
    // In widths of the line: dashes of 3.6 with gaps of 2.9.
    dashes.setDashPattern(QList<qreal>{2, 1.6});
    const QPainterPath frame = dashes.createStroke(rounded({2, 4, 18, 13}, 2));
    return frame.subtracted(circle({18, 17.5}, 5.5)).united(circle({18, 17.5}, 3.8));
}

QPainterPath arrowRight() {
    return united(
        {stroked(polyline({{4, 12}, {19.5, 12}}), 2.2), stroked(polyline({{13, 5.5}, {19.5, 12}, {13, 18.5}}), 2.2)});
}

QPainterPath ring() {
    return stroked(circle({12, 12}, 8.5), 1.8);
}

QPainterPath hammer() {
    return united({polygon({{4, 5}, {14, 5}, {17, 8}, {17, 10}, {4, 10}}), rounded({9.5, 9, 3.5, 12.5}, 1.5)});
}

QPainterPath shield() {
    QPainterPath path;
    path.moveTo(12, 2.5);
    path.lineTo(20, 5.5);
    path.lineTo(20, 11);
    path.cubicTo(20, 16, 16.5, 19.5, 12, 21.5);
    path.cubicTo(7.5, 19.5, 4, 16, 4, 11);
    path.lineTo(4, 5.5);
    path.closeSubpath();
    return stroked(path, 1.7);
}

QPainterPath shieldWithLock() {
    QTransform small;
    small.translate(7.2, 6.8);
    small.scale(0.4, 0.4);
    return shield().united(small.map(lock()));
}

QPainterPath shieldWithCheck() {
    QTransform small;
    small.translate(4.8, 4.8);
    small.scale(0.6, 0.6);
    return shield().united(small.map(check(3)));
}

QPainterPath twoPeopleWithWaves() {
    QTransform left;
    left.translate(1, 6);
    left.scale(0.5, 0.5);
    QTransform right;
    right.translate(9, 6);
    right.scale(0.5, 0.5);
    QPainterPath waves;
    waves.moveTo(19.5, 5);
    waves.cubicTo(21, 6.5, 21, 9.5, 19.5, 11);
    waves.moveTo(4.5, 5);
    waves.cubicTo(3, 6.5, 3, 9.5, 4.5, 11);
    return united({left.map(person()), right.map(person()), stroked(waves, 1.5)});
}

QPainterPath wirelessWaves() {
    QPainterPath path;
    for (const double r : {6.0, 10.5, 15.0}) {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(12 - r, 19.5 - r, 2 * r, 2 * r), 45);
        arc.arcTo(QRectF(12 - r, 19.5 - r, 2 * r, 2 * r), 45, 90);
        path = path.united(stroked(arc, 2));
    }
    return path.united(circle({12, 19}, 1.8));
}

QPainterPath envelopeOutline() {
    return united(
        {stroked(rounded({3, 5.5, 18, 13}, 2), 1.7), stroked(polyline({{3.5, 6.5}, {12, 13}, {20.5, 6.5}}), 1.7)});
}

QPainterPath briefcase() {
    return united({stroked(rounded({3, 7.5, 18, 12.5}, 2.5), 1.7), stroked(rounded({8.5, 3.5, 7, 4.5}, 1.5), 1.7),
                   stroked(polyline({{3.5, 12.5}, {20.5, 12.5}}), 1.5)});
}

using Drawing = std::function<QPainterPath()>;

const QHash<QString, Drawing>& drawings() {
    static const QHash<QString, Drawing> table = {
        {"magnifyingglass", magnifier},
        {"xmark.circle.fill",
         [] {
             return filledCircleWith(cross({12, 12}, 4));
         }},
        {"xmark",
         [] {
             return cross({12, 12}, 6.5);
         }},
        {"list.bullet", listBullets},
        {"square.grid.2x2", grid},
        {"checkmark", [] { return check(); }},
        {"checkmark.circle.fill", [] { return filledCircleWith(check(2.2)); }},
        {"plus",
         [] {
             return stroked(polyline({{12, 4}, {12, 20}}), 2.4).united(stroked(polyline({{4, 12}, {20, 12}}), 2.4));
         }},
        {"minus",
         [] {
             return stroked(polyline({{4, 12}, {20, 12}}), 2.4);
         }},
        {"trash", trash},
        {"line.3.horizontal", lines},
        {"circle.dotted", dottedCircle},
        {"calendar", calendar},
        {"bolt.fill", bolt},
        {"bell.fill", bell},
        {"house.fill", house},
        {"archivebox.fill", [] { return archiveBox(true); }},
        {"archivebox", [] { return archiveBox(false); }},
        {"sparkles",
         [] {
             return sparkle({10, 13}, 8).united(sparkle({18.5, 5.5}, 3.5));
         }},
        {"waveform", waveform},
        {"waveform.and.mic", waveformAndMicrophone},
        {"tray.full.fill", [] { return tray(false); }},
        {"tray.and.arrow.down.fill", [] { return tray(true); }},
        {"doc.on.clipboard.fill", [] { return clipboard(true); }},
        {"doc.on.clipboard", [] { return clipboard(false); }},
        {"doc.on.doc", twoDocuments},
        {"doc.zipper", zipper},
        {"mic.fill", [] { return microphone(true); }},
        {"mic", [] { return microphone(false); }},
        {"pin.fill", [] { return pin(true); }},
        {"pin", [] { return pin(false); }},
        {"gearshape.fill", gear},
        {"music.note", musicNote},
        {"play.fill", [] { return playPause(true); }},
        {"pause.fill", [] { return playPause(false); }},
        {"backward.fill", [] { return skip(false); }},
        {"forward.fill", [] { return skip(true); }},
        {"timer", [] { return clockFace(false); }},
        {"scope", [] { return clockFace(true); }},
        {"battery.100.bolt", [] { return battery(1, true); }},
        {"battery.75", [] { return battery(0.75, false); }},
        {"battery.25", [] { return battery(0.25, false); }},
        {"record.circle.fill", recordCircle},
        {"airplayaudio", shareToNearby},
        {"text.viewfinder", viewfinder},
        {"chevron.down", [] { return chevron(true); }},
        {"chevron.right", [] { return chevron(false); }},
        {"arrow.up.forward", arrowUpForward},
        {"person.fill", person},
        {"hand.raised.fill", raisedHand},
        {"bell.badge.fill", bellWithBadge},
        {"rectangle.bottomthird.inset.filled", bottomThird},
        {"square.grid.2x2.fill", filledGrid},
        {"brain.head.profile", headProfile},
        {"safari", compass},
        {"macwindow", [] { return windowFrame(true); }},
        {"record.circle", recordCircle},
        {"checklist", checklist},
        {"clock.fill", clockFilled},
        {"lock.fill", lock},
        {"speaker.wave.2.fill", speakerWaves},
        {"clock.arrow.circlepath", clockWithArrow},
        {"app.badge.fill", appBadge},
        {"laptopcomputer", laptop},
        {"sun.horizon.fill", sunOnHorizon},
        {"tray.2", twoTrays},
        {"arrow.counterclockwise", [] { return turningArrow(false); }},
        {"display", display},
        {"arrow.up.and.down.and.arrow.left.and.right", fourArrows},
        {"textformat.size", textSize},
        {"circle.lefthalf.filled", halfFilledCircle},
        {"tray.and.arrow.down", trayWithArrowOutline},
        {"vude.rectangle", screenWithBar},
        {"cloud.sun.fill", cloudAndSun},
        {"building.2.fill", buildings},
        {"location", locationArrow},
        {"folder", [] { return folder(false); }},
        {"folder.badge.plus", [] { return folder(true); }},
        {"bell", [] { return stroked(bell(), 1.6); }},
        {"gearshape", [] { return stroked(gear(), 1.6); }},
        {"arrow.uturn.backward", undoArrow},
        {"note.text", noteText},
        {"link", link},
        {"cloud.sun", cloudSun},
        {"battery.100", [] { return battery(1, false); }},
        {"text.alignleft", alignedLeft},
        {"tray.fill",
         [] {
             return rounded({3, 13, 18, 7}, 1.5)
                 .united(polygon({{3, 13}, {6, 5}, {18, 5}, {21, 13}}))
                 .subtracted(rounded({8, 12, 8, 3}, 1.5));
         }},
        {"folder.fill", folderOutline},
        {"doc", pageWithCorner},
        {"doc.badge.plus", [] { return withPlusBadge(pageWithCorner()); }},
        {"app.badge", applicationBadge},
        {"link.badge.plus", [] { return withPlusBadge(link()); }},
        {"target", target},
        {"party.popper.fill", partyPopper},
        {"cup.and.saucer.fill", cupAndSaucer},
        {"stop.fill",
         [] {
             return rounded({5, 5, 14, 14}, 2.5);
         }},
        {"arrow.clockwise", [] { return turningArrow(true); }},
        {"sun.max.fill",
         [] {
             return sunRays({12, 12}, 4.5, 7, 9.5, 2);
         }},
        {"moon.stars.fill",
         [] {
             return crescent({10.5, 13.5}, 7.5).united(sparkle({18.5, 5}, 3));
         }},
        {"cloud.moon.fill",
         [] {
             return cloudOver(crescent({8, 8}, 5));
         }},
        {"cloud.fill", [] { return cloud(-1.5); }},
        {"cloud.fog.fill", [] { return cloudWith(fogLines()); }},
        {"cloud.drizzle.fill", [] { return cloudWith(drops(2, 1.8)); }},
        {"cloud.rain.fill", [] { return cloudWith(drops(4.5, 1.8)); }},
        {"cloud.snow.fill", [] { return cloudWith(snowflakes()); }},
        {"cloud.bolt.rain.fill", [] { return cloudWith(boltAndRain()); }},
        {"location.fill",
         [] {
             return polygon({{21, 3}, {3, 10.5}, {11, 13}, {13.5, 21}});
         }},
        {"bell.slash", [] { return crossedOut(stroked(bell(), 1.6)); }},
        {"message.fill", speechBubble},
        {"mic.slash.fill", [] { return crossedOut(microphone(true)); }},
        {"arrow.up", arrowUp},
        {"doc.text.magnifyingglass",
         [] {
             QTransform small;
             small.translate(9, 9);
             small.scale(0.6, 0.6);
             return pageWithCorner().subtracted(circle({16, 16}, 7)).united(small.map(magnifier()));
         }},
        {"chevron.left",
         [] {
             QTransform mirror;
             mirror.translate(24, 0);
             mirror.scale(-1, 1);
             return mirror.map(chevron(false));
         }},
        {"ellipsis",
         [] {
             QPainterPath dots;
             for (const double x : {5.0, 12.0, 19.0}) dots.addEllipse(QPointF(x, 12), 2, 2);
             return dots;
         }},
        {"exclamationmark.circle",
         [] {
             return stroked(circle({12, 12}, 9.1), 1.8).united(exclamationMark());
         }},
        {"exclamationmark.circle.fill", [] { return filledCircleWith(exclamationMark()); }},
        {"exclamationmark.triangle.fill", warningTriangle},
        {"questionmark.circle", questionCircle},
        {"globe", globe},
        {"power", power},
        {"keyboard.fill", keyboard},
        {"envelope.fill", envelope},
        {"icloud.fill", [] { return cloud(-1.5); }},
        {"checkmark.seal", seal},
        {"cursorarrow.click.2", pointerClicking},
        {"display.2", twoDisplays},
        {"hand.point.up.left.fill", pointingHand},
        {"lightbulb", lightbulb},
        {"pencil", pencil},
        {"pin.slash", [] { return crossedOut(pin(false)); }},
        {"plus.bubble",
         [] {
             return speechBubble().subtracted(united(
                 {stroked(polyline({{12, 7}, {12, 14}}), 2), stroked(polyline({{8.5, 10.5}, {15.5, 10.5}}), 2)}));
         }},
        {"rectangle.dashed.badge.record", dashedFrameWithRecord},
        {"tray.2.fill", twoTrays},
        {"tray", twoTrays},
        {"desktopcomputer", display},
        {"slider.horizontal.3",
         [] {
             QPainterPath sliders;
             sliders.setFillRule(Qt::OddEvenFill);
             for (const auto& [y, knob] : {std::pair{6.0, 15.0}, {12.0, 8.0}, {18.0, 13.0}}) {
                 sliders.addRoundedRect(QRectF(3, y - 0.9, 18, 1.8), 0.9, 0.9);
                 sliders.addEllipse(QPointF(knob, y), 2.6, 2.6);
             }
             return sliders;
         }},
        {"arrow.right", arrowRight},
        {"circle", ring},
        {"square",
         [] {
             return stroked(rounded({3.5, 3.5, 17, 17}, 4), 1.8);
         }},
        {"checkmark.square",
         [] {
             return stroked(rounded({3.5, 3.5, 17, 17}, 4), 1.8).united(check(2.2));
         }},
        {"checkmark.circle", [] { return ring().united(check(2)); }},
        {"xmark.circle",
         [] {
             return ring().united(cross({12, 12}, 3.8));
         }},
        {"hammer.fill", hammer},
        {"lock.shield", shieldWithLock},
        {"checkmark.shield", shieldWithCheck},
        {"lock", [] { return stroked(lock(), 1.6); }},
        {"person", [] { return stroked(person(), 1.6); }},
        {"person.2.wave.2", twoPeopleWithWaves},
        {"bubble.left", [] { return stroked(speechBubble(), 1.7); }},
        {"message", [] { return stroked(speechBubble(), 1.7); }},
        {"battery.100percent", [] { return battery(1, false); }},
        {"wifi", wirelessWaves},
        {"sun.max",
         [] {
             return sunRays({12, 12}, 0, 7.5, 10, 1.8).united(stroked(circle({12, 12}, 4.5), 1.8));
         }},
        {"envelope", envelopeOutline},
        {"briefcase", briefcase},
        {"clock", [] { return clockFace(false); }},
    };
    return table;
}

}  // namespace

std::optional<QPainterPath> symbolDrawing(const QString& name) {
    // Each drawing is made once: its cuts and unions cost more than the rows
    // of a frame that paint it can spare.
    static QMutex mutex;
    static QHash<QString, QPainterPath> made;
    const QMutexLocker lock(&mutex);
    if (const auto kept = made.constFind(name); kept != made.constEnd()) return *kept;
    const auto found = drawings().constFind(name);
    if (found == drawings().constEnd()) return std::nullopt;
    // Each drawing keeps its own fill rule: a line's outline winds, and the
    // holes a cut leaves are odd-even.
    return *made.insert(name, (*found)());
}

}  // namespace tavlo::ui

#include "pocket/views/LibrarySymbols.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/SymbolTable.h"

namespace tavlo::pocket::views {
namespace {

// Symbols the shared table draws under another name.
const QHash<QString, QString>& aliases() {
    static const QHash<QString, QString> table = {
        {QStringLiteral("tray.2.fill"), QStringLiteral("tray.2")},
        {QStringLiteral("tray"), QStringLiteral("tray.2")},
        {QStringLiteral("folder.fill"), QStringLiteral("folder")},
        {QStringLiteral("desktopcomputer"), QStringLiteral("display")},
    };
    return table;
}

// Our drawings on a 24 × 24 grid, filled with odd-even holes.
std::optional<QPainterPath> ownDrawing(const QString& name) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    if (name == QLatin1String("ellipsis")) {
        for (const double x : {5.0, 12.0, 19.0}) path.addEllipse(QPointF(x, 12), 2, 2);
    } else if (name == QLatin1String("doc")) {
        path.addRoundedRect(QRectF(5, 2, 14, 20), 2.5, 2.5);
        path.addRoundedRect(QRectF(6.8, 3.8, 10.4, 16.4), 1.2, 1.2);
    } else if (name == QLatin1String("text.alignleft")) {
        for (const auto& [y, width] : {std::pair{5.0, 18.0}, {10.0, 12.0}, {15.0, 18.0}, {20.0, 10.0}})
            path.addRoundedRect(QRectF(3, y - 1, width, 2), 1, 1);
    } else if (name == QLatin1String("exclamationmark.circle")) {
        path.addEllipse(QPointF(12, 12), 10, 10);
        path.addEllipse(QPointF(12, 12), 8.2, 8.2);
        path.addRoundedRect(QRectF(11, 6, 2, 8), 1, 1);
        path.addEllipse(QPointF(12, 17), 1.3, 1.3);
    } else if (name == QLatin1String("slider.horizontal.3")) {
        for (const auto& [y, knob] : {std::pair{6.0, 15.0}, {12.0, 8.0}, {18.0, 13.0}}) {
            path.addRoundedRect(QRectF(3, y - 0.9, 18, 1.8), 0.9, 0.9);
            path.addEllipse(QPointF(knob, y), 2.6, 2.6);
        }
    } else if (name == QLatin1String("chevron.left")) {
        path.moveTo(15.5, 4);
        path.lineTo(17, 5.5);
        path.lineTo(10.5, 12);
        path.lineTo(17, 18.5);
        path.lineTo(15.5, 20);
        path.lineTo(7.5, 12);
        path.closeSubpath();
    } else {
        return std::nullopt;
    }
    return path;
}

}  // namespace

void drawLibrarySymbol(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color) {
    const QString shared = aliases().value(name, name);
    if (ui::isKnownSymbol(shared)) {
        ui::drawSymbol(painter, shared, rect, color);
        return;
    }
    const auto drawing = ownDrawing(name);
    if (!drawing) return;
    const double side = std::min(rect.width(), rect.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / 24, side / 24);
    painter.fillPath(*drawing, color);
    painter.restore();
}

QIcon librarySymbolIcon(const QString& name, const QColor& color) {
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawLibrarySymbol(painter, name, QRectF(0, 0, 16, 16), color);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace tavlo::pocket::views

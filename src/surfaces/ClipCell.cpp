#include "surfaces/ClipCell.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "core/Text.h"
#include "ui/Colors.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {
constexpr double textPoints = 11.5, symbolPoints = 10.5, horizontal = 10, vertical = 7, gap = 8;
}

ClipCell::ClipCell(SurfaceAppearance& appearance, const island::MokuClip& clip, bool copied, QWidget* parent)
    : HoverButton(appearance, parent), clip_(clip), copied_(copied) {
    setFont(ui::font(textPoints));
    setToolTip(core::graphemePrefix(clip.text, helpLength));
    setAccessibleName(line());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString ClipCell::line() const {
    QString text = clip_.text;
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QSize ClipCell::sizeHint() const {
    return QSize(160, qCeil(QFontMetricsF(font()).height() + 2 * vertical));
}

void ClipCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(box, ui::colors::ink(dark(), 0.045));
    const double side = ui::symbolSide(symbolPoints);
    const QRectF mark(width() - horizontal - side, (height() - side) / 2, side, side);
    ui::drawSymbol(painter, copied_ ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"), mark,
                   copied_ ? ui::colors::accent() : ui::colors::secondary(dark()));
    // The spacer between the text and the symbol is at least 4 points; the gap is 8.
    const QRectF text(horizontal, 0, mark.left() - gap - horizontal, height());
    painter.setPen(ui::colors::ink(dark()));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font()).elidedText(line(), Qt::ElideRight, text.width()));
}

}  // namespace tavlo::surfaces

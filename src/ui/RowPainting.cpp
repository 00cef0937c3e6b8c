#include "ui/RowPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QtMath>

#include "ui/SemanticColors.h"

namespace tavlo::ui {

void paintRowSelection(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area) {
    if (!(option.state & QStyle::State_Selected)) return;
    QColor wash = semanticColor(SemanticColor::accent, option.palette);
    wash.setAlphaF(0.12);
    painter.fillRect(area, wash);
}

int wrappedTextHeight(const QString& text, const QFont& font, int width) {
    const QRectF area(0, 0, std::max(1, width), 1e6);
    return qCeil(QFontMetricsF(font).boundingRect(area, Qt::TextWordWrap, text).height());
}

int lineHeight(const QFont& font) {
    return qCeil(QFontMetricsF(font).height());
}

}  // namespace tavlo::ui

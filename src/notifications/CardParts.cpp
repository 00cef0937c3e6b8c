#include "notifications/CardParts.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>

#include "capabilities/SystemCapabilityCard.h"
#include "ui/Labels.h"

namespace tavlo::notifications {

QFrame* cardDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void paintCardDivider(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area) {
    QStyleOptionFrame frame;
    frame.rect = area;
    frame.palette = option.palette;
    frame.state = QStyle::State_Sunken;
    frame.frameShape = QFrame::HLine;
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, option.widget);
}

QLabel* cardCaption(const QString& text, QWidget* parent) {
    QLabel* label = ui::secondaryLabel(text, parent);
    // Captions carry other applications' names and texts: never read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

void clearRows(QLayout& rows) {
    while (QLayoutItem* item = rows.takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}  // namespace tavlo::notifications

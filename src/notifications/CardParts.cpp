#include "notifications/CardParts.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>

#include "capabilities/SystemCapabilityCard.h"
#include "ui/Labels.h"

namespace tavlo::notifications {

QFrame* cardDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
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

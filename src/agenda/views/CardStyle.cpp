#include "agenda/views/CardStyle.h"

#include <QFrame>
#include <QLabel>

namespace tavlo::agenda::views {

void styleCard(QFrame& card, const QString& objectName) {
    card.setObjectName(objectName);
    card.setStyleSheet(QStringLiteral("QFrame#%1 { background: rgba(127, 127, 127, 20); border: 1px solid "
                                      "rgba(127, 127, 127, 40); border-radius: 12px; }")
                           .arg(objectName));
}

void styleCaption(QLabel& label) {
    QFont font = label.font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label.setFont(font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label.setPalette(palette);
    label.setWordWrap(true);
}

void styleError(QLabel& label) {
    styleCaption(label);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(200, 30, 30));
    label.setPalette(palette);
}

}  // namespace tavlo::agenda::views

#include "agenda/views/CardStyle.h"

#include <QFrame>

#include "ui/Colors.h"

namespace tavlo::agenda::views {

void styleCard(QFrame& card, const QString& objectName) {
    card.setObjectName(objectName);
    card.setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                           .arg(objectName, ui::colors::neutral(20 / 255.0).name(QColor::HexArgb),
                                ui::colors::neutral(40 / 255.0).name(QColor::HexArgb)));
}

}  // namespace tavlo::agenda::views

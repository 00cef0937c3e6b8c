#include "agenda/views/CardStyle.h"

#include <QFrame>

namespace tavlo::agenda::views {

void styleCard(QFrame& card, const QString& objectName) {
    card.setObjectName(objectName);
    card.setStyleSheet(QStringLiteral("QFrame#%1 { background: rgba(127, 127, 127, 20); border: 1px solid "
                                      "rgba(127, 127, 127, 40); border-radius: 12px; }")
                           .arg(objectName));
}

}  // namespace tavlo::agenda::views

#include "capabilities/CapabilityNotice.h"

namespace tavlo::capabilities {

QString CapabilityNotice::id() const {
    QString text = QStringLiteral("capability:") + rawValue(kind);
    if (sourceID) text += QLatin1Char(':') + *sourceID;
    return text;
}

}  // namespace tavlo::capabilities

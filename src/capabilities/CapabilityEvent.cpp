#include "capabilities/CapabilityEvent.h"

#include "core/Uuid.h"

namespace tavlo::capabilities {

namespace {
constexpr qint64 activeMilliseconds = 120'000;
}

CapabilityEvent::CapabilityEvent(QString title, QString detail, QDateTime date,
                                 std::optional<CapabilityReaction> reaction)
    : title_(std::move(title)),
      detail_(std::move(detail)),
      id_(core::newUuidText()),
      date_(std::move(date)),
      reaction_(reaction) {}

bool CapabilityEvent::active(const QDateTime& now) const {
    return date_ <= now && now < end();
}

QDateTime CapabilityEvent::end() const {
    return date_.addMSecs(activeMilliseconds);
}

}  // namespace tavlo::capabilities

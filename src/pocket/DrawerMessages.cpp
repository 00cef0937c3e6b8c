#include "pocket/DrawerMessages.h"

namespace tavlo::pocket {

std::optional<QString> DrawerMessages::line() const {
    QStringList lines = notices_.texts();
    if (error_) lines.prepend(*error_);
    if (lines.isEmpty()) return std::nullopt;
    return lines.join(u'\n');
}

}  // namespace tavlo::pocket

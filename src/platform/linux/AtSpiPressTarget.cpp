#include <algorithm>

#include "platform/linux/AtSpiAccessibility.h"

namespace tavlo::platform {
namespace {

// Deeper than any toolkit nests its controls.
constexpr int kMaxPressDepth = 40;

}  // namespace

PressTarget AtSpiAccessibility::pressTarget(const AccessibleElement& window, const AccessibleElement& element,
                                            QPoint point) {
    const auto top = readInWindow(window, {window}).value(0);
    if (!top) return {PressTarget::Kind::NoAnswer};
    AccessibleElement current = window;
    AccessibleInfo info = *top;
    for (int depth = 0; depth < kMaxPressDepth && !(current == element); ++depth) {
        const QList<std::optional<AccessibleInfo>> children = readInWindow(window, info.children);
        if (!children.isEmpty() &&
            std::none_of(children.cbegin(), children.cend(), [](const auto& child) { return child.has_value(); })) {
            return {PressTarget::Kind::NoAnswer};
        }
        std::optional<qsizetype> onTop;
        for (qsizetype i = children.size() - 1; i >= 0 && !onTop; --i) {
            const auto& child = children.at(i);
            if (child && child->frame && child->frame->contains(point)) onTop = i;
        }
        if (!onTop) break;
        current = info.children.at(*onTop);
        info = *children.at(*onTop);
    }
    if (current == element) return {PressTarget::Kind::Element};
    const QString name = info.name.trimmed();
    return {PressTarget::Kind::Other, name.isEmpty() ? info.value.value_or(QString()).trimmed() : name};
}

}  // namespace tavlo::platform

#include <algorithm>

#include "platform/linux/AtSpiAccessibility.h"

namespace tavlo::platform {
namespace {

// Deeper than any toolkit nests its controls.
constexpr int kMaxPressDepth = 40;

// The last of `infos`, the one drawn on top, whose place holds `point`.
std::optional<qsizetype> onTopAt(const QList<std::optional<AccessibleInfo>>& infos, QPoint point) {
    for (qsizetype i = infos.size() - 1; i >= 0; --i) {
        const auto& info = infos.at(i);
        if (info && info->frame && info->frame->contains(point)) return i;
    }
    return std::nullopt;
}

}  // namespace

PressTarget AtSpiAccessibility::pressTarget(const AccessibleElement& window, const AccessibleElement& element,
                                            QPoint point) {
    const auto top = readInWindow(window, {window}).value(0);
    if (!top) return {PressTarget::Kind::NoAnswer};
    AccessibleElement current = window;
    AccessibleInfo info = *top;
    for (int depth = 0; depth < kMaxPressDepth && !(current == element); ++depth) {
        QList<AccessibleElement> candidates = info.children;
        QList<std::optional<AccessibleInfo>> infos = readInWindow(window, candidates);
        if (!infos.isEmpty() &&
            std::none_of(infos.cbegin(), infos.cend(), [](const auto& child) { return child.has_value(); })) {
            return {PressTarget::Kind::NoAnswer};
        }
        std::optional<qsizetype> onTop = onTopAt(infos, point);
        if (!onTop) {
            // GTK 3 gives a notebook's page the place of its tab alone, while the page's controls lie below the tabs:
            // a child whose place misses the point is looked through to its own children.
            QList<AccessibleElement> grandchildren;
            for (const auto& child : infos) {
                if (child) grandchildren.append(child->children);
            }
            candidates = grandchildren;
            infos = readInWindow(window, candidates);
            onTop = onTopAt(infos, point);
        }
        if (!onTop) break;
        current = candidates.at(*onTop);
        info = *infos.at(*onTop);
    }
    if (current == element) return {PressTarget::Kind::Element};
    const QString name = info.name.trimmed();
    return {PressTarget::Kind::Other, name.isEmpty() ? info.value.value_or(QString()).trimmed() : name};
}

}  // namespace tavlo::platform

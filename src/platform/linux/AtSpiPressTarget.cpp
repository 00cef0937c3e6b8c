#include <algorithm>

#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11PopupWindows.h"

namespace tavlo::platform {
namespace {

// Deeper than any toolkit nests its controls.
constexpr int kMaxPressDepth = 40;

bool holds(const std::optional<AccessibleInfo>& info, QPoint point) {
    return info && info->frame && info->frame->contains(point);
}

// The last of `infos`, the one drawn on top, whose place holds `point`.
std::optional<qsizetype> onTopAt(const QList<std::optional<AccessibleInfo>>& infos, QPoint point) {
    for (qsizetype i = infos.size() - 1; i >= 0; --i) {
        if (holds(infos.at(i), point)) return i;
    }
    return std::nullopt;
}

}  // namespace

PressTarget AtSpiAccessibility::pressTarget(const AccessibleElement& window, const AccessibleElement& element,
                                            QPoint point) {
    // An open menu's items lie in the menu's own window, over whatever of the window is below it.
    const AccessibleElement start = popupHolding(window, element).value_or(window);
    const auto top = readInWindow(window, {start}).value(0);
    if (!top) return {PressTarget::Kind::NoAnswer};
    AccessibleElement current = start;
    AccessibleInfo info = *top;
    for (int depth = 0; depth < kMaxPressDepth && !(current == element); ++depth) {
        QList<AccessibleElement> candidates = info.children;
        QList<std::optional<AccessibleInfo>> infos = readInWindow(window, candidates);
        if (!infos.isEmpty() &&
            std::none_of(infos.cbegin(), infos.cend(), [](const auto& child) { return child.has_value(); })) {
            return {PressTarget::Kind::NoAnswer};
        }
        std::optional<qsizetype> onTop = drawnOnTopAt(window, candidates, infos, point);
        if (!onTop) {
            // GTK 3 gives a notebook's page the place of its tab alone, while the page's controls lie below the tabs:
            // a child whose place misses the point is looked through to its own children.
            QList<AccessibleElement> grandchildren;
            for (const auto& child : infos) {
                if (child) grandchildren.append(child->children);
            }
            candidates = grandchildren;
            infos = readInWindow(window, candidates);
            onTop = drawnOnTopAt(window, candidates, infos, point);
        }
        if (!onTop) break;
        current = candidates.at(*onTop);
        info = *infos.at(*onTop);
    }
    if (current == element) return {PressTarget::Kind::Element};
    const QString name = info.name.trimmed();
    return {PressTarget::Kind::Other, name.isEmpty() ? info.value.value_or(QString()).trimmed() : name};
}

// A part not drawn (GTK 4's page not shown, which keeps the place of the one shown) never lies over anything; where
// none of the parts there is drawn, as a field's inner text answers, the last holding the point is.
std::optional<qsizetype> AtSpiAccessibility::drawnOnTopAt(const AccessibleElement& window,
                                                          const QList<AccessibleElement>& candidates,
                                                          const QList<std::optional<AccessibleInfo>>& infos,
                                                          QPoint point) {
    QList<qsizetype> holding;
    for (qsizetype i = 0; i < infos.size(); ++i) {
        if (holds(infos.at(i), point)) holding.append(i);
    }
    if (holding.size() < 2) return onTopAt(infos, point);
    QList<AccessibleElement> asked;
    for (const qsizetype i : std::as_const(holding)) asked.append(candidates.at(i));
    const QList<bool> drawn = drawnAt(window, asked, point);
    for (qsizetype i = holding.size() - 1; i >= 0; --i) {
        if (drawn.at(i)) return holding.at(i);
    }
    return onTopAt(infos, point);
}

std::optional<quint32> AtSpiAccessibility::popupWindow(const AccessibleElement& window,
                                                       const AccessibleElement& element) {
    const auto popup = popupHolding(window, element);
    if (!popup) return std::nullopt;
    const auto info = readInWindow(window, {*popup}).value(0);
    if (!info || !info->frame || info->frame->isEmpty()) return std::nullopt;
    return X11PopupWindows::shared().at(*info->frame);
}

}  // namespace tavlo::platform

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
    // An open menu's items lie in the menu's own window, over whatever of the window is below it, and so do a
    // popover's parts.
    std::optional<AccessibleElement> start = popupHolding(window, element);
    if (!start) {
        if (const auto popover = popoverOf(window, element)) start = AccessibleElement{window.service, popover->path};
    }
    return pressTargetBelow(window, start.value_or(window), element, point);
}

PressTarget AtSpiAccessibility::pressTargetBelow(const AccessibleElement& window, const AccessibleElement& start,
                                                 const AccessibleElement& element, QPoint point) {
    const auto top = readInWindow(window, {start}).value(0);
    if (!top) return {PressTarget::Kind::NoAnswer};
    AccessibleElement current = start;
    AccessibleInfo info = *top;
    const QSet<QString> ancestors = ancestorsOf(element);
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
        if (switchedAway(window, candidates, infos, *onTop, ancestors, point)) return {PressTarget::Kind::NotShown};
        current = candidates.at(*onTop);
        info = *infos.at(*onTop);
    }
    if (current == element || sameRowAnew(window, element, info)) return {PressTarget::Kind::Element};
    // None of a container's children holds the point, though the element inside it does: its toolkit tells places
    // that disagree (Qt's item views give a spanning row's cells places of their own), and nothing was found over it.
    if (ancestors.contains(current.path) || current == start) return {PressTarget::Kind::Unknown};
    const QString name = info.name.trimmed();
    return {PressTarget::Kind::Other, name.isEmpty() ? info.value.value_or(QString()).trimmed() : name};
}

// Qt's item views hand out a new accessible object for the same row each time they are asked for their children: the
// element reached is the row itself when it is of its role and name, at its very place.
bool AtSpiAccessibility::sameRowAnew(const AccessibleElement& window, const AccessibleElement& element,
                                     const AccessibleInfo& reached) {
    if (!reached.frame) return false;
    const auto info = readInWindow(window, {element}).value(0);
    // A row that opens (a tree's group) has a cell without a name over the named one, at the same place.
    return info && info->role == reached.role && info->frame == reached.frame &&
           (info->name == reached.name || reached.name.trimmed().isEmpty());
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
    if (!popup) {
        const auto popover = popoverOf(window, element);
        return popover ? std::optional(popover->popup) : std::nullopt;
    }
    const QList<std::optional<AccessibleInfo>> infos = readInWindow(window, {*popup, element});
    const auto& info = infos.value(0);
    if (info && info->frame && !info->frame->isEmpty()) {
        if (const auto shown = X11PopupWindows::shared().at(*info->frame)) return shown;
    }
    // GTK 3 gives its menu the place of the title that opens it: the menu's window is the topmost popup that holds
    // the item.
    const auto& item = infos.value(1);
    if (!item || !item->frame || item->frame->isEmpty()) return std::nullopt;
    const QList<X11PopupWindows::Popup> shown = X11PopupWindows::shared().shown();
    const auto holding = std::find_if(shown.crbegin(), shown.crend(), [&](const X11PopupWindows::Popup& each) {
        return each.place.contains(item->frame->center());
    });
    return holding != shown.crend() ? std::optional(holding->window) : std::nullopt;
}

// GTK 4 keeps a page switched away at the very place of the one shown: a container of the element in that place,
// not drawn at the point where the part chosen is, holds the element on a page not shown.
bool AtSpiAccessibility::switchedAway(const AccessibleElement& window, const QList<AccessibleElement>& candidates,
                                      const QList<std::optional<AccessibleInfo>>& infos, qsizetype chosen,
                                      const QSet<QString>& ancestors, QPoint point) {
    if (ancestors.contains(candidates.at(chosen).path)) return false;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        if (i == chosen || !ancestors.contains(candidates.at(i).path) || !infos.at(i) ||
            infos.at(i)->frame != infos.at(chosen)->frame) {
            continue;
        }
        return !drawnAt(window, {candidates.at(i)}, point).value(0, true);
    }
    return false;
}

std::optional<AtSpiAccessibility::Popover> AtSpiAccessibility::popoverOf(const AccessibleElement& window,
                                                                         const AccessibleElement& element) {
    const auto connection = bus();
    if (!connection) return std::nullopt;
    const QHash<qsizetype, Popover> holding =
        popoversHolding(*connection, window, popupsOf(*connection, window), {element});
    if (!holding.contains(0)) return std::nullopt;
    return holding.value(0);
}

}  // namespace tavlo::platform

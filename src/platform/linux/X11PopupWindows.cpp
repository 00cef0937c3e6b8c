#include "platform/linux/X11PopupWindows.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/linux/XcbConnection.h"
#include "platform/linux/XcbReplies.h"

namespace tavlo::platform {
namespace {

// A toolkit may report its popup's place a pixel off where X has it, rounding a scale.
constexpr int kPlaceTolerance = 2;

bool samePlace(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= kPlaceTolerance && std::abs(a.top() - b.top()) <= kPlaceTolerance &&
           std::abs(a.right() - b.right()) <= kPlaceTolerance && std::abs(a.bottom() - b.bottom()) <= kPlaceTolerance;
}

}  // namespace

X11PopupWindows::X11PopupWindows() = default;

X11PopupWindows::~X11PopupWindows() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
}

X11PopupWindows& X11PopupWindows::shared() {
    static X11PopupWindows popups;
    return popups;
}

template <typename Take>
void X11PopupWindows::forEachShown(Take take) {
    if (connection_ == nullptr) connection_ = connectToDisplay(failed_, screenNumber_, "popup windows");
    if (connection_ == nullptr) return;
    const xcb_window_t root = rootWindow(connection_, screenNumber_);
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Asked together, answered in one round.
    std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>> asked;
    asked.reserve(count);
    for (int i = 0; i < count; ++i) {
        asked.emplace_back(xcb_get_window_attributes(connection_, children[i]),
                           xcb_get_geometry(connection_, children[i]));
    }
    // Bottom to top, as X lists them.
    for (int i = 0; i < count; ++i) {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, asked[i].first, nullptr));
        const XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection_, asked[i].second, nullptr));
        if (!attributes || !geometry || !attributes->override_redirect ||
            attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
            continue;
        }
        take(children[i], QRect(geometry->x, geometry->y, geometry->width, geometry->height));
    }
}

std::optional<quint32> X11PopupWindows::at(const QRect& place) {
    const std::lock_guard lock(mutex_);
    // The last match is the one on top.
    std::optional<quint32> found;
    forEachShown([&](xcb_window_t window, const QRect& shown) {
        if (samePlace(shown, place)) found = window;
    });
    return found;
}

QList<X11PopupWindows::Popup> X11PopupWindows::shown() {
    const std::lock_guard lock(mutex_);
    QList<Popup> popups;
    forEachShown([&](xcb_window_t popup, const QRect& place) { popups.append({popup, place}); });
    return popups;
}

bool X11PopupWindows::sameProgram(quint32 window, quint32 other) {
    const std::lock_guard lock(mutex_);
    if (connection_ == nullptr) return false;
    const uint32_t range = ~xcb_get_setup(connection_)->resource_id_mask;
    return (window & range) == (other & range);
}

}  // namespace tavlo::platform

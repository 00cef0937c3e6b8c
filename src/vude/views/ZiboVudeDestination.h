#pragma once

#include <QString>

#include "island/MokuIslandTab.h"

namespace tavlo::vude::views {

// What a strip control opens: a drawer's popover, an island surface (the
// meeting and notification popovers; the drawer editor and chat windows), the
// widgets popover (`day`) or the settings window.
struct ZiboVudeDestination {
    enum class Kind { drawer, surface, day, settings };
    Kind kind = Kind::day;
    QString drawerID;
    island::MokuIslandTab tab = island::MokuIslandTab::home;

    static ZiboVudeDestination drawer(const QString& id) { return {Kind::drawer, id, island::MokuIslandTab::home}; }
    static ZiboVudeDestination surface(island::MokuIslandTab tab) { return {Kind::surface, {}, tab}; }
    static ZiboVudeDestination day() { return {Kind::day, {}, island::MokuIslandTab::home}; }
    static ZiboVudeDestination settings() { return {Kind::settings, {}, island::MokuIslandTab::home}; }

    // Equal cases with equal payloads; the payload of another case does not count.
    bool operator==(const ZiboVudeDestination& other) const {
        if (kind != other.kind) return false;
        if (kind == Kind::drawer) return drawerID == other.drawerID;
        if (kind == Kind::surface) return tab == other.tab;
        return true;
    }
};

}  // namespace tavlo::vude::views

#pragma once

#include <QString>
#include <optional>

#include "island/MokuIslandTab.h"

namespace tavlo::drawer {

// The tools a show request can name.
enum class DrawerTool { calendar, reminders, codex, meeting };

namespace tools {
QString rawValue(DrawerTool tool);
// Exact, case-sensitive match of a raw value.
std::optional<DrawerTool> fromRawValue(const QString& raw);
}  // namespace tools

// What the user asks to see: the chat, the drawer library, the notifications,
// a home view, or one of the tools.
class ZiboSurface {
public:
    enum class Kind { tool, home, conversation, pocket, notifications };

    static ZiboSurface ofTool(DrawerTool tool) { return ZiboSurface(Kind::tool, tool); }
    static ZiboSurface home() { return ZiboSurface(Kind::home); }
    static ZiboSurface conversation() { return ZiboSurface(Kind::conversation); }
    static ZiboSurface pocket() { return ZiboSurface(Kind::pocket); }
    static ZiboSurface notifications() { return ZiboSurface(Kind::notifications); }

    Kind kind() const { return kind_; }
    // Present for `Kind::tool` only.
    std::optional<DrawerTool> tool() const { return tool_; }

    // The island tab the vude strip opens for it; the calendar, reminders and
    // coding-agent tools have none.
    std::optional<island::MokuIslandTab> islandTab() const;

    friend bool operator==(const ZiboSurface&, const ZiboSurface&) = default;

private:
    explicit ZiboSurface(Kind kind, std::optional<DrawerTool> tool = std::nullopt) : kind_(kind), tool_(tool) {}

    Kind kind_;
    std::optional<DrawerTool> tool_;
};

}  // namespace tavlo::drawer

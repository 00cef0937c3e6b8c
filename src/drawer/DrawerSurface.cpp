#include "drawer/DrawerSurface.h"

namespace tavlo::drawer {

namespace tools {

QString rawValue(DrawerTool tool) {
    switch (tool) {
        case DrawerTool::calendar:
            return QStringLiteral("calendar");
        case DrawerTool::reminders:
            return QStringLiteral("reminders");
        case DrawerTool::codex:
            return QStringLiteral("codex");
        case DrawerTool::meeting:
            return QStringLiteral("meeting");
    }
    return {};
}

std::optional<DrawerTool> fromRawValue(const QString& raw) {
    for (const DrawerTool tool :
         {DrawerTool::calendar, DrawerTool::reminders, DrawerTool::codex, DrawerTool::meeting}) {
        if (rawValue(tool) == raw) return tool;
    }
    return std::nullopt;
}

}  // namespace tools

namespace {

// The island keeps the tab table; it names the tools as plain surfaces.
island::ZiboSurface islandSurface(ZiboSurface::Kind kind, std::optional<DrawerTool> tool) {
    switch (kind) {
        case ZiboSurface::Kind::home:
            return island::ZiboSurface::home;
        case ZiboSurface::Kind::conversation:
            return island::ZiboSurface::conversation;
        case ZiboSurface::Kind::pocket:
            return island::ZiboSurface::pocket;
        case ZiboSurface::Kind::notifications:
            return island::ZiboSurface::notifications;
        case ZiboSurface::Kind::tool:
            break;
    }
    switch (*tool) {
        case DrawerTool::calendar:
            return island::ZiboSurface::calendar;
        case DrawerTool::reminders:
            return island::ZiboSurface::reminders;
        case DrawerTool::codex:
            return island::ZiboSurface::codex;
        case DrawerTool::meeting:
            break;
    }
    return island::ZiboSurface::meeting;
}

}  // namespace

std::optional<island::MokuIslandTab> ZiboSurface::islandTab() const {
    return island::tabs::fromSurface(islandSurface(kind_, tool_));
}

}  // namespace tavlo::drawer

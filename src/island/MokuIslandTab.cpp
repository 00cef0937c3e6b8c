#include "island/MokuIslandTab.h"

#include "core/Localization.h"

namespace tavlo::island::tabs {

namespace {

struct TabRow {
    MokuIslandTab tab;
    const char* raw;
    const char* title;
    const char* symbol;
    double height;
    bool wantsKeyboard;
};

constexpr TabRow rows[] = {
    {MokuIslandTab::home, "home", "Ana", "house.fill", 214, false},
    {MokuIslandTab::pocket, "pocket", "Çekmece", "archivebox.fill", 320, true},
    {MokuIslandTab::ai, "ai", "Zibo AI", "sparkles", 380, true},
    {MokuIslandTab::meet, "meet", "Meet", "waveform", 300, true},
    {MokuIslandTab::notifications, "notifications", "Bildirimler", "bell.fill", 320, false},
    {MokuIslandTab::shelf, "shelf", "Raf", "tray.full.fill", 214, false},
    {MokuIslandTab::clipboard, "clipboard", "Pano", "doc.on.clipboard.fill", 214, false},
};

const TabRow& row(MokuIslandTab tab) {
    return rows[static_cast<int>(tab)];
}

}  // namespace

QList<MokuIslandTab> allCases() {
    QList<MokuIslandTab> tabs;
    for (const TabRow& each : rows) tabs.append(each.tab);
    return tabs;
}

QList<MokuIslandTab> leading() {
    return {MokuIslandTab::home, MokuIslandTab::pocket, MokuIslandTab::ai, MokuIslandTab::meet};
}

QList<MokuIslandTab> trailing() {
    return {MokuIslandTab::notifications, MokuIslandTab::shelf, MokuIslandTab::clipboard};
}

QString rawValue(MokuIslandTab tab) {
    return QString::fromLatin1(row(tab).raw);
}

std::optional<MokuIslandTab> fromRawValue(const QString& raw) {
    for (const TabRow& each : rows)
        if (raw == QLatin1String(each.raw)) return each.tab;
    return std::nullopt;
}

std::optional<MokuIslandTab> fromSurface(ZiboSurface surface) {
    switch (surface) {
        case ZiboSurface::meeting:
            return MokuIslandTab::meet;
        case ZiboSurface::home:
            return MokuIslandTab::pocket;
        case ZiboSurface::conversation:
            return MokuIslandTab::ai;
        case ZiboSurface::pocket:
            return MokuIslandTab::pocket;
        case ZiboSurface::notifications:
            return MokuIslandTab::notifications;
        case ZiboSurface::calendar:
        case ZiboSurface::reminders:
        case ZiboSurface::codex:
            return std::nullopt;
    }
    return std::nullopt;
}

QString title(MokuIslandTab tab) {
    return core::localized(row(tab).title);
}

QString symbol(MokuIslandTab tab) {
    return QString::fromLatin1(row(tab).symbol);
}

double height(MokuIslandTab tab) {
    return row(tab).height;
}

bool wantsKeyboard(MokuIslandTab tab) {
    return row(tab).wantsKeyboard;
}

}  // namespace tavlo::island::tabs

#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "capabilities/BatterySnapshot.h"
#include "island/MokuHomeCard.h"
#include "island/MokuNowPlaying.h"

// The decisions of the vude's widgets popover, apart from its views.
namespace tavlo::vude::views::widgetRules {

struct Tile {
    island::MokuHomeCard card;
    // Shown as it stands.
    QString title;
    QString symbol;
};

// The widgets switched on, always in the order music, calendar, focus, weather, battery.
QList<Tile> visibleTiles(const core::Preferences& preferences);
// One column for one widget, else two.
int columns(int visible);
// 154 a row and 12 between rows, at most 450 (five widgets scroll).
int gridHeight(int visible);
// "pause.fill" while a track plays, else "play.fill".
QString playPauseSymbol(const std::optional<island::MokuTrack>& track);
// On battery, else charging, else plugged in.
QString batteryStatus(const capabilities::BatterySnapshot& battery);

}  // namespace tavlo::vude::views::widgetRules

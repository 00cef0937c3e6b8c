#include "vude/views/WidgetRules.h"

#include <algorithm>

#include "core/Localization.h"

namespace tavlo::vude::views::widgetRules {

QList<Tile> visibleTiles(const core::Preferences& preferences) {
    using island::MokuHomeCard;
    const Tile all[] = {
        {MokuHomeCard::music, QStringLiteral("Müzik"), QStringLiteral("music.note")},
        {MokuHomeCard::today, QStringLiteral("Takvim"), QStringLiteral("calendar")},
        {MokuHomeCard::focus, QStringLiteral("Odak"), QStringLiteral("scope")},
        {MokuHomeCard::weather, QStringLiteral("Hava durumu"), QStringLiteral("cloud.sun")},
        {MokuHomeCard::status, QStringLiteral("Pil"), QStringLiteral("battery.100")},
    };
    QList<Tile> tiles;
    for (const Tile& tile : all)
        if (island::homeCards::isOn(tile.card, preferences)) tiles.append(tile);
    return tiles;
}

int columns(int visible) {
    return visible == 1 ? 1 : 2;
}

int gridHeight(int visible) {
    const int rows = (visible + 1) / 2;
    if (rows == 0) return 0;
    return std::min(154 * rows + 12 * (rows - 1), 450);
}

QString playPauseSymbol(const std::optional<island::MokuTrack>& track) {
    return track && track->playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QString batteryStatus(const capabilities::BatterySnapshot& battery) {
    if (battery.onBattery) return core::localized("Pille çalışıyor");
    if (battery.charging) return core::localized("Şarj oluyor");
    return core::localized("Prize bağlı");
}

}  // namespace tavlo::vude::views::widgetRules

#include "surfaces/HomeRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Localization.h"
#include "island/LiveActivity.h"

namespace tavlo::surfaces::home {

using island::liveActivity::clock;

Body body(bool focusPanel, const QList<island::MokuHomeCard>& cards) {
    if (focusPanel) return Body::focusCard;
    return cards.isEmpty() ? Body::hint : Body::cards;
}

QList<capabilities::AgendaEntry> upcoming(const QList<capabilities::AgendaEntry>& entries, const QDateTime& now) {
    QList<capabilities::AgendaEntry> kept;
    for (const capabilities::AgendaEntry& entry : entries)
        if (entry.allDay || entry.end.value_or(entry.start) >= now) kept << entry;
    return kept;
}

namespace {

std::optional<StatusRow> timerOrFocusRow(const StatusInputs& inputs) {
    if (inputs.activity) {
        if (const auto* timer = std::get_if<island::activity::Timer>(&*inputs.activity))
            return StatusRow{"timer", core::localized("Süre"), clock(timer->remaining), ui::ColourRole::accent,
                             Action::cancelTimer};
    }
    if (inputs.cards.contains(island::MokuHomeCard::focus)) return std::nullopt;
    return StatusRow{"scope", core::localized("Odak"),
                     inputs.focusActive ? clock(inputs.focusRemaining) : core::localized("Başlat"),
                     ui::ColourRole::accent, Action::showFocusPanel};
}

StatusRow batteryRow(const capabilities::BatterySnapshot& battery) {
    QString symbol = QStringLiteral("battery.100.bolt");
    if (!battery.charging) symbol = battery.percent < 21 ? QStringLiteral("battery.25") : QStringLiteral("battery.75");
    QString title = core::localized("Prize bağlı");
    if (battery.charging)
        title = core::localized("Şarj oluyor");
    else if (battery.onBattery)
        title = core::localized("Pil");
    ui::ColourRole tint = ui::ColourRole::accent;
    if (battery.low())
        tint = ui::ColourRole::orange;
    else if (battery.charging)
        tint = ui::ColourRole::green;
    return {symbol, title, QStringLiteral("%") + QString::number(battery.percent), tint, Action::none};
}

// A time a clock can show: not finite, negative or beyond an int of seconds reads as 0.
double shownSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds >= double(std::numeric_limits<int>::max())) return 0;
    return seconds;
}

}  // namespace

QList<StatusRow> statusRows(const StatusInputs& inputs) {
    QList<StatusRow> rows;
    rows << StatusRow{"bell.fill", core::localized("Bildirimler"),
                      inputs.notificationCount < 1 ? core::localized("Yok") : QString::number(inputs.notificationCount),
                      ui::ColourRole::accent, Action::selectNotifications};
    if (const std::optional<StatusRow> row = timerOrFocusRow(inputs)) rows << *row;
    if (inputs.battery) rows << batteryRow(*inputs.battery);
    rows << StatusRow{inputs.meetingActive ? "record.circle.fill" : "waveform", QStringLiteral("Zibo Meet"),
                      inputs.meetingActive ? clock(inputs.meetingElapsed) : core::localized("Kayıt yok"),
                      inputs.meetingActive ? ui::ColourRole::red : ui::ColourRole::accent, Action::selectMeet};
    return rows;
}

TrackTimes trackTimes(const island::MokuTrack& track) {
    const double position = shownSeconds(track.position);
    const double duration = shownSeconds(track.duration);
    const double fraction = duration > 0 ? std::clamp(position / duration, 0.0, 1.0) : 0.0;
    return {fraction, clock(int(position)), QStringLiteral("-") + clock(int(std::max(duration - position, 0.0)))};
}

}  // namespace tavlo::surfaces::home

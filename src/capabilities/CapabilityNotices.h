#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QTimeZone>
#include <optional>

#include "capabilities/AgendaSource.h"
#include "capabilities/BatterySnapshot.h"
#include "capabilities/CapabilityEvent.h"
#include "capabilities/CapabilityNotice.h"

namespace tavlo::capabilities {

class NetworkCapability;
class WakeCapability;

// What the capabilities report at one instant, as notice rows:
// [low battery] · one row per agenda · battery · network · wake. A switched-off
// capability, or a missing monitor, gives no row. Pure: every comparison uses
// `now`, the day comes from `zone` and dates are written in `locale`.
QList<CapabilityNotice> currentNotices(const QDateTime& now, const QList<AgendaState>& agendas, bool batteryEnabled,
                                       const std::optional<BatterySnapshot>& battery,
                                       const std::optional<CapabilityEvent>& batteryEvent,
                                       const NetworkCapability* network, const WakeCapability* wake,
                                       const QTimeZone& zone, const QLocale& locale);

// The first instant after `now` at which currentNotices() may answer other
// rows for the same readings: an agenda entry coming within ten or five
// minutes, starting or ending, today ending, an event's two minutes running
// out. Nothing when none lies ahead.
std::optional<QDateTime> nextNoticeChange(const QDateTime& now, const QList<AgendaState>& agendas,
                                          const QList<std::optional<CapabilityEvent>>& events, const QTimeZone& zone);

// Seconds since 1970 as the shortest decimal text that reads back to the same
// value, always with a fraction (a whole second ends in ".0"), so a signature
// stays the same text for the same instant.
QString signatureSeconds(const QDateTime& date);

}  // namespace tavlo::capabilities

#pragma once

#include "capabilities/CapabilityKind.h"
#include "core/PreferenceKey.h"

namespace tavlo::capabilities::morning {

// The morning summary's preferences, read by the summary and its settings section.
inline const core::PreferenceKey<bool> enabled{QStringLiteral("morning.enabled"), false};
// Minutes after local midnight.
inline const core::PreferenceKey<qint64> minute{QStringLiteral("morning.minute"), 9 * 60};
inline const core::PreferenceKey<bool> calendar{QStringLiteral("morning.calendar"), true};
inline const core::PreferenceKey<bool> reminders{QStringLiteral("morning.reminders"), true};
inline const core::PreferenceKey<bool> notifications{QStringLiteral("morning.notifications"), false};
// The local day ("yyyy-MM-dd") of the last summary; the summary's own, no setting.
inline const core::PreferenceKey<QString> lastDay{QStringLiteral("morning.lastDay"), {}};

// Whether the summary lists `kind`'s entries for today (calendar or reminders).
inline const core::PreferenceKey<bool>& includes(CapabilityKind kind) {
    return kind == CapabilityKind::reminders ? reminders : calendar;
}

}  // namespace tavlo::capabilities::morning

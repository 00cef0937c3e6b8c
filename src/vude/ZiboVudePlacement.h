#pragma once

#include <QPointF>
#include <QString>
#include <array>
#include <optional>

#include "core/PreferenceKey.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::vude {

// The five places the vude can take on a screen.
enum class ZiboVudePlacement { bottom, top, left, right, free };

namespace placement {

inline constexpr std::array<ZiboVudePlacement, 5> all = {ZiboVudePlacement::bottom, ZiboVudePlacement::top,
                                                         ZiboVudePlacement::left, ZiboVudePlacement::right,
                                                         ZiboVudePlacement::free};

// "bottom", "top", "left", "right", "free".
QString rawValue(ZiboVudePlacement placement);
// Exactly one of the raw values, letter case included; none for anything else.
std::optional<ZiboVudePlacement> fromRawValue(const QString& raw);
// "Alt", "Üst", "Sol", "Sağ", "Serbest", through the localisation table.
QString title(ZiboVudePlacement placement);
// Only the left and right edges stand upright.
bool vertical(ZiboVudePlacement placement);

}  // namespace placement

// The vude's preferences in the user's store, read afresh on every call.
namespace vudePreferences {

// The placement by its raw name.
inline const core::PreferenceKey<QString> placementKey{QStringLiteral("mokuVude.placement"), QStringLiteral("bottom")};
// A free vude's position on the named screen: {"x": …, "y": …}.
core::PreferenceKey<QJsonObject> anchorKey(const QString& screenName);
inline const core::PreferenceKey<bool> freeVerticalKey{QStringLiteral("mokuVude.freeVertical"), false};
// The size factor the settings window shows while none was chosen is 1; the vude itself tells "never chosen"
// apart through storedScale.
inline const core::PreferenceKey<double> scaleKey{QStringLiteral("mokuVude.scale"), 1.0};

// The stored placement; a missing key or any other text is `bottom`.
ZiboVudePlacement placement(const core::Preferences& preferences);
// A free vude's position on the named screen as fractions of the free space: (0.5, 0) unless stored;
// each of "x" and "y" falls back on its own.
QPointF anchor(const core::Preferences& preferences, const QString& screenName);
bool freeVertical(const core::Preferences& preferences);
// The stored size factor, before it is limited (a missing key reads as 0).
double storedScale(const core::Preferences& preferences);
// The vude is a column at the left or right edge, or free and stored as vertical.
bool isVertical(const core::Preferences& preferences);

}  // namespace vudePreferences
}  // namespace tavlo::vude

#pragma once

#include <QPointF>
#include <QString>
#include <array>
#include <optional>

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

inline const QString placementKey = QStringLiteral("mokuVude.placement");
inline const QString anchorKeyPrefix = QStringLiteral("mokuVude.anchor.");
inline const QString freeVerticalKey = QStringLiteral("mokuVude.freeVertical");
inline const QString scaleKey = QStringLiteral("mokuVude.scale");

// The stored placement; a missing key or any other text is `bottom`.
ZiboVudePlacement placement(const core::Preferences& preferences);
// A free vude's position on the named screen as fractions of the free space: (0.5, 0) unless stored;
// each of "x" and "y" falls back on its own.
QPointF anchor(const core::Preferences& preferences, const QString& screenName);
bool freeVertical(const core::Preferences& preferences);
// The stored size factor, before it is limited (a missing key reads as 0).
double storedScale(const core::Preferences& preferences);
// The vude is a column at the left or right edge, or free with "mokuVude.freeVertical".
bool isVertical(const core::Preferences& preferences);

}  // namespace vudePreferences
}  // namespace tavlo::vude

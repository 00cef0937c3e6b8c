#include "vude/ZiboVudePlacement.h"

#include <QJsonObject>

#include "core/Localization.h"
#include "core/Preferences.h"

namespace tavlo::vude {
namespace placement {
namespace {

struct Row {
    ZiboVudePlacement placement;
    const char* raw;
    const char* title;
    bool vertical;
};

// The placements as one table: raw value, title, and whether the vude stands upright.
constexpr Row kRows[] = {
    {ZiboVudePlacement::bottom, "bottom", "Alt", false}, {ZiboVudePlacement::top, "top", "Üst", false},
    {ZiboVudePlacement::left, "left", "Sol", true},      {ZiboVudePlacement::right, "right", "Sağ", true},
    {ZiboVudePlacement::free, "free", "Serbest", false},
};

const Row& row(ZiboVudePlacement placement) {
    return kRows[int(placement)];
}

}  // namespace

QString rawValue(ZiboVudePlacement placement) {
    return QString::fromLatin1(row(placement).raw);
}

std::optional<ZiboVudePlacement> fromRawValue(const QString& raw) {
    for (const Row& candidate : kRows) {
        if (raw == QLatin1String(candidate.raw)) return candidate.placement;
    }
    return std::nullopt;
}

QString title(ZiboVudePlacement placement) {
    return core::localized(row(placement).title);
}

bool vertical(ZiboVudePlacement placement) {
    return row(placement).vertical;
}

}  // namespace placement

namespace vudePreferences {

ZiboVudePlacement placement(const core::Preferences& preferences) {
    return placement::fromRawValue(placementKey.read(preferences)).value_or(ZiboVudePlacement::bottom);
}

core::PreferenceKey<QJsonObject> anchorKey(const QString& screenName) {
    return {QStringLiteral("mokuVude.anchor.") + screenName, {}};
}

QPointF anchor(const core::Preferences& preferences, const QString& screenName) {
    const QJsonObject stored = anchorKey(screenName).read(preferences);
    const auto coordinate = [&](const QString& key, double fallback) {
        const QJsonValue value = stored.value(key);
        return value.isDouble() ? value.toDouble() : fallback;
    };
    return {coordinate(QStringLiteral("x"), 0.5), coordinate(QStringLiteral("y"), 0)};
}

bool freeVertical(const core::Preferences& preferences) {
    return freeVerticalKey.read(preferences);
}

double storedScale(const core::Preferences& preferences) {
    return scaleKey.stored(preferences).value_or(0);
}

bool isVertical(const core::Preferences& preferences) {
    const ZiboVudePlacement stored = placement(preferences);
    return placement::vertical(stored) || (stored == ZiboVudePlacement::free && freeVertical(preferences));
}

}  // namespace vudePreferences
}  // namespace tavlo::vude

#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <optional>

#include "core/PreferenceKey.h"
#include "island/MokuIslandAlignment.h"

namespace tavlo::island {

struct NotchScreen;

// The island's preference keys and their readers. Values are read fresh on
// every call; a value of the wrong type reads as the default.
class MokuIslandPreferences {
public:
    static constexpr char music[] = "mokuIslandMusic";
    static constexpr char clipboard[] = "mokuIslandClipboard";
    static constexpr char events[] = "mokuIslandEvents";
    static constexpr char charging[] = "mokuIslandCharging";
    static constexpr char autoShelf[] = "mokuIslandAutoShelf";
    static constexpr char haptics[] = "mokuIslandHaptics";
    // The alignment by its raw name.
    static inline const core::PreferenceKey<QString> position{QStringLiteral("mokuIslandPosition"),
                                                              QStringLiteral("center")};
    static inline const core::PreferenceKey<QString> screen{QStringLiteral("mokuIslandScreen"), {}};
    static inline const core::PreferenceKey<double> idleOpacity{QStringLiteral("mokuIslandIdleOpacity"), 1.0};
    // Each screen's free position by screen name, as fractions of its frame.
    static inline const core::PreferenceKey<QJsonObject> freeAnchors{QStringLiteral("mokuIslandFreeAnchors"), {}};

    explicit MokuIslandPreferences(const core::Preferences& preferences) : preferences_(preferences) {}

    // A feature switch: only a stored false turns it off.
    static core::PreferenceKey<bool> featureSwitch(const QString& key);
    bool isOn(const QString& key) const;
    // Clamped to 0.25...1; 1 when missing or not a number.
    double idleOpacityValue() const;
    // Center unless the stored text names another alignment exactly.
    MokuIslandAlignment alignment() const;
    // The name of the screen that carries the island; empty for automatic.
    QString screenName() const;
    // The saved free position on that screen, restored relative to its frame.
    std::optional<QPointF> freeAnchor(const NotchScreen& screen) const;

    // Stores or removes the screen's free position, keeping the other entries.
    static void saveFreeAnchor(core::Preferences& preferences, std::optional<QPointF> point, const NotchScreen& screen);
    static void resetFreeAnchors(core::Preferences& preferences);

private:
    const core::Preferences& preferences_;
};

}  // namespace tavlo::island

#include "island/MokuIslandPreferences.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "core/PreferenceKey.h"
#include "core/Preferences.h"
#include "island/NotchScreen.h"

namespace tavlo::island {

core::PreferenceKey<bool> MokuIslandPreferences::featureSwitch(const QString& key) {
    return {key, true};
}

bool MokuIslandPreferences::isOn(const QString& key) const {
    return featureSwitch(key).read(preferences_);
}

double MokuIslandPreferences::idleOpacityValue() const {
    return std::clamp(idleOpacity.read(preferences_), 0.25, 1.0);
}

MokuIslandAlignment MokuIslandPreferences::alignment() const {
    return alignments::fromRawValue(position.read(preferences_)).value_or(MokuIslandAlignment::center);
}

QString MokuIslandPreferences::screenName() const {
    return screen.read(preferences_);
}

std::optional<QPointF> MokuIslandPreferences::freeAnchor(const NotchScreen& screen) const {
    const QJsonValue entry = freeAnchors.read(preferences_).value(screen.name);
    if (!entry.isArray()) return std::nullopt;
    const QJsonArray fractions = entry.toArray();
    if (fractions.size() != 2 || !fractions[0].isDouble() || !fractions[1].isDouble()) return std::nullopt;
    const QRectF& frame = screen.frame;
    return QPointF(frame.x() + fractions[0].toDouble() * frame.width(),
                   maxY(frame) - fractions[1].toDouble() * frame.height());
}

void MokuIslandPreferences::saveFreeAnchor(core::Preferences& preferences, std::optional<QPointF> point,
                                           const NotchScreen& screen) {
    QJsonObject anchors = freeAnchors.read(preferences);
    if (!point) {
        anchors.remove(screen.name);
    } else {
        const QRectF& frame = screen.frame;
        anchors.insert(screen.name, QJsonArray{(point->x() - frame.x()) / frame.width(),
                                               (maxY(frame) - point->y()) / frame.height()});
    }
    freeAnchors.write(preferences, anchors);
}

void MokuIslandPreferences::resetFreeAnchors(core::Preferences& preferences) {
    freeAnchors.remove(preferences);
}

}  // namespace tavlo::island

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
    return std::clamp(preferences_.real(QLatin1String(idleOpacity)).value_or(1.0), 0.25, 1.0);
}

MokuIslandAlignment MokuIslandPreferences::alignment() const {
    const std::optional<QString> raw = preferences_.string(QLatin1String(position));
    if (!raw) return MokuIslandAlignment::center;
    return alignments::fromRawValue(*raw).value_or(MokuIslandAlignment::center);
}

QString MokuIslandPreferences::screenName() const {
    return preferences_.string(QLatin1String(screen)).value_or(QString());
}

std::optional<QPointF> MokuIslandPreferences::freeAnchor(const NotchScreen& screen) const {
    const std::optional<QJsonValue> stored = preferences_.json(QLatin1String(freeAnchors));
    if (!stored || !stored->isObject()) return std::nullopt;
    const QJsonValue entry = stored->toObject().value(screen.name);
    if (!entry.isArray()) return std::nullopt;
    const QJsonArray fractions = entry.toArray();
    if (fractions.size() != 2 || !fractions[0].isDouble() || !fractions[1].isDouble()) return std::nullopt;
    const QRectF& frame = screen.frame;
    return QPointF(frame.x() + fractions[0].toDouble() * frame.width(),
                   maxY(frame) - fractions[1].toDouble() * frame.height());
}

void MokuIslandPreferences::saveFreeAnchor(core::Preferences& preferences, std::optional<QPointF> point,
                                           const NotchScreen& screen) {
    const std::optional<QJsonValue> stored = preferences.json(QLatin1String(freeAnchors));
    QJsonObject anchors = stored && stored->isObject() ? stored->toObject() : QJsonObject();
    if (!point) {
        anchors.remove(screen.name);
    } else {
        const QRectF& frame = screen.frame;
        anchors.insert(screen.name, QJsonArray{(point->x() - frame.x()) / frame.width(),
                                               (maxY(frame) - point->y()) / frame.height()});
    }
    preferences.set(QLatin1String(freeAnchors), anchors);
}

void MokuIslandPreferences::resetFreeAnchors(core::Preferences& preferences) {
    preferences.remove(QLatin1String(freeAnchors));
}

}  // namespace tavlo::island

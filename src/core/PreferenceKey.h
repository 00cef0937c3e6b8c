#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <type_traits>

#include "core/Preferences.h"

namespace tavlo::core {

// One preference, declared once beside the feature that owns it: its key and
// the value it reads as while absent or of another type. The service that
// follows it and the settings control that changes it both read through the
// same declaration, so they can never disagree on the key or the default.
template <typename T>
struct PreferenceKey {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, qint64> || std::is_same_v<T, double> ||
                      std::is_same_v<T, QString> || std::is_same_v<T, QStringList> || std::is_same_v<T, QJsonObject> ||
                      std::is_same_v<T, QJsonArray> || std::is_same_v<T, QByteArray>,
                  "a preference key holds a Bool, an integer, a real, a string, a string list, a JSON object, a "
                  "JSON array or bytes");

    QString name;
    T fallback;

    T read(const Preferences& preferences) const { return stored(preferences).value_or(fallback); }

    // The stored value, for a reader to whom an absent key means something other than the default (a session
    // that never started rather than one that ends at the epoch).
    std::optional<T> stored(const Preferences& preferences) const {
        if constexpr (std::is_same_v<T, bool>) {
            return preferences.boolean(name);
        } else if constexpr (std::is_same_v<T, qint64>) {
            return preferences.integer(name);
        } else if constexpr (std::is_same_v<T, double>) {
            return preferences.real(name);
        } else if constexpr (std::is_same_v<T, QString>) {
            return preferences.string(name);
        } else if constexpr (std::is_same_v<T, QStringList>) {
            return preferences.stringList(name);
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            return preferences.bytes(name);
        } else {
            const std::optional<QJsonValue> value = preferences.json(name);
            if (!value) return std::nullopt;
            if constexpr (std::is_same_v<T, QJsonObject>) {
                if (value->isObject()) return value->toObject();
            } else {
                if (value->isArray()) return value->toArray();
            }
            return std::nullopt;
        }
    }

    // False when the file could not take the change (see Preferences::set).
    bool write(Preferences& preferences, const T& value) const { return preferences.set(name, value); }
    void remove(Preferences& preferences) const { preferences.remove(name); }
};

}  // namespace tavlo::core

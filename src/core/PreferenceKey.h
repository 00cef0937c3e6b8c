#pragma once

#include <QString>
#include <QStringList>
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
                      std::is_same_v<T, QString> || std::is_same_v<T, QStringList>,
                  "a preference key holds a Bool, an integer, a real, a string or a string list");

    QString name;
    T fallback;

    T read(const Preferences& preferences) const {
        if constexpr (std::is_same_v<T, bool>) {
            return preferences.boolean(name).value_or(fallback);
        } else if constexpr (std::is_same_v<T, qint64>) {
            return preferences.integer(name).value_or(fallback);
        } else if constexpr (std::is_same_v<T, double>) {
            return preferences.real(name).value_or(fallback);
        } else if constexpr (std::is_same_v<T, QString>) {
            return preferences.string(name).value_or(fallback);
        } else {
            return preferences.stringList(name).value_or(fallback);
        }
    }

    void write(Preferences& preferences, const T& value) const { preferences.set(name, value); }
};

}  // namespace tavlo::core

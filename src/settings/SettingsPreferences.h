#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

namespace tavlo::core {
class Preferences;
}

namespace tavlo::settings {

// The preferences the settings window binds, in declaration order.
enum class Preference {
    drawerShortcut,
    islandAutoShelf,
    homeMusic,
    homeToday,
    homeFocus,
    homeWeather,
    homeStatus,
    weatherCity,
    vudeAppearance,
    vudeScale,
    vudePlacement,
    islandScreen,
    preferredBrowser,
    appLanguage,
    mokuNotificationSound,
    windowOpacity,
    focusQuiet,
    focusCompanion,
    focusSpotlight,
    focusDoNotDisturb,
    focusHideChrome
};

struct PreferenceBinding {
    Preference field;
    QString key;
    QMetaType::Type type;  // Bool, LongLong, Double or QString
    QVariant fallback;     // the value while the key is absent (or of another type)
};

// The twenty-one bindings; each key (and the focus switches' defaults) is taken from the type that owns it, and a
// key declared as a `core::PreferenceKey` gives its type and default too.
const QList<PreferenceBinding>& preferenceBindings();
const PreferenceBinding& binding(Preference field);

// Typed reads and writes of the bound keys over a preference store.
class BoundPreferences : public QObject {
    Q_OBJECT
public:
    explicit BoundPreferences(core::Preferences& preferences, QObject* parent = nullptr);

    QVariant value(Preference field) const;
    bool flag(Preference field) const { return value(field).toBool(); }
    QString text(Preference field) const { return value(field).toString(); }
    double real(Preference field) const { return value(field).toDouble(); }
    qint64 integer(Preference field) const { return value(field).toLongLong(); }
    // Writes the key with the binding's type.
    void set(Preference field, const QVariant& value);
    core::Preferences& store() const { return preferences_; }

signals:
    // A bound key changed, by this window or from outside, or a change of it
    // could not be saved: a control shows the stored value again.
    void changed(tavlo::settings::Preference field);

private:
    core::Preferences& preferences_;
};

}  // namespace tavlo::settings

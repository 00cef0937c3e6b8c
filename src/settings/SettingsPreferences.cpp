#include "settings/SettingsPreferences.h"

#include "assistant/tools/ZiboBrowsers.h"
#include "core/PreferenceKey.h"
#include "core/Preferences.h"
#include "core/ZiboLanguage.h"
#include "drawer/DrawerShortcut.h"
#include "drawer/ZiboWindowStyle.h"
#include "island/MokuHomeCard.h"
#include "island/MokuIslandPreferences.h"
#include "notifications/MokuNotificationSound.h"
#include "vude/ZiboFocusPreferences.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudePlacement.h"
#include "vude/ZiboWeather.h"

namespace tavlo::settings {
namespace {

namespace focus = vude::ZiboFocusPreferences;

// A binding that takes the key, its type and its default from the owner's declaration.
template <typename T>
PreferenceBinding declared(Preference field, const core::PreferenceKey<T>& key) {
    static_assert(
        std::is_same_v<T, bool> || std::is_same_v<T, qint64> || std::is_same_v<T, double> || std::is_same_v<T, QString>,
        "a bound preference is a Bool, an integer, a real or a string");
    return {field, key.name, QMetaType::Type(QMetaType::fromType<T>().id()), QVariant::fromValue(key.fallback)};
}

}  // namespace

const QList<PreferenceBinding>& preferenceBindings() {
    using island::MokuHomeCard;
    static const QList<PreferenceBinding> bindings = {
        declared(Preference::drawerShortcut, drawer::shortcut::preference),
        declared(Preference::islandAutoShelf, island::MokuIslandPreferences::featureSwitch(
                                                  QString::fromLatin1(island::MokuIslandPreferences::autoShelf))),
        declared(Preference::homeMusic, island::homeCards::preference(MokuHomeCard::music)),
        declared(Preference::homeToday, island::homeCards::preference(MokuHomeCard::today)),
        declared(Preference::homeFocus, island::homeCards::preference(MokuHomeCard::focus)),
        declared(Preference::homeWeather, island::homeCards::preference(MokuHomeCard::weather)),
        declared(Preference::homeStatus, island::homeCards::preference(MokuHomeCard::status)),
        declared(Preference::weatherCity, vude::ZiboWeather::cityPreference),
        declared(Preference::vudeAppearance, vude::ZiboVudeAppearance::key),
        declared(Preference::vudeScale, vude::vudePreferences::scaleKey),
        declared(Preference::vudePlacement, vude::vudePreferences::placementKey),
        declared(Preference::islandScreen, island::MokuIslandPreferences::screen),
        declared(Preference::preferredBrowser, assistant::ZiboBrowsers::preference),
        declared(Preference::appLanguage, core::ZiboLanguage::choicePreference),
        declared(Preference::mokuNotificationSound, notifications::MokuNotificationSound::enabledPreference),
        declared(Preference::windowOpacity, drawer::ZiboWindowStyle::opacity),
        declared(Preference::focusQuiet, focus::quiet),
        declared(Preference::focusCompanion, focus::companion),
        declared(Preference::focusSpotlight, focus::spotlight),
        declared(Preference::focusDoNotDisturb, focus::doNotDisturb),
        declared(Preference::focusHideChrome, focus::hideChrome),
    };
    return bindings;
}

const PreferenceBinding& binding(Preference field) {
    return preferenceBindings().at(int(field));
}

BoundPreferences::BoundPreferences(core::Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {
    // A change the file could not take shows the stored value again.
    for (const auto signal : {&core::Preferences::changed, &core::Preferences::notSaved}) {
        connect(&preferences_, signal, this, [this](const QString& key) {
            for (const PreferenceBinding& bound : preferenceBindings())
                if (bound.key == key) emit changed(bound.field);
        });
    }
}

QVariant BoundPreferences::value(Preference field) const {
    const PreferenceBinding& bound = binding(field);
    switch (bound.type) {
        case QMetaType::Bool:
            if (const auto stored = preferences_.boolean(bound.key)) return *stored;
            break;
        case QMetaType::LongLong:
            if (const auto stored = preferences_.integer(bound.key)) return *stored;
            break;
        case QMetaType::Double:
            if (const auto stored = preferences_.real(bound.key)) return *stored;
            break;
        default:
            if (const auto stored = preferences_.string(bound.key)) return *stored;
            break;
    }
    return bound.fallback;
}

void BoundPreferences::set(Preference field, const QVariant& value) {
    const PreferenceBinding& bound = binding(field);
    switch (bound.type) {
        case QMetaType::Bool:
            preferences_.set(bound.key, value.toBool());
            break;
        case QMetaType::LongLong:
            preferences_.set(bound.key, qint64(value.toLongLong()));
            break;
        case QMetaType::Double:
            preferences_.set(bound.key, value.toDouble());
            break;
        default:
            preferences_.set(bound.key, value.toString());
            break;
    }
}

}  // namespace tavlo::settings

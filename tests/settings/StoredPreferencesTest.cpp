#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "app/WindowStyle.h"
#include "assistant/AssistantPreferences.h"
#include "assistant/tools/ZiboBrowsers.h"
#include "assistant/tools/ZiboSpeech.h"
#include "capabilities/CapabilityKind.h"
#include "capabilities/MorningSummaryPreferences.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "core/ZiboLanguage.h"
#include "drawer/DrawerShortcut.h"
#include "drawer/ZiboWindowStyle.h"
#include "island/MokuHomeCard.h"
#include "island/MokuIslandPreferences.h"
#include "island/MokuShelf.h"
#include "island/ZiboCharacter.h"
#include "launcher/views/ItemList.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/MokuNotificationSound.h"
#include "onboarding/MokuOnboardingGate.h"
#include "pocket/PocketStore.h"
#include "server/MokuAccount.h"
#include "server/SessionVault.h"
#include "settings/SettingsPreferences.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoice.h"
#include "voice/VoicePreferences.h"
#include "vude/VudeVisibility.h"
#include "vude/ZiboFocusPreferences.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/ZiboVudePlacement.h"
#include "vude/ZiboWeather.h"

namespace tavlo::settings {
namespace {

namespace morning = capabilities::morning;
namespace profile = core::profileChoices;
namespace voicePreferences = voice::voicePreferences;
namespace focus = vude::ZiboFocusPreferences;
namespace vudePreferences = vude::vudePreferences;
namespace assistantPreferences = assistant::assistantPreferences;
using island::MokuIslandPreferences;

// A preferences file as the program wrote it before its keys were declared, byte for byte: the account's
// favourites, the captured sources, both voice switches off, the morning summary's time, seven values the
// settings window binds, a running focus session with every switch turned from its default, the assistant's
// permissions turned from theirs,, the island placed, dimmed and holding a parked file, and the vude
// dark, at the left, enlarged, with an empty list of pinned applications, moved on the second screen and the
// system's own hidden; the language chosen as English, two chat requests sent this hour and a task timer running;
// first-run setup finished, the drawers synced for ada@example.org on this machine and a session item still to
// delete; the calendar and wake capabilities on, one notification source of the user's own, the launcher as a
// grid, a calm character and this morning's summary given.
constexpr char kWrittenBefore[] = R"({
    "AppleLanguages": {
        "type": "stringList",
        "value": [
            "en"
        ]
    },
    "appCapabilities.enabled": {
        "type": "stringList",
        "value": [
            "telegram",
            "slack"
        ]
    },
    "appCapabilities.sources": {
        "type": "bytes",
        "value": "W3siYnVuZGxlSURzIjpbXSwiaWQiOiJvd24iLCJuYW1lIjoiS2VuZGkifV0="
    },
    "capability.calendar.enabled": {
        "type": "bool",
        "value": true
    },
    "capability.wake.enabled": {
        "type": "bool",
        "value": true
    },
    "drawerShortcut": {
        "type": "integer",
        "value": 1
    },
    "gridView": {
        "type": "bool",
        "value": true
    },
    "mokuAccountOnboardingCompleted": {
        "type": "bool",
        "value": true
    },
    "mokuHomeCard.weather": {
        "type": "bool",
        "value": false
    },
    "mokuIslandAutoShelf": {
        "type": "bool",
        "value": false
    },
    "mokuIslandFreeAnchors": {
        "type": "object",
        "value": {
            "HDMI-1": [
                0.25,
                0.5
            ]
        }
    },
    "mokuIslandIdleOpacity": {
        "type": "real",
        "value": 0.6
    },
    "mokuIslandPosition": {
        "type": "string",
        "value": "trailing"
    },
    "mokuIslandScreen": {
        "type": "string",
        "value": "HDMI-1"
    },
    "mokuLiveliness": {
        "type": "string",
        "value": "calm"
    },
    "mokuMotionEnabled": {
        "type": "bool",
        "value": false
    },
    "mokuNaturalVoice": {
        "type": "bool",
        "value": false
    },
    "mokuNotificationSound": {
        "type": "bool",
        "value": false
    },
    "mokuNotchShelf": {
        "type": "stringList",
        "value": [
            "/home/ada/rapor.pdf"
        ]
    },
    "mokuOnboardingFavoriteAppPaths": {
        "type": "stringList",
        "value": [
            "/usr/share/applications/org.gnome.TextEditor.desktop"
        ]
    },
    "mokuSessionRemovalPending": {
        "type": "stringList",
        "value": [
            "https://api.example.org"
        ]
    },
    "mokuVoiceEnabled": {
        "type": "bool",
        "value": false
    },
    "mokuVoiceRequestTimes": {
        "type": "array",
        "value": [
            1797199000.5,
            1797199100
        ]
    },
    "mokuVoiceTimer": {
        "type": "real",
        "value": 1797199800.25
    },
    "mokuVude.anchor.HDMI-1": {
        "type": "object",
        "value": {
            "x": 0.25,
            "y": 0.75
        }
    },
    "mokuVude.appearance": {
        "type": "string",
        "value": "dark"
    },
    "mokuVude.applications": {
        "type": "bytes",
        "value": "W10="
    },
    "mokuVude.freeVertical": {
        "type": "bool",
        "value": true
    },
    "mokuVude.placement": {
        "type": "string",
        "value": "left"
    },
    "mokuVude.scale": {
        "type": "real",
        "value": 1.25
    },
    "mokuWeatherCity": {
        "type": "string",
        "value": "Erzurum"
    },
    "morning.enabled": {
        "type": "bool",
        "value": true
    },
    "morning.lastDay": {
        "type": "string",
        "value": "2026-12-13"
    },
    "morning.minute": {
        "type": "integer",
        "value": 450
    },
    "vudeVisibilityBackup": {
        "type": "bytes",
        "value": "oWhhdXRvaGlkZfU="
    },
    "ziboAssistantSearchFolders": {
        "type": "stringList",
        "value": [
            "/home/ada/Belgeler"
        ]
    },
    "ziboComputerAssistanceEnabled": {
        "type": "bool",
        "value": true
    },
    "ziboComputerAutoApprove": {
        "type": "bool",
        "value": true
    },
    "ziboFocusCompanion": {
        "type": "bool",
        "value": false
    },
    "ziboFocusCompanionOrigin": {
        "type": "array",
        "value": [
            120,
            340
        ]
    },
    "ziboFocusDaily": {
        "type": "object",
        "value": {
            "2026-12-13": 1500
        }
    },
    "ziboFocusDoNotDisturb": {
        "type": "bool",
        "value": true
    },
    "ziboFocusEnd": {
        "type": "real",
        "value": 1797199200.5
    },
    "ziboFocusGoal": {
        "type": "string",
        "value": "okuma"
    },
    "ziboFocusHideChrome": {
        "type": "bool",
        "value": false
    },
    "ziboFocusQuiet": {
        "type": "bool",
        "value": false
    },
    "ziboFocusSpotlight": {
        "type": "bool",
        "value": false
    },
    "ziboFocusTotal": {
        "type": "integer",
        "value": 1500
    },
    "ziboLanguage": {
        "type": "string",
        "value": "en"
    },
    "ziboPreferredBrowser": {
        "type": "string",
        "value": "firefox-esr.desktop"
    },
    "ziboScreenAssistanceEnabled": {
        "type": "bool",
        "value": false
    },
    "ziboWindowOpacity": {
        "type": "real",
        "value": 0.5
    },
    "ziboWorkspaceDeviceID": {
        "type": "string",
        "value": "5e0c4f7a-93d1-4b2e-8f6a-1c2d3e4f5a6b"
    },
    "ziboWorkspaceSyncEnabled.e480070012c2c5a663767b992f9552653b87293938d2924a256b7026c6f07c52": {
        "type": "bool",
        "value": true
    }
}
)";

class StoredPreferencesTest : public testing::Test {
protected:
    QTemporaryDir folder;
    std::unique_ptr<core::Preferences> written;
    std::unique_ptr<core::Preferences> empty = core::Preferences::inMemory();

    void SetUp() override {
        const QString path = folder.filePath(QStringLiteral("preferences.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kWrittenBefore), qint64(sizeof kWrittenBefore - 1));
        file.close();
        written = std::make_unique<core::Preferences>(path);
    }
};

TEST_F(StoredPreferencesTest, DeclaredKeysReadTheValuesTheFileAlreadyHolds) {
    EXPECT_EQ(profile::favoriteAppPaths.read(*written),
              QStringList{"/usr/share/applications/org.gnome.TextEditor.desktop"});
    EXPECT_EQ(profile::notificationSources.read(*written), (QStringList{"telegram", "slack"}));
    EXPECT_FALSE(voicePreferences::enabled.read(*written));
    EXPECT_FALSE(voicePreferences::naturalVoice.read(*written));
    EXPECT_TRUE(morning::enabled.read(*written));
    EXPECT_EQ(morning::minute.read(*written), 450);
    EXPECT_EQ(drawer::shortcut::preference.read(*written), 1);
    EXPECT_EQ(drawer::ZiboWindowStyle::opacity.read(*written), 0.5);
    EXPECT_FALSE(notifications::MokuNotificationSound::enabledPreference.read(*written));
    EXPECT_EQ(assistant::ZiboBrowsers::preference.read(*written), "firefox-esr.desktop");
    EXPECT_EQ(vude::ZiboWeather::cityPreference.read(*written), "Erzurum");
    EXPECT_FALSE(island::homeCards::preference(island::MokuHomeCard::weather).read(*written));
    EXPECT_TRUE(island::homeCards::preference(island::MokuHomeCard::music).read(*written));
    EXPECT_FALSE(island::MokuIslandPreferences::featureSwitch(QStringLiteral("mokuIslandAutoShelf")).read(*written));
}

TEST_F(StoredPreferencesTest, TheFocusKeysReadTheSessionAndSwitchesTheFileAlreadyHolds) {
    for (const core::PreferenceKey<bool>* turnedOff :
         {&focus::quiet, &focus::companion, &focus::spotlight, &focus::hideChrome})
        EXPECT_FALSE(turnedOff->read(*written)) << turnedOff->name.toStdString();
    EXPECT_TRUE(focus::doNotDisturb.read(*written));
    EXPECT_EQ(focus::end.stored(*written), 1797199200.5);
    EXPECT_EQ(focus::total.read(*written), 1500);
    EXPECT_EQ(focus::goal.read(*written), "okuma");
    EXPECT_EQ(focus::daily.read(*written), (QJsonObject{{"2026-12-13", 1500}}));
    EXPECT_EQ(focus::companionOrigin.read(*written), (QJsonArray{120, 340}));
}

TEST_F(StoredPreferencesTest, AnAbsentFocusKeyReadsAsItDidBefore) {
    for (const core::PreferenceKey<bool>* onByDefault :
         {&focus::quiet, &focus::companion, &focus::spotlight, &focus::hideChrome})
        EXPECT_TRUE(onByDefault->read(*empty)) << onByDefault->name.toStdString();
    EXPECT_FALSE(focus::doNotDisturb.read(*empty));
    EXPECT_EQ(focus::end.stored(*empty), std::nullopt);
    EXPECT_EQ(focus::total.read(*empty), 0);
    EXPECT_EQ(focus::goal.read(*empty), QString());
    EXPECT_EQ(focus::daily.read(*empty), QJsonObject());
    EXPECT_EQ(focus::companionOrigin.read(*empty), QJsonArray());
}

TEST_F(StoredPreferencesTest, AnAbsentKeyReadsAsItDidBefore) {
    EXPECT_EQ(profile::favoriteAppPaths.read(*empty), QStringList());
    EXPECT_EQ(profile::notificationSources.read(*empty), QStringList());
    EXPECT_TRUE(voicePreferences::enabled.read(*empty));
    EXPECT_TRUE(voicePreferences::naturalVoice.read(*empty));
    EXPECT_EQ(drawer::shortcut::preference.read(*empty), 0);
    EXPECT_EQ(drawer::ZiboWindowStyle::opacity.read(*empty), 0.34);
    EXPECT_TRUE(notifications::MokuNotificationSound::enabledPreference.read(*empty));
    EXPECT_EQ(assistant::ZiboBrowsers::preference.read(*empty), QString());
    EXPECT_EQ(vude::ZiboWeather::cityPreference.read(*empty), QString());
    for (const island::MokuHomeCard card : island::homeCards::allCases())
        EXPECT_TRUE(island::homeCards::preference(card).read(*empty));
}

TEST_F(StoredPreferencesTest, TheFeaturesAndTheSettingsWindowReadTheSameStoredValues) {
    EXPECT_FALSE(voice::MokuVoice::enabled(*written));
    EXPECT_FALSE(assistant::ZiboSpeech::naturalVoiceEnabled(*written));
    EXPECT_EQ(drawer::shortcut::storedChoice(*written), 1);
    EXPECT_TRUE(voice::MokuVoice::enabled(*empty));
    EXPECT_TRUE(assistant::ZiboSpeech::naturalVoiceEnabled(*empty));
    EXPECT_EQ(island::homeCards::enabled(*written),
              (QList<island::MokuHomeCard>{island::MokuHomeCard::music, island::MokuHomeCard::today,
                                           island::MokuHomeCard::focus, island::MokuHomeCard::status}));
    EXPECT_FALSE(island::MokuIslandPreferences(*written).isOn(QStringLiteral("mokuIslandAutoShelf")));

    const BoundPreferences bound(*written);
    EXPECT_EQ(bound.integer(Preference::drawerShortcut), 1);
    EXPECT_EQ(bound.real(Preference::windowOpacity), 0.5);
    EXPECT_FALSE(bound.flag(Preference::mokuNotificationSound));
    EXPECT_EQ(bound.text(Preference::preferredBrowser), "firefox-esr.desktop");
    EXPECT_EQ(bound.text(Preference::weatherCity), "Erzurum");
    EXPECT_FALSE(bound.flag(Preference::homeWeather));
    EXPECT_TRUE(bound.flag(Preference::homeMusic));
    EXPECT_FALSE(bound.flag(Preference::islandAutoShelf));
}

TEST_F(StoredPreferencesTest, TheAssistantKeysReadThePermissionsTheFileAlreadyHolds) {
    EXPECT_FALSE(assistantPreferences::screenHelp.read(*written));
    EXPECT_TRUE(assistantPreferences::computerHelp.read(*written));
    EXPECT_TRUE(assistantPreferences::autoApprove.read(*written));
    EXPECT_EQ(assistantPreferences::searchFolders.read(*written), QStringList{"/home/ada/Belgeler"});

    EXPECT_TRUE(assistantPreferences::screenHelp.read(*empty));
    EXPECT_FALSE(assistantPreferences::computerHelp.read(*empty));
    EXPECT_FALSE(assistantPreferences::autoApprove.read(*empty));
    EXPECT_EQ(assistantPreferences::searchFolders.read(*empty), QStringList());
}

TEST_F(StoredPreferencesTest, TheIslandKeysReadThePlaceLookAndShelfTheFileAlreadyHolds) {
    EXPECT_EQ(MokuIslandPreferences::position.read(*written), "trailing");
    EXPECT_EQ(MokuIslandPreferences(*written).alignment(), island::MokuIslandAlignment::trailing);
    EXPECT_EQ(MokuIslandPreferences::screen.read(*written), "HDMI-1");
    EXPECT_EQ(MokuIslandPreferences(*written).idleOpacityValue(), 0.6);
    EXPECT_EQ(MokuIslandPreferences::freeAnchors.read(*written), (QJsonObject{{"HDMI-1", QJsonArray{0.25, 0.5}}}));
    EXPECT_EQ(island::MokuShelf::storageKey.read(*written), QStringList{"/home/ada/rapor.pdf"});
    EXPECT_FALSE(island::ZiboCharacter::motionPreference.read(*written));
    EXPECT_FALSE(island::ZiboCharacter::motionEnabled(false, *written));
    EXPECT_EQ(BoundPreferences(*written).text(Preference::islandScreen), "HDMI-1");

    EXPECT_EQ(MokuIslandPreferences(*empty).alignment(), island::MokuIslandAlignment::center);
    EXPECT_EQ(MokuIslandPreferences::screen.read(*empty), QString());
    EXPECT_EQ(MokuIslandPreferences(*empty).idleOpacityValue(), 1.0);
    EXPECT_EQ(MokuIslandPreferences::freeAnchors.read(*empty), QJsonObject());
    EXPECT_EQ(island::MokuShelf::storageKey.read(*empty), QStringList());
    EXPECT_TRUE(island::ZiboCharacter::motionPreference.read(*empty));
}

TEST_F(StoredPreferencesTest, TheVudeKeysReadTheLookPlaceAndSizeTheFileAlreadyHolds) {
    EXPECT_EQ(vude::ZiboVudeAppearance::key.read(*written), "dark");
    EXPECT_EQ(vude::ZiboVudeApplications::key.stored(*written), QByteArray("[]"));
    EXPECT_TRUE(vudePreferences::freeVertical(*written));
    EXPECT_EQ(vudePreferences::placement(*written), vude::ZiboVudePlacement::left);
    EXPECT_EQ(vudePreferences::storedScale(*written), 1.25);
    const BoundPreferences bound(*written);
    EXPECT_EQ(bound.text(Preference::vudeAppearance), "dark");
    EXPECT_EQ(bound.text(Preference::vudePlacement), "left");
    EXPECT_EQ(bound.real(Preference::vudeScale), 1.25);
}

TEST_F(StoredPreferencesTest, AnAbsentVudeScaleIsOneInTheSettingsWindowAndUnsetToThePlacement) {
    EXPECT_EQ(vude::ZiboVudeAppearance::key.read(*empty), "system");
    EXPECT_EQ(vude::ZiboVudeApplications::key.stored(*empty), std::nullopt);
    EXPECT_FALSE(vudePreferences::freeVertical(*empty));
    EXPECT_EQ(vudePreferences::placement(*empty), vude::ZiboVudePlacement::bottom);
    EXPECT_EQ(vudePreferences::scaleKey.read(*empty), 1.0);
    EXPECT_EQ(BoundPreferences(*empty).real(Preference::vudeScale), 1.0);
    EXPECT_EQ(vudePreferences::storedScale(*empty), 0);
}

TEST_F(StoredPreferencesTest, TheAccountVoiceAndSetupKeysReadWhatTheFileAlreadyHolds) {
    const QString origin = QStringLiteral("https://api.example.org");
    EXPECT_TRUE(server::MokuAccount::workspaceSyncSwitch(origin, QStringLiteral("Ada@Example.org")).read(*written))
        << "the key's digest is of the address in lower case";
    EXPECT_FALSE(server::MokuAccount::workspaceSyncSwitch(origin, QStringLiteral("bora@example.org")).read(*written));
    EXPECT_EQ(server::SessionVault::pendingRemoval.read(*written), QStringList{origin});
    EXPECT_EQ(pocket::PocketStore::deviceID(*written), "5e0c4f7a-93d1-4b2e-8f6a-1c2d3e4f5a6b");
    EXPECT_EQ(voice::MokuVoice::requestTimes.read(*written), (QJsonArray{1797199000.5, 1797199100}));
    EXPECT_EQ(voice::MokuTaskTimer(*written).deadline(), QDateTime::fromMSecsSinceEpoch(1797199800250, Qt::UTC));
    core::NotificationBus bus;
    EXPECT_TRUE(onboarding::MokuOnboardingGate(*written, bus).isComplete());
    EXPECT_EQ(core::ZiboLanguage::choicePreference.read(*written), "en");
    EXPECT_EQ(core::ZiboLanguage::interfaceLanguagesPreference.read(*written), QStringList{"en"});
    const core::ZiboLanguageSettings language(
        *written, [] { return QStringList{"tr_TR"}; }, [] { return QStringLiteral("tr"); });
    EXPECT_EQ(language.choice(), core::ZiboLanguage::En);
    EXPECT_EQ(language.startupInterfaceCode(), "en");
    EXPECT_EQ(BoundPreferences(*written).text(Preference::appLanguage), "en");
}

TEST_F(StoredPreferencesTest, TheCapabilityVudeAndLauncherKeysReadWhatTheFileAlreadyHolds) {
    using capabilities::CapabilityKind;
    for (const CapabilityKind kind : capabilities::allCapabilityKinds())
        EXPECT_EQ(capabilities::switchPreference(kind).read(*written),
                  kind == CapabilityKind::calendar || kind == CapabilityKind::wake)
            << capabilities::rawValue(kind).toStdString();
    EXPECT_EQ(notifications::AppNotificationCapability::sourcesPreference.read(*written),
              notifications::AppNoticeSource::encodeList(
                  {{QStringLiteral("own"), QStringLiteral("Kendi"), {}, std::nullopt}}));
    EXPECT_EQ(morning::lastDay.stored(*written), "2026-12-13");
    EXPECT_EQ(vudePreferences::anchor(*written, QStringLiteral("HDMI-1")), QPointF(0.25, 0.75));
    EXPECT_EQ(vudePreferences::anchor(*written, QStringLiteral("DP-1")), QPointF(0.5, 0));
    EXPECT_EQ(vude::VudeVisibility::backup.read(*written), QByteArray("\xa1\x68"
                                                                      "autohide"
                                                                      "\xf5"));
    EXPECT_TRUE(launcher::views::ItemList::gridPreference.read(*written));
    EXPECT_EQ(app::liveliness::preference.read(*written), "calm");
}

TEST_F(StoredPreferencesTest, TheRemainingKeysReadAsTheyDidBeforeWhenAbsent) {
    EXPECT_FALSE(server::MokuAccount::workspaceSyncSwitch(QStringLiteral("https://api.example.org"),
                                                          QStringLiteral("ada@example.org"))
                     .stored(*empty));
    EXPECT_EQ(server::SessionVault::pendingRemoval.read(*empty), QStringList());
    EXPECT_EQ(pocket::PocketStore::deviceIDPreference.stored(*empty), std::nullopt);
    EXPECT_EQ(voice::MokuVoice::requestTimes.read(*empty), QJsonArray());
    EXPECT_EQ(voice::MokuTaskTimer(*empty).deadline(), std::nullopt);
    core::NotificationBus bus;
    EXPECT_FALSE(onboarding::MokuOnboardingGate(*empty, bus).isComplete());
    EXPECT_EQ(core::ZiboLanguage::choicePreference.stored(*empty), std::nullopt);
    EXPECT_EQ(core::ZiboLanguage::interfaceLanguagesPreference.stored(*empty), std::nullopt);
    for (const capabilities::CapabilityKind kind : capabilities::allCapabilityKinds())
        EXPECT_FALSE(capabilities::switchPreference(kind).read(*empty)) << capabilities::rawValue(kind).toStdString();
    EXPECT_EQ(notifications::AppNotificationCapability::sourcesPreference.stored(*empty), std::nullopt);
    EXPECT_EQ(morning::lastDay.stored(*empty), std::nullopt);
    EXPECT_EQ(vudePreferences::anchor(*empty, QStringLiteral("HDMI-1")), QPointF(0.5, 0));
    EXPECT_EQ(vude::VudeVisibility::backup.stored(*empty), std::nullopt);
    EXPECT_FALSE(launcher::views::ItemList::gridPreference.read(*empty));
    EXPECT_EQ(app::liveliness::preference.read(*empty), QString());
}

TEST(PreferenceBindingsTest, TheSettingsWindowBindsTheNamesTypesAndDefaultsItAlwaysHas) {
    struct Case {
        Preference field;
        const char* key;
        QMetaType::Type type;
        QVariant fallback;
    };
    const Case cases[] = {
        {Preference::drawerShortcut, "drawerShortcut", QMetaType::LongLong, qint64(0)},
        {Preference::appLanguage, "ziboLanguage", QMetaType::QString, QString()},
        {Preference::islandAutoShelf, "mokuIslandAutoShelf", QMetaType::Bool, true},
        {Preference::homeMusic, "mokuHomeCard.music", QMetaType::Bool, true},
        {Preference::homeToday, "mokuHomeCard.today", QMetaType::Bool, true},
        {Preference::homeFocus, "mokuHomeCard.focus", QMetaType::Bool, true},
        {Preference::homeWeather, "mokuHomeCard.weather", QMetaType::Bool, true},
        {Preference::homeStatus, "mokuHomeCard.status", QMetaType::Bool, true},
        {Preference::weatherCity, "mokuWeatherCity", QMetaType::QString, QString()},
        {Preference::preferredBrowser, "ziboPreferredBrowser", QMetaType::QString, QString()},
        {Preference::mokuNotificationSound, "mokuNotificationSound", QMetaType::Bool, true},
        {Preference::windowOpacity, "ziboWindowOpacity", QMetaType::Double, 0.34},
        {Preference::islandScreen, "mokuIslandScreen", QMetaType::QString, QString()},
        {Preference::vudeAppearance, "mokuVude.appearance", QMetaType::QString, QStringLiteral("system")},
        {Preference::vudeScale, "mokuVude.scale", QMetaType::Double, 1.0},
        {Preference::vudePlacement, "mokuVude.placement", QMetaType::QString, QStringLiteral("bottom")},
        {Preference::focusQuiet, "ziboFocusQuiet", QMetaType::Bool, true},
        {Preference::focusCompanion, "ziboFocusCompanion", QMetaType::Bool, true},
        {Preference::focusSpotlight, "ziboFocusSpotlight", QMetaType::Bool, true},
        {Preference::focusDoNotDisturb, "ziboFocusDoNotDisturb", QMetaType::Bool, false},
        {Preference::focusHideChrome, "ziboFocusHideChrome", QMetaType::Bool, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const PreferenceBinding& bound = binding(c.field);
        EXPECT_EQ(bound.key, QLatin1String(c.key));
        EXPECT_EQ(bound.type, c.type);
        EXPECT_EQ(bound.fallback.typeId(), c.fallback.typeId());
        EXPECT_EQ(bound.fallback, c.fallback);
    }
}

}  // namespace
}  // namespace tavlo::settings

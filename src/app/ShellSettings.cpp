#include "app/ShellSettings.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "agenda/AgendaCapability.h"
#include "agenda/views/AgendaCapabilityCard.h"
#include "app/ShellVoice.h"
#include "app/ZiboSystemSettings.h"
#include "assistant/ZiboAssistant.h"
#include "assistant/tools/ZiboBrowsers.h"
#include "base/DeploymentConfig.h"
#include "capabilities/BatteryCapability.h"
#include "capabilities/CapabilitySettingsViews.h"
#include "capabilities/MorningSummarySettings.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "core/ZiboLanguage.h"
#include "drawer/DrawerController.h"
#include "drawer/VelnarBrand.h"
#include "island/MokuIslandTab.h"
#include "island/ZiboCharacter.h"
#include "launcher/ApplicationNames.h"
#include "launcher/Store.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/AppNotificationsCard.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/LocalNotificationInboxCard.h"
#include "notifications/MokuNotificationSound.h"
#include "notifications/NotificationContentTest.h"
#include "notifications/VisibleNotificationCapture.h"
#include "platform/ApplicationFolders.h"
#include "platform/linux/LinuxPrivacyPermissions.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/QtProcessLauncher.h"
#include "platform/linux/SessionBusNotificationAuthorization.h"
#include "pocket/PocketStore.h"
#include "server/MokuAccount.h"
#include "server/MokuMemories.h"
#include "settings/AccountPage.h"
#include "settings/AssistantSettings.h"
#include "settings/GeneralPage.h"
#include "settings/MemorySummaryCard.h"
#include "settings/MokuMemoryView.h"
#include "settings/MokuUpdateSettings.h"
#include "settings/PrivacyPage.h"
#include "settings/ProfilePreferencesView.h"
#include "settings/SettingsSystem.h"
#include "settings/SettingsView.h"
#include "settings/ZiboAlertPermission.h"
#include "settings/ZiboAssistantPreferences.h"
#include "surfaces/WeatherLocationAnswer.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoice.h"
#include "voice/MokuVoiceSettings.h"
#include "vude/VudeVisibility.h"
#include "vude/ZiboFocus.h"
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudeApplicationSettings.h"
#include "vude/ZiboVudeApplications.h"
#include "vude/ZiboWeather.h"
#include "vude/views/ZiboVudeLocal.h"

namespace tavlo::app {
namespace {

class SharedAssistantSettings : public settings::AssistantSettings {
public:
    SharedAssistantSettings() {
        for (const auto signal :
             {&assistant::ZiboAssistant::screenEnabledChanged, &assistant::ZiboAssistant::computerEnabledChanged,
              &assistant::ZiboAssistant::autoApproveChanged})
            connect(&assistant(), signal, this, &SharedAssistantSettings::changed);
        connect(&assistant(), &assistant::ZiboAssistant::searchFoldersChanged, this, &SharedAssistantSettings::changed);
    }
    bool screenEnabled() const override { return assistant().screenEnabled(); }
    void setScreenEnabled(bool on) override { assistant().setScreenEnabled(on); }
    bool computerEnabled() const override { return assistant().computerEnabled(); }
    void setComputerEnabled(bool on) override { assistant().setComputerEnabled(on); }
    bool autoApprove() const override { return assistant().autoApprove(); }
    void setAutoApprove(bool on) override { assistant().setAutoApprove(on); }
    QStringList searchFolders() const override { return assistant().searchFolders(); }
    void chooseFolder() override { assistant().chooseFolder(); }
    void removeSearchFolder(const QString& path) override { assistant().removeSearchFolder(path); }

private:
    static assistant::ZiboAssistant& assistant() { return assistant::ZiboAssistant::shared(); }
};

}  // namespace

settings::AssistantSettings& sharedAssistantSettings() {
    static SharedAssistantSettings settings;
    return settings;
}

namespace {

using settings::PlacedView;
using settings::SettingsPage;

class DrawerRequests : public settings::SettingsRequests {
public:
    explicit DrawerRequests(drawer::DrawerController& drawer) : drawer_(drawer) {
        connect(&drawer_, &drawer::DrawerController::requestedSettingsPageChanged, this,
                &DrawerRequests::requestedPageChanged);
        connect(&drawer_, &drawer::DrawerController::capabilitiesPresentedChanged, this,
                &DrawerRequests::capabilitiesPresentedChanged);
    }
    std::optional<SettingsPage> requestedPage() const override { return drawer_.requestedSettingsPage(); }
    QString requestedSection() const override { return drawer_.requestedSettingsSection(); }
    void clearRequestedPage() override { drawer_.clearRequestedSettingsPage(); }
    bool capabilitiesPresented() const override { return drawer_.capabilitiesPresented(); }
    void clearCapabilitiesPresented() override { drawer_.setCapabilitiesPresented(false); }
    void showMeeting() override { drawer_.showMeeting(); }
    void showNotifications() override { drawer_.showNotifications(); }

private:
    drawer::DrawerController& drawer_;
};

class SharedAccount : public settings::SettingsAccount {
public:
    SharedAccount() { connect(&account(), &server::MokuAccount::changed, this, &SharedAccount::changed); }
    bool signedIn() const override { return account().signedIn(); }
    QString name() const override { return account().name(); }
    QString freeUsageLabel() const override { return account().freeUsageLabel(); }
    void restore() override { account().restore(); }
    void logout() override { account().logout(); }
    void resetMemories() override { server::MokuMemories::shared().reset(); }
    void refreshMemories() override { server::MokuMemories::shared().refresh(false); }

private:
    static server::MokuAccount& account() { return server::MokuAccount::shared(); }
};

class SharedDrawers : public settings::SettingsDrawers {
public:
    explicit SharedDrawers(launcher::Store& launcher) : launcher_(launcher) {
        for (const auto signal : {&pocket::PocketStore::drawersChanged, &pocket::PocketStore::itemsChanged,
                                  &pocket::PocketStore::canUndoFileMoveChanged})
            connect(&store(), signal, this, &SharedDrawers::changed);
    }
    int drawerCount() const override { return int(store().drawers().size()); }
    int itemCount() const override { return int(store().items().size()); }
    bool canUndoFileMove() const override { return store().canUndoFileMove(); }
    void undoFileMove() override { store().undoFileMove(); }
    void importShortcuts() override { store().importShortcuts(launcher_); }

private:
    static pocket::PocketStore& store() { return pocket::PocketStore::shared(); }
    launcher::Store& launcher_;
};

// The login item of the launcher's store, the drawer controller's hot key and the desktop's settings.
class ShellSystem : public settings::SettingsSystem {
public:
    ShellSystem(launcher::Store& store, drawer::DrawerController& drawer) : store_(store), drawer_(drawer) {
        connect(&store_, &launcher::Store::launchAtLoginChanged, this, &ShellSystem::changed);
        connect(&drawer_, &drawer::DrawerController::shortcutErrorChanged, this, &ShellSystem::changed);
        connect(&ZiboSystemSettings::shared(), &ZiboSystemSettings::noteChanged, this, &ShellSystem::changed);
    }
    bool launchAtLogin() const override { return store_.launchAtLogin(); }
    bool launchAtLoginProgramMissing() const override { return store_.launchAtLoginProgramMissing(); }
    void setLaunchAtLogin(bool on) override { store_.setLaunchAtLogin(on); }
    bool shortcutError() const override { return drawer_.shortcutError(); }
    bool shortcutNeedsDisplay() const override { return drawer_.shortcutNeedsDisplay(); }
    void openSystemSettings(const QString& link) override { ZiboSystemSettings::shared().open(link); }
    QString systemSettingsNote() const override { return ZiboSystemSettings::shared().note(); }
    void openUrl(const QUrl& url, QObject* context, std::function<void(bool)> answer) override {
        platform::LinuxWorkspace::shared().openUrl(url, context, std::move(answer));
    }

private:
    launcher::Store& store_;
    drawer::DrawerController& drawer_;
};

// The shared drawer store's account sync.
class SharedSync : public settings::SettingsSync {
public:
    SharedSync() {
        for (const auto signal : {&pocket::PocketStore::syncStatusChanged, &pocket::PocketStore::syncConflictChanged,
                                  &pocket::PocketStore::resolvingConflictChanged})
            connect(&store(), signal, this, &SharedSync::changed);
    }
    QString syncStatus() const override { return store().syncStatus(); }
    bool syncConflict() const override { return store().syncConflict(); }
    bool resolvingConflict() const override { return store().resolvingConflict(); }
    void synchronize() override { store().synchronize(); }
    void resolveConflict(bool useLocal) override { store().resolveConflict(useLocal); }

private:
    static pocket::PocketStore& store() { return pocket::PocketStore::shared(); }
};

settings::ZiboAlertPermission& alertPermission() {
    static settings::ZiboAlertPermission permission(
        platform::SessionBusNotificationAuthorization::shared(),
        [](const QString& link) { return ZiboSystemSettings::shared().openOrNote(link); });
    return permission;
}

platform::QtProcessLauncher& processLauncher() {
    static platform::QtProcessLauncher launcher;
    return launcher;
}

assistant::ZiboBrowsers& browsers() {
    static assistant::ZiboBrowsers browsers(
        core::Preferences::shared(), platform::ApplicationFolders::fromEnvironment(),
        QString::fromStdString(base::DeploymentConfig::current().bundleIdentifier()) + QStringLiteral(".desktop"),
        launcher::ApplicationNames::preferredLanguages());
    return browsers;
}

notifications::MokuNotificationSound& notificationSound() {
    static notifications::MokuNotificationSound sound(core::Preferences::shared(),
                                                      [] { return vude::ZiboFocus::quiet(); });
    return sound;
}

settings::SettingsDesktop desktop() {
    settings::SettingsDesktop desktop;
    desktop.screenNames = [] {
        QStringList names;
        for (const QScreen* screen : QGuiApplication::screens()) names << screen->name();
        return names;
    };
    desktop.browsers = [] {
        QList<settings::Browser> list;
        for (const auto& browser : browsers().installed()) list.append({browser.bundleID, browser.name});
        return list;
    };
    desktop.orderOutKeyWindow = [] {
        if (QWidget* window = QApplication::activeWindow()) window->hide();
    };
    desktop.openFolder = [](const QString& path, QObject* context,
                            std::function<void(platform::Workspace::Opening)> answer) {
        platform::LinuxWorkspace::shared().open(QUrl::fromLocalFile(path), context, std::move(answer));
    };
    desktop.presentDrawerEditor = [] {
        vude::views::ZiboVudeLocal::shared().present(QVariant::fromValue(island::MokuIslandTab::pocket));
    };
    desktop.layOutVude = [] { vude::views::ZiboVudeLocal::shared().resetPosition(); };
    desktop.playNotificationSound = [] { return notificationSound().play(); };
    desktop.refreshWeather = [] { vude::ZiboWeather::shared().refreshIfNeeded(); };
    desktop.useLocation = [](std::function<void(const QString&)> answer) {
        surfaces::useLocationAndAnswer(vude::ZiboWeather::shared(), std::move(answer));
    };
    desktop.version = QString::fromStdString(
        base::DeploymentConfig::current().string("CFBundleShortVersionString").value_or(std::string()));
    desktop.brandIcon = drawer::VelnarBrand::icon().pixmap(QSize(26, 26), 2.0);
    desktop.character = island::ZiboCharacter::image(island::ZiboExpression::neutral).pixmap(QSize(18, 18), 2.0);
    return desktop;
}

template <typename Make>
PlacedView view(Make make) {
    return [make](settings::SettingsView& view, QWidget* parent) -> QWidget* { return make(view, parent); };
}

// The pages another subsystem builds whole: the account, general and privacy pages.
void placePages(settings::PlacedViews& views, settings::SettingsSystem& system, settings::SettingsSync& sync,
                settings::MokuUpdates& updates, const std::function<void()>& showWelcome) {
    views.accountPage = view([&sync, showWelcome](settings::SettingsView& settings, QWidget* parent) {
        return new settings::AccountPage(
            {server::MokuAccount::shared(), sync, drawer::VelnarBrand::icon().pixmap(QSize(38, 38), 2.0), showWelcome,
             [&settings] { settings.confirmLogout(); }},
            parent);
    });
    views.generalPage = view([&system, &updates](settings::SettingsView& settings, QWidget* parent) {
        const auto support = base::DeploymentConfig::current().string("ZiboSupportEmail");
        return new settings::GeneralPage(
            {settings.preferences(), core::ZiboLanguageSettings::shared(), system, processLauncher(),
             [] { QCoreApplication::quit(); }, QString::fromStdString(support.value_or(std::string())),
             [&updates] { return new settings::MokuUpdateSettings(updates); }},
            parent);
    });
    views.privacyPage = view([&system](settings::SettingsView&, QWidget* parent) {
        return new settings::PrivacyPage(
            {platform::LinuxPrivacyPermissions::shared(), sharedAssistantSettings(), system, core::processScheduler()},
            parent);
    });
}

// The chat page's views: the memories, the tone, the voice section and the assistant's abilities.
void placeChatViews(settings::PlacedViews& views, const std::function<void()>& showWelcome) {
    views.memorySummary = view([](settings::SettingsView& settings, QWidget* parent) {
        return new settings::MemorySummaryCard(
            server::MokuMemories::shared(), server::MokuAccount::shared().signedIn(),
            [&settings] { settings.setMemoryPresented(true); }, parent);
    });
    views.memoryManager = view([showWelcome](settings::SettingsView& settings, QWidget* parent) {
        return new settings::MokuMemoryView(server::MokuMemories::shared(), server::MokuAccount::shared().signedIn(),
                                            {[&settings] { settings.setMemoryPresented(false); }, showWelcome}, false,
                                            parent);
    });
    views.tone = view([](settings::SettingsView&, QWidget* parent) {
        return new settings::ProfilePreferencesView(server::MokuAccount::shared(), true, parent);
    });
    views.assistantAbilities = view([](settings::SettingsView&, QWidget* parent) {
        return new settings::ZiboAssistantPreferences(sharedAssistantSettings(), core::Preferences::shared(), false,
                                                      parent);
    });
    views.voice = view([](settings::SettingsView&, QWidget* parent) {
        voice::MokuVoiceSettings::Hub hub{[] { return sharedVoiceHub().isVoiceRequest(); },
                                          [] { sharedVoiceHub().cancel(); }};
        return new voice::MokuVoiceSettings(core::Preferences::shared(), voice::MokuTaskTimer::shared(), hub, parent);
    });
}

// The notifications page's views: the alert permission and each source's card.
void placeNotificationViews(settings::PlacedViews& views) {
    views.alertPermission = view([](settings::SettingsView&, QWidget* parent) {
        return new settings::ZiboAlertPermissionRow(alertPermission(), parent);
    });
    views.appNotifications = view([](settings::SettingsView&, QWidget* parent) {
        notifications::AppNotificationsCardActions actions{
            [] { notifications::VisibleNotificationCapture::shared().refresh(); },
            [] { return ZiboSystemSettings::shared().openOrNote(settings::ZiboAlertPermission::kSettingsLink); }};
        return new notifications::AppNotificationsCard(notifications::AppNotificationCapability::shared(),
                                                       notifications::VisibleNotificationCapture::shared(), actions,
                                                       true, parent);
    });
    views.notificationInbox = view([](settings::SettingsView&, QWidget* parent) {
        return new notifications::LocalNotificationInboxCard(notifications::LocalNotificationInbox::shared(),
                                                             notifications::NotificationContentTest::shared(),
                                                             notifications::VisibleNotificationCapture::shared(),
                                                             core::processClock(), core::processScheduler(), parent);
    });
    views.calendarCard = view([](settings::SettingsView&, QWidget* parent) {
        return new agenda::views::AgendaCapabilityCard(agenda::AgendaCapability::calendar(), core::processClock(),
                                                       parent);
    });
    views.remindersCard = view([](settings::SettingsView&, QWidget* parent) {
        return new agenda::views::AgendaCapabilityCard(agenda::AgendaCapability::reminders(), core::processClock(),
                                                       parent);
    });
    views.systemNotifications = view([](settings::SettingsView&, QWidget* parent) {
        return new capabilities::ZiboSystemNotificationSettings(capabilities::BatteryCapability::shared(),
                                                                capabilities::NetworkCapability::shared(),
                                                                core::processClock(), parent);
    });
    views.morningSummary = view([](settings::SettingsView&, QWidget* parent) {
        return new capabilities::MorningSummarySettings(core::Preferences::shared(), parent);
    });
    views.wakeNotifications = view([](settings::SettingsView&, QWidget* parent) {
        return new capabilities::ZiboWakeNotificationSettings(capabilities::WakeCapability::shared(), parent);
    });
}

}  // namespace

settings::PlacedViews placedViews(settings::SettingsSystem& system, settings::SettingsSync& sync,
                                  settings::MokuUpdates& updates, std::function<void()> showWelcome) {
    settings::PlacedViews views;
    placePages(views, system, sync, updates, showWelcome);
    placeChatViews(views, showWelcome);
    placeNotificationViews(views);
    views.vudeApplications = view([](settings::SettingsView&, QWidget* parent) {
        return new vude::ZiboVudeApplicationSettings(vude::ZiboVudeApplications::shared(), parent);
    });
    return views;
}

ShellSettingsView::ShellSettingsView(drawer::DrawerController& drawer, settings::MokuUpdates& updates,
                                     std::function<void()> showWelcome)
    : drawer_(drawer), updates_(updates), showWelcome_(std::move(showWelcome)) {}

ShellSettingsView::~ShellSettingsView() = default;

QWidget* ShellSettingsView::create(launcher::Store& store, QWidget* parent) {
    requests_ = std::make_unique<DrawerRequests>(drawer_);
    account_ = std::make_unique<SharedAccount>();
    drawers_ = std::make_unique<SharedDrawers>(store);
    system_ = std::make_unique<ShellSystem>(store, drawer_);
    sync_ = std::make_unique<SharedSync>();
    settings::SettingsServices services{core::Preferences::shared(),
                                        vude::ZiboVudeAppearance::shared(),
                                        vude::VudeVisibility::shared(),
                                        *requests_,
                                        *account_,
                                        *drawers_,
                                        desktop(),
                                        placedViews(*system_, *sync_, updates_, showWelcome_)};
    auto* view = new settings::SettingsView(std::move(services), SettingsPage::island, parent);
    return view;
}

}  // namespace tavlo::app

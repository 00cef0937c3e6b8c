#include "app/AgendaWiring.h"

#include "agenda/AgendaCapability.h"
#include "agenda/MokuAgendaCreation.h"
#include "app/ShellNotificationMonitor.h"
#include "app/ZiboSystemSettings.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/ApplicationFolders.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/LogindSleepAndLock.h"
#include "server/MokuServerAPI.h"

namespace tavlo::app {

using capabilities::CapabilityKind;

QStringList agendaApplicationIds(CapabilityKind kind) {
    if (kind == CapabilityKind::calendar) {
        return {QStringLiteral("org.gnome.Calendar.desktop"), QStringLiteral("org.kde.korganizer.desktop"),
                QStringLiteral("org.gnome.Evolution.desktop")};
    }
    return {QStringLiteral("org.gnome.Todo.desktop"), QStringLiteral("org.gnome.Evolution.desktop"),
            QStringLiteral("org.kde.korganizer.desktop")};
}

namespace {

// Starts each installed application in turn until one stays open; `noneOpened` runs when none did.
void openFirstOf(QStringList paths, platform::Workspace& workspace, QObject* context,
                 std::function<void()> noneOpened) {
    if (paths.isEmpty()) {
        noneOpened();
        return;
    }
    const QString path = paths.takeFirst();
    workspace.openApplication(path, context, [=, &workspace](bool opened) {
        if (opened) return;
        qCWarning(lcApp) << "The agenda application did not open:" << path;
        openFirstOf(paths, workspace, context, noneOpened);
    });
}

}  // namespace

void openAgendaApplication(CapabilityKind kind, const platform::ApplicationFolders& folders,
                           platform::Workspace& workspace, QObject* context, std::function<void(QString)> failed) {
    const bool calendar = kind == CapabilityKind::calendar;
    QStringList installed;
    for (const QString& id : agendaApplicationIds(kind)) {
        if (const std::optional<QString> path = folders.findById(id)) installed.append(*path);
    }
    if (installed.isEmpty()) {
        qCWarning(lcApp) << "No calendar or task application is installed for" << capabilities::rawValue(kind);
        failed(calendar ? core::localized("Takvim uygulaması açılamadı: bu bilgisayarda GNOME Takvim, KOrganizer ya "
                                          "da Evolution kurulu değil.")
                        : core::localized("Görev uygulaması açılamadı: bu bilgisayarda GNOME Yapılacaklar, Evolution "
                                          "ya da KOrganizer kurulu değil."));
        return;
    }
    openFirstOf(installed, workspace, context, [calendar, failed = std::move(failed)] {
        failed(calendar ? core::localized("Takvim uygulaması açılamadı: başlatılamadı ya da açılırken hata verip "
                                          "kapandı.")
                        : core::localized("Görev uygulaması açılamadı: başlatılamadı ya da açılırken hata verip "
                                          "kapandı."));
    });
}

// Asked as onboarding ends, before the ready experience: a capability the user
// never switched on is not made, so its calendar store stays closed.
bool AgendaNeighbour::calendarAvailable() const {
    return capabilities::switchPreference(CapabilityKind::calendar).read(core::Preferences::shared()) &&
           agenda::AgendaCapability::calendar().available();
}

bool AgendaNeighbour::remindersAvailable() const {
    return capabilities::switchPreference(CapabilityKind::reminders).read(core::Preferences::shared()) &&
           agenda::AgendaCapability::reminders().available();
}

agenda::AgendaShell agendaShell() {
    return {[](const QString& address) { return ZiboSystemSettings::shared().openOrNote(address); },
            [](CapabilityKind kind, QObject* context, std::function<void(QString)> failed) {
                openAgendaApplication(kind, platform::ApplicationFolders::fromEnvironment(),
                                      platform::LinuxWorkspace::shared(), context, std::move(failed));
            }};
}

void installAgendaShell() {
    agenda::AgendaCapability::setSharedShell(agendaShell(), &platform::LogindSleepAndLock::shared());
    // Opened, each agenda tells the notification monitor of every state it publishes.
    const auto announced = [](agenda::AgendaCapability& agenda) -> capabilities::AgendaSource& {
        QObject::connect(&agenda, &agenda::AgendaCapability::stateChanged, &agenda,
                         [] { core::NotificationBus::shared().post(agendaStatePublished); });
        return agenda;
    };
    capabilities::installSharedAgendas(
        [announced]() -> capabilities::AgendaSource& { return announced(agenda::AgendaCapability::calendar()); },
        [announced]() -> capabilities::AgendaSource& { return announced(agenda::AgendaCapability::reminders()); });
    agenda::MokuAgendaCreation::setSharedCanSave([] {
        return onboarding::MokuOnboardingGate::shared().isComplete() && server::MokuServerAPI::credential().has_value();
    });
}

}  // namespace tavlo::app

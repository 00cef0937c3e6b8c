#include "app/ShellNotificationMonitor.h"

#include "capabilities/BatteryCapability.h"
#include "capabilities/LiveNotices.h"
#include "capabilities/MorningSummary.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/WakeCapability.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/MokuNotificationMonitor.h"
#include "notifications/MokuNotificationSound.h"
#include "platform/linux/LogindSleepAndLock.h"
#include "voice/MokuTaskTimer.h"
#include "vude/ZiboFocus.h"

namespace tavlo::app {

using namespace tavlo::notifications;

namespace {

// Every announcement that the rows, the chosen sources or the sound's switch may have changed.
void followMonitorSources(QObject* receiver, const std::function<void()>& changed) {
    QObject::connect(&core::Preferences::shared(), &core::Preferences::changed, receiver, changed);
    auto& summary = capabilities::MorningSummary::shared();
    QObject::connect(&summary, &capabilities::MorningSummary::textChanged, receiver, changed);
    QObject::connect(&summary, &capabilities::MorningSummary::unreadChanged, receiver, changed);
    auto& battery = capabilities::BatteryCapability::shared();
    QObject::connect(&battery, &capabilities::BatteryCapability::snapshotChanged, receiver, changed);
    auto& network = capabilities::NetworkCapability::shared();
    QObject::connect(&network, &capabilities::NetworkCapability::snapshotChanged, receiver, changed);
    for (capabilities::SwitchedCapability* capability :
         {static_cast<capabilities::SwitchedCapability*>(&battery),
          static_cast<capabilities::SwitchedCapability*>(&network),
          static_cast<capabilities::SwitchedCapability*>(&capabilities::WakeCapability::shared())}) {
        QObject::connect(capability, &capabilities::SwitchedCapability::enabledChanged, receiver, changed);
        QObject::connect(capability, &capabilities::SwitchedCapability::eventChanged, receiver, changed);
    }
    QObject::connect(&voice::MokuTaskTimer::shared(), &voice::MokuTaskTimer::aboutToChange, receiver, changed);
    // A timer does not count the time asleep: what came due meanwhile is due now.
    QObject::connect(&platform::LogindSleepAndLock::shared(), &platform::SleepAndLock::didWake, receiver, changed);
    for (const QString& name : {agendaStatePublished, notificationAccountChanged})
        core::NotificationBus::shared().observe(name, receiver, [changed](const core::Notification&) { changed(); });
}

// The earlier of the notices' next change and the task timer's end.
std::optional<QDateTime> nextMonitorTimedChange(const QDateTime& now) {
    std::optional<QDateTime> next = capabilities::LiveNotices::shared().nextChange();
    const std::optional<QDateTime> timerEnd = voice::MokuTaskTimer::shared().deadline();
    if (timerEnd && *timerEnd > now && (!next || *timerEnd < *next)) next = timerEnd;
    return next;
}

}  // namespace

ShellNotificationMonitorStart::ShellNotificationMonitorStart(NotificationHub& hub) : hub_(hub) {}

ShellNotificationMonitorStart::~ShellNotificationMonitorStart() = default;

void ShellNotificationMonitorStart::start() {
    if (monitor_) return;
    sound_ =
        std::make_unique<MokuNotificationSound>(core::Preferences::shared(), [] { return vude::ZiboFocus::quiet(); });
    MokuNotificationSound& sound = *sound_;
    monitor_ = std::make_unique<MokuNotificationMonitor>(MonitorEnvironment{
        LocalNotificationInbox::shared(), hub_, [] { return capabilities::LiveNotices::shared().notices(); },
        [](const QDateTime& now) { return voice::MokuTaskTimer::shared().rows(now); },
        [] {
            QList<MokuNotificationRow> rows;
            if (const auto row = capabilities::MorningSummary::shared().row()) {
                MokuNotificationRow summary;
                summary.id = row->id;
                summary.title = row->title;
                summary.detail = row->detail;
                summary.count = row->count;
                summary.signature = row->signature;
                summary.priority = row->priority;
                rows.append(summary);
            }
            return rows;
        },
        [&sound] { return sound.enabled(); }, [&sound] { sound.play(); }, core::processClock(),
        core::processScheduler(), followMonitorSources, nextMonitorTimedChange});
}

}  // namespace tavlo::app

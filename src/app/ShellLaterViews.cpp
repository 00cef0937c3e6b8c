#include "app/ShellLaterViews.h"

#include "app/ShellVoice.h"
#include "capabilities/LiveNotices.h"
#include "launcher/ApplicationOpener.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/ZiboNotificationHistory.h"
#include "platform/linux/LinuxWorkspace.h"
#include "surfaces/MokuIslandNotificationsView.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoice.h"

namespace tavlo::app {

namespace {

// The conversation hub's notification messages as the notification views read them.
class HubNotificationHistory : public notifications::NotificationHistorySource {
public:
    explicit HubNotificationHistory(voice::MokuVoice& hub) : hub_(hub) {
        connect(&hub_, &voice::MokuVoice::notificationMessagesChanged, this,
                &HubNotificationHistory::notificationHistoryChanged);
        connect(&hub_, &voice::MokuVoice::notificationHistoryErrorChanged, this,
                &HubNotificationHistory::notificationHistoryChanged);
    }

    QList<notifications::NotificationMessage> notificationMessages() const override {
        QList<notifications::NotificationMessage> messages;
        messages.reserve(hub_.notificationMessages().size());
        for (const auto& message : hub_.notificationMessages())
            messages << notifications::NotificationMessage{message.id, message.text, message.createdAt};
        return messages;
    }
    std::optional<QString> notificationHistoryError() const override { return hub_.notificationHistoryError(); }

private:
    voice::MokuVoice& hub_;
};

HubNotificationHistory& notificationHistory() {
    static HubNotificationHistory history(sharedVoiceHub());
    return history;
}

}  // namespace

ShellLaterViews::ShellLaterViews(std::function<surfaces::SurfaceEnvironment()> environment)
    : environment_(std::move(environment)) {}

QWidget* ShellLaterViews::notificationsTab(bool compact) {
    return new surfaces::MokuIslandNotificationsView(
        {environment(), notifications::LocalNotificationInbox::shared(), notificationHistory(),
         [] { return notifications::AppNotificationCapability::shared().sources(); },
         [] { return capabilities::LiveNotices::shared().notices(); },
         [](const QDateTime& now) { return voice::MokuTaskTimer::shared().rows(now); },
         [] { voice::MokuTaskTimer::shared().clear(); }, platform::LinuxWorkspace::shared(),
         platform::ApplicationFolders::fromEnvironment(),
         [](const QUrl& application) {
             launcher::ApplicationOpener::shared().open(application, &notificationHistory());
         }},
        compact);
}

}  // namespace tavlo::app

#include "app/ShellLaterViews.h"

#include "agenda/MokuAgendaCreation.h"
#include "app/ShellChat.h"
#include "app/ShellMeetings.h"
#include "app/ShellVoice.h"
#include "assistant/ZiboAssistant.h"
#include "capabilities/LiveNotices.h"
#include "launcher/ApplicationOpener.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/ZiboNotificationHistory.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/QtClipboard.h"
#include "server/MokuAccount.h"
#include "server/MokuNotes.h"
#include "surfaces/MokuIslandChatView.h"
#include "surfaces/MokuIslandMeetView.h"
#include "surfaces/MokuIslandNotificationsView.h"
#include "voice/MokuTaskTimer.h"
#include "voice/MokuVoice.h"
#include "voice/live/ZiboLiveSession.h"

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

// The chat's neighbours, one each for the process.
struct ChatNeighbours {
    HubChatVoice voice{sharedVoiceHub()};
    AssistantChat assistant{assistant::ZiboAssistant::shared()};
    LiveSessionChat live{voice::live::ZiboLiveSession::shared()};
    CreationChat creation{agenda::MokuAgendaCreation::shared(), sharedVoiceHub()};
    platform::QtClipboard clipboard;
};

ChatNeighbours& chatNeighbours() {
    static ChatNeighbours neighbours;
    return neighbours;
}

}  // namespace

ShellLaterViews::ShellLaterViews(std::function<surfaces::SurfaceEnvironment()> environment)
    : environment_(std::move(environment)) {}

QWidget* ShellLaterViews::chatTab() {
    auto& chat = chatNeighbours();
    return new surfaces::MokuIslandChatView({environment(), chat.voice, chat.assistant, chat.live, chat.creation,
                                             [&chat](const QString& text) { chat.clipboard.setText(text); }});
}

QWidget* ShellLaterViews::meetTab() {
    return new surfaces::MokuIslandMeetView({environment(), shellMeetingRecorder(), server::MokuNotes::shared(),
                                             [] { return server::MokuAccount::shared().signedIn(); }});
}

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

#pragma once

#include "app/ports/MokuVoice.h"
#include "notifications/NotificationHub.h"
#include "server/AccountNeighbours.h"
#include "voice/ConversationNeighbours.h"

#include <functional>

namespace tavlo::meetings {
class MeetingActivity;
class MokuMeeting;
}  // namespace tavlo::meetings
namespace tavlo::voice {
class MokuVoice;
}

namespace tavlo::app {

// The assistant session behind the hub's port. The assistant speaks nothing
// yet, so a spoken reply ends at once.
class HubAssistant : public voice::ConversationAssistant {
public:
    void cancel() override;
    void reset() override;
    void run(const QString& text, bool voice, voice::PerformCommand perform,
             std::function<void(QString)> completion) override;
    void speak(const QString& text, std::function<void()> completion) override;
};

// The real services around the hub: agenda creation, meetings, notes and
// memories, the drawer store, the morning summary, notification capture and
// the onboarding gate.
class HubNeighbours : public voice::ConversationNeighbours {
public:
    // `recorder` gives the program's meeting recorder, built on first use.
    HubNeighbours(const meetings::MeetingActivity& meeting, std::function<meetings::MokuMeeting&()> recorder)
        : meeting_(meeting), recorder_(std::move(recorder)) {}

    bool handleAgendaConfirmation(const QString& text, std::function<void(QString)> completion) override;
    void resetAgendaCreation() override;
    bool meetingActive() const override;
    bool appendMeetingNote(const QString& text) override;
    void resetAccountStores() override;
    void closePocketWindow() override;
    void resetMorningSummary() override;
    void resetNotificationCapture() override;
    void resetNotificationInbox() override;
    void synchronizeNotificationSelection() override;
    bool onboardingComplete() const override;

private:
    const meetings::MeetingActivity& meeting_;
    std::function<meetings::MokuMeeting&()> recorder_;
};

// The process's conversation hub, built with the real services on first use.
voice::MokuVoice& sharedVoiceHub();

// The hub as the shell, the account and the notification monitor see it.
// It reaches the hub only when called, so the account may hold it before the
// hub exists.
class ShellVoice : public ports::MokuVoice, public server::VoiceHubService, public notifications::NotificationHub {
public:
    void cancel() override;
    void welcomeAfterSetup(const QString& name) override;
    void showLocalAction(const QString& text) override;
    bool sessionActive() const override;
    void endWindowRecording() override;
    void dismissReplyBubble() override;
    void setLocalCommands(drawer::LocalCommandHandler handler) override;
    void accountDidSignIn(const std::optional<QString>& account) override;
    void accountDidSignOut() override;
    void synchronizeNotificationSources() override;
    void recordNotifications(const QList<notifications::MokuNotificationRow>& rows) override;
    void recordContentNotifications(const QList<notifications::LocalNotificationEntry>& entries) override;

    static ShellVoice& shared();
};

}  // namespace tavlo::app

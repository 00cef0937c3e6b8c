#include "app/ShellVoice.h"

#include "app/SharedAssistant.h"
#include "app/ShellMeetings.h"
#include "app/ShellNotificationMonitor.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include "agenda/MokuAgendaCreation.h"
#include "assistant/ZiboAssistant.h"
#include "capabilities/MorningSummary.h"
#include "core/Localization.h"
#include "core/NotificationBus.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "launcher/Store.h"
#include "meetings/MeetingActivity.h"
#include "meetings/MokuMeeting.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/VisibleNotificationCapture.h"
#include "onboarding/MokuOnboardingGate.h"
#include "platform/linux/LogindSleepAndLock.h"
#include "platform/linux/X11EscapeKey.h"
#include "pocket/PocketStore.h"
#include "server/MokuMemories.h"
#include "server/MokuNotes.h"
#include "server/MokuServerAPI.h"
#include "voice/MokuVoice.h"
#include "voice/QtSpeechRecorder.h"

namespace tavlo::app {

void HubAssistant::cancel() {
    assistant::ZiboAssistant::shared().cancel();
}

void HubAssistant::reset() {
    assistant::ZiboAssistant::shared().reset();
}

void HubAssistant::run(const QString& text, bool voice, voice::PerformCommand perform,
                       std::function<void(QString)> completion) {
    assistant::PerformLocalCommand local;
    if (perform) local = localCommandsForAssistant(std::move(perform));
    assistant::ZiboAssistant::shared().run(text, voice, std::move(local), nullptr, std::move(completion));
}

void HubAssistant::speak(const QString& text, std::function<void()> completion) {
    assistant::ZiboAssistant::shared().speak(text, std::move(completion));
}

bool HubNeighbours::handleAgendaConfirmation(const QString& text, std::function<void(QString)> completion) {
    return agenda::MokuAgendaCreation::shared().handleConfirmation(text, std::move(completion));
}

void HubNeighbours::resetAgendaCreation() {
    agenda::MokuAgendaCreation::shared().reset();
}

bool HubNeighbours::meetingActive() const {
    return meeting_.isActive();
}

bool HubNeighbours::appendMeetingNote(const QString& text) {
    return recorder_().appendNote(text);
}

void HubNeighbours::resetAccountStores() {
    server::MokuNotes::shared().reset();
    recorder_().accountChanged();
    server::MokuMemories::shared().reset();
}

void HubNeighbours::closePocketWindow() {
    pocket::PocketWindow::close(pocket::PocketStore::shared());
}

void HubNeighbours::resetMorningSummary() {
    capabilities::MorningSummary::shared().reset();
}

void HubNeighbours::resetNotificationCapture() {
    notifications::VisibleNotificationCapture::shared().reset();
}

void HubNeighbours::resetNotificationInbox() {
    notifications::LocalNotificationInbox::shared().reset();
}

void HubNeighbours::synchronizeNotificationSelection() {
    notifications::VisibleNotificationCapture::shared().synchronizeSelection();
}

bool HubNeighbours::onboardingComplete() const {
    return onboarding::MokuOnboardingGate::shared().isComplete();
}

voice::MokuVoice& sharedVoiceHub() {
    // Made in this order and so destroyed after the hub.
    static voice::MokuVoiceAPI api;
    static HubAssistant assistant;
    static HubNeighbours neighbours(meetings::MeetingActivity::shared(), shellMeetingRecorder);
    static platform::X11EscapeKey escapeKey;
    static voice::QtSpeechRecorders recorders;
    static voice::MokuVoice hub(
        voice::MokuVoiceEnvironment{core::processClock(), core::processScheduler(), core::Preferences::shared(), api,
                                    [] { return server::MokuServerAPI::credential().has_value(); }, assistant,
                                    neighbours, platform::LogindSleepAndLock::shared(), escapeKey, recorders,
                                    QDir(QFileInfo(launcher::Store::configURL().toLocalFile()).absolutePath())
                                        .filePath(QStringLiteral("notification-history")),
                                    QDir::tempPath()});
    return hub;
}

void ShellVoice::cancel() {
    sharedVoiceHub().cancel();
}

bool ShellVoice::sessionActive() const {
    return sharedVoiceHub().sessionActive();
}

void ShellVoice::endWindowRecording() {
    sharedVoiceHub().endWindowRecording();
}

void ShellVoice::dismissReplyBubble() {
    sharedVoiceHub().dismissReplyBubble();
}

void ShellVoice::setLocalCommands(drawer::LocalCommandHandler handler) {
    sharedVoiceHub().setPerform(std::move(handler));
}

void ShellVoice::welcomeAfterSetup(const QString& name) {
    sharedVoiceHub().welcomeAfterSetup(name);
}

void ShellVoice::showLocalAction(const QString& text) {
    sharedVoiceHub().showLocalAction(text);
}

void ShellVoice::accountDidSignIn(const std::optional<QString>& account) {
    sharedVoiceHub().accountDidSignIn(account);
    core::NotificationBus::shared().post(notificationAccountChanged);
}

void ShellVoice::accountDidSignOut() {
    sharedVoiceHub().accountDidSignOut();
    core::NotificationBus::shared().post(notificationAccountChanged);
}

void ShellVoice::synchronizeNotificationSources() {
    sharedVoiceHub().synchronizeNotificationSources();
}

void ShellVoice::recordNotifications(const QList<notifications::MokuNotificationRow>& rows) {
    sharedVoiceHub().recordNotifications(rows);
}

void ShellVoice::recordContentNotifications(const QList<notifications::LocalNotificationEntry>& entries) {
    sharedVoiceHub().recordContentNotifications(entries);
}

ShellVoice& ShellVoice::shared() {
    static ShellVoice voice;
    return voice;
}

}  // namespace tavlo::app

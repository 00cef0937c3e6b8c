#include "app/ShellDrawer.h"

#include <utility>

#include "pocket/PocketLibrary.h"

#include "agenda/AgendaCapability.h"
#include "agenda/MokuAgendaCreation.h"
#include "app/ApplicationControl.h"
#include "app/LauncherNotices.h"
#include "app/ports/MokuVoice.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "capabilities/LiveNotices.h"
#include "capabilities/MorningSummary.h"
#include "core/Logging.h"
#include "core/ProcessTime.h"
#include "drawer/QtDrawerWatches.h"
#include "launcher/ApplicationCatalog.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/LogindSleepAndLock.h"
#include "pocket/PocketStore.h"
#include "voice/MokuTaskTimer.h"

namespace tavlo::app {

bool ShellDrawerVoice::sessionActive() const {
    return voice_.sessionActive();
}

void ShellDrawerVoice::cancel() {
    voice_.cancel();
}

void ShellDrawerVoice::endWindowRecording() {
    voice_.endWindowRecording();
}

void ShellDrawerVoice::dismissReplyBubble() {
    voice_.dismissReplyBubble();
}

void ShellDrawerVoice::installLocalCommands(drawer::LocalCommandHandler handler) {
    voice_.setLocalCommands(handler);
    assistant_.setLocalCommands(std::move(handler));
}

void AssistantScreenAura::end() {
    assistant::tools::ZiboScreenAura::shared().end();
}

ShellReadyServices::ShellReadyServices(ApplicationControl& application, const core::Preferences& preferences,
                                       std::function<void()> startNotificationMonitor,
                                       std::function<pocket::PocketStore&()> drawers)
    : application_(application),
      preferences_(preferences),
      startNotificationMonitor_(std::move(startNotificationMonitor)),
      drawers_(std::move(drawers)) {}

ShellReadyServices::~ShellReadyServices() = default;

void ShellReadyServices::importShortcuts(launcher::Store& store) {
    pocket::PocketStore& drawers = drawers_();
    drawers.importShortcuts(store);
    // Told after the import, whose own save would otherwise clear the line at once.
    if (!launcherNotices_) launcherNotices_ = std::make_unique<LauncherNotices>(drawers);
    launcherNotices_->follow(store);
    launcherNotices_->tellSettingsRead(preferences_);
    for (const QString& text : std::exchange(setAsideToTell_, {})) launcherNotices_->tellSetAside(text);
}

void ShellReadyServices::tellSetAside(const QString& text) {
    if (launcherNotices_)
        launcherNotices_->tellSetAside(text);
    else
        setAsideToTell_.append(text);
}

void ShellReadyServices::refreshCatalogue() {
    launcher::ApplicationCatalog::shared().refresh();
}

void ShellReadyServices::startMorningSummary() {
    capabilities::MorningSummary::shared().start(&platform::LogindSleepAndLock::shared());
}

void ShellReadyServices::activateApplication() {
    application_.activate();
}

namespace {

drawer::LocalCommandServices systemLocalCommandServices() {
    return {
        core::processClock(),
        platform::LinuxWorkspace::shared(),
        voice::MokuTaskTimer::shared(),
        [] { return launcher::ApplicationCatalog::shared().items(); },
        [] { return capabilities::LiveNotices::shared().notices(); },
        [](const agenda::AgendaQuestion& question, std::function<void(QString)> reply) {
            agenda::AgendaCapability::calendar().answerCalendar(question, std::move(reply));
        },
        [](agenda::MokuCreationKind kind, const agenda::MokuSchedule& schedule) {
            return agenda::MokuAgendaCreation::shared().begin(kind, schedule);
        },
    };
}

}  // namespace

ShellDrawer::ShellDrawer(Desktop desktop, ports::MokuVoice& voice, ports::ZiboAssistant& assistant,
                         ApplicationControl& application, std::function<void()> startNotificationMonitor)
    : voice_(voice, assistant),
      ready_(application, desktop.preferences, std::move(startNotificationMonitor),
             []() -> pocket::PocketStore& { return pocket::PocketStore::shared(); }),
      watches_(std::make_unique<drawer::QtDrawerWatches>(desktop.pointer, desktop.preferences)),
      commands_(systemLocalCommandServices()),
      controller_(drawer::DrawerServices{
          desktop.preferences, desktop.gate, voice_, desktop.island, aura_, ready_, *watches_, desktop.hotKey,
          [this](QPointer<drawer::DrawerController> controller, QPointer<launcher::Store> store) {
              return commands_.handler(controller, store);
          }}) {
    // Dropped items that wait for a drawer bring the drawers forward, which the vude answers with its library.
    pocket::PocketWindow::shared().showPocket = [this] { controller_.showPocket(); };
}

ShellDrawer::~ShellDrawer() {
    pocket::PocketWindow::shared().showPocket = nullptr;
}

void ShellDrawer::start(launcher::Store& store, std::function<void()> openSettings) {
    controller_.start(store, std::move(openSettings));
}

}  // namespace tavlo::app

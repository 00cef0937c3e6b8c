#include "app/SharedAssistant.h"

#include <QJsonDocument>

#include "app/ports/DrawerController.h"
#include "assistant/ZiboAssistant.h"
#include "core/Localization.h"
#include "core/ProcessTime.h"
#include "voice/MokuVoiceCommand.h"

namespace tavlo::app {

void SharedAssistant::ensureCreated() {
    assistant::ZiboAssistant::shared().setAuxiliaryPresenter(
        [&drawer = drawer_](bool presented) { drawer.setAuxiliaryPresented(presented); });
}

}  // namespace tavlo::app

namespace tavlo::app {

assistant::PerformLocalCommand localCommandsForAssistant(drawer::LocalCommandHandler handler) {
    return [handler = std::move(handler)](const assistant::LocalCommand& command, std::function<void(QString)> reply) {
        std::optional<voice::MokuVoiceCommand> parsed;
        try {
            parsed = voice::MokuVoiceCommand::parse(QJsonDocument(command.fields).toJson(QJsonDocument::Compact),
                                                    core::processClock().now());
        } catch (const std::exception&) {
            // Read once already when the tool call came; only a date that has just left its window gets here.
            reply(core::localized("Yanıtımı tamamlayamadım. Bir kez daha deneyelim mi?"));
            return;
        }
        handler(*parsed, std::move(reply));
    };
}

void SharedAssistant::setLocalCommands(drawer::LocalCommandHandler handler) {
    assistant::ZiboAssistant::shared().setLocalCommands(localCommandsForAssistant(std::move(handler)));
}

}  // namespace tavlo::app

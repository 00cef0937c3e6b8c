#include "app/ShellLiveTools.h"

#include <QJsonDocument>

#include "app/SharedAssistant.h"
#include "app/ShellMeetings.h"
#include "app/ShellVoice.h"
#include "assistant/ErrorText.h"
#include "assistant/ZiboAssistant.h"
#include "assistant/tools/ScreenApplications.h"
#include "assistant/tools/ScreenTools.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "core/ProcessTime.h"
#include "launcher/ApplicationCatalog.h"
#include "meetings/MokuMeeting.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/X11DesktopApplications.h"
#include "server/MokuMemories.h"
#include "voice/MokuVoice.h"
#include "voice/MokuVoiceCommand.h"

namespace tavlo::app {
namespace {

assistant::ZiboAssistant& assistantSession() {
    return assistant::ZiboAssistant::shared();
}

assistant::AssistantTools& assistantTools() {
    return assistantSession().environment().tools;
}

}  // namespace

bool ShellLiveTools::screenEnabled() const {
    return assistantSession().screenEnabled();
}

QCoro::Task<bool> ShellLiveTools::approved(QString title, QString detail, core::CancellationToken cancellation) {
    return assistantSession().approved(std::move(title), std::move(detail), std::move(cancellation));
}

QCoro::Task<voice::live::LiveTools::Picture> ShellLiveTools::capture() {
    assistant::ZiboAssistantAttachment image;
    try {
        image = co_await assistantSession().capture();
    } catch (...) {
        throw voice::live::LiveToolFailure(assistant::errorMessage(std::current_exception()));
    }
    co_return Picture{image.name, image.mime, image.data};
}

bool ShellLiveTools::frontIsPrivate() const {
    platform::DesktopApplications& desktop = platform::X11DesktopApplications::shared();
    const std::optional<qint64> pid = desktop.frontmost();
    if (!pid) return false;
    const std::optional<platform::DesktopApplication> application = desktop.application(*pid);
    return application && assistant::tools::isPrivateApplication(application->applicationClass);
}

QCoro::Task<QString> ShellLiveTools::readUI(int limit) {
    return assistant::ZiboAssistant::screenTools().readUI(limit);
}

QCoro::Task<QString> ShellLiveTools::uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                              core::CancellationToken cancellation) {
    return assistant::ZiboAssistant::screenTools().uiAction(id, std::move(action), std::move(text), submit,
                                                            std::move(name), std::move(cancellation));
}

QCoro::Task<QString> ShellLiveTools::pressKeys(QString keys, core::CancellationToken cancellation) {
    return assistant::ZiboAssistant::screenTools().pressKeys(std::move(keys), std::move(cancellation));
}

QCoro::Task<QString> ShellLiveTools::scroll(bool down, int pages) {
    return assistant::ZiboAssistant::screenTools().scroll(down, pages);
}

QCoro::Task<QString> ShellLiveTools::searchMail(QString query) {
    return assistantTools().searchMail(std::move(query));
}

std::optional<QString> ShellLiveTools::namedFolder(const QString& word) const {
    return assistantTools().namedFolder(word);
}

QCoro::Task<bool> ShellLiveTools::openFolder(QString path) {
    return platform::LinuxWorkspace::shared().opened(QUrl::fromLocalFile(path));
}

std::optional<voice::live::LiveTools::Browser> ShellLiveTools::chooseBrowser(const std::optional<QString>& name) {
    const std::optional<assistant::AssistantTools::Browser> chosen = assistantTools().chooseBrowser(name);
    if (!chosen) return std::nullopt;
    return Browser{chosen->name, chosen->desktopFilePath};
}

QCoro::Task<bool> ShellLiveTools::openUrl(QUrl url, std::optional<Browser> browser) {
    // The address is one argument of the browser's own command, never a shell's.
    if (!browser) return platform::LinuxWorkspace::shared().opened(url);
    return platform::LinuxWorkspace::shared().openedWith(url, browser->desktopFilePath);
}

void ShellLiveTools::runAssistant(QString message, std::function<void()> cancelled,
                                  std::function<void(QString)> completion) {
    voice::PerformCommand perform = sharedVoiceHub().perform();
    assistant::PerformLocalCommand local;
    if (perform) local = localCommandsForAssistant(std::move(perform));
    assistantSession().run(std::move(message), true, std::move(local), std::move(cancelled), std::move(completion));
}

bool ShellLiveTools::performLocalCommand(const QJsonObject& command, std::function<void(QString)> reply) {
    const voice::PerformCommand& perform = sharedVoiceHub().perform();
    if (!perform) return false;
    std::optional<voice::MokuVoiceCommand> parsed;
    try {
        parsed = voice::MokuVoiceCommand::parse(QJsonDocument(command).toJson(QJsonDocument::Compact),
                                                core::processClock().now());
    } catch (const std::exception&) {
        return false;
    }
    perform(*parsed, std::move(reply));
    return true;
}

QCoro::Task<bool> ShellLiveTools::remember(QString text) {
    return server::MokuMemories::shared().add(std::move(text));
}

std::optional<QString> ShellLiveTools::memoryError() const {
    return server::MokuMemories::shared().error();
}

bool ShellLiveTools::appendMeetingNote(const QString& text) {
    return shellMeetingRecorder().appendNote(text);
}

QStringList ShellLiveTools::installedApplications() const {
    QStringList names;
    for (const launcher::Item& item : launcher::ApplicationCatalog::shared().items()) names.append(item.name);
    return names;
}

void ShellLiveTools::beginConversationGlow() {
    assistant::tools::ZiboScreenAura::shared().beginConversation(std::nullopt);
}

void ShellLiveTools::endScreenGlow() {
    assistant::tools::ZiboScreenAura::shared().end();
}

}  // namespace tavlo::app

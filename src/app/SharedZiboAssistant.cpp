#include <QCoreApplication>
#include <QTimeZone>

#include "app/SharedScreenTools.h"
#include "assistant/AssistantTrace.h"
#include "assistant/FileChooser.h"
#include "assistant/ScreenSession.h"
#include "assistant/VoiceCommandParser.h"
#include "assistant/ZiboAssistant.h"
#include "assistant/tools/ComputerTool.h"
#include "assistant/tools/DesktopTools.h"
#include "assistant/tools/SystemTools.h"
#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "assistant/tools/ZiboScreenAura.h"
#include "base/DeploymentConfig.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "core/ZiboLanguage.h"
#include "launcher/ApplicationNames.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/NotmuchMailIndex.h"
#include "platform/linux/QtClipPlayer.h"
#include "platform/linux/QtSpeechSynthesizer.h"
#include "platform/linux/X11ActiveWindowWatch.h"
#include "platform/linux/X11DesktopWindows.h"
#include "platform/linux/X11SyntheticPointer.h"
#include "platform/linux/X11WindowCapture.h"
#include "server/MokuWorkspaceAPI.h"

// The program's assistant over the Linux desktop: the shell chooses the
// backends, so the assistant itself sees only the platform's interfaces.
namespace tavlo::assistant {
namespace {

// The trace the shared assistant and its screen tools write.
LiveConversationTrace& sharedTrace() {
    static LiveConversationTrace trace;
    return trace;
}

}  // namespace

tools::ScreenTools& ZiboAssistant::screenTools() {
    static AssistantScreenSession session([]() -> ZiboAssistant& { return shared(); });
    return sharedScreenTools(session, sharedTrace());
}

tools::TargetWindow& tools::TargetWindow::shared() {
    static TargetWindow target(Services{
        platform::X11DesktopWindows::shared(),
        platform::X11ActiveWindowWatch::shared(),
        platform::X11WindowCapture::shared(),
        tools::ZiboScreenAura::shared(),
        QCoreApplication::applicationPid(),
        [] { return ZiboAssistant::shared().screenEnabled(); },
    });
    return target;
}

ZiboAssistant& ZiboAssistant::shared() {
    static tools::ComputerTool computer(tools::ComputerTool::Services{
        platform::X11DesktopWindows::shared(),
        platform::X11SyntheticPointer::shared(),
        tools::ZiboKeyboard::shared(),
        tools::TargetWindow::shared(),
        core::processScheduler(),
        [] { return shared().computerEnabled(); },
        [] { return shared().screenEnabled(); },
        [] { return platform::X11SyntheticPointer::shared().available(); },
    });
    const auto serverRequest = [](QString path, QString method, std::optional<QJsonObject> json,
                                  core::CancellationToken cancellation) {
        return server::MokuWorkspaceAPI::shared().request(std::move(path), std::move(method), std::move(json),
                                                          std::nullopt, std::move(cancellation));
    };
    static platform::NotmuchMailIndex mailIndex;
    static ZiboMail mail(mailIndex);
    static ZiboBrowsers browsers(
        core::Preferences::shared(), platform::ApplicationFolders::fromEnvironment(),
        QString::fromStdString(base::DeploymentConfig::current().bundleIdentifier()) + QStringLiteral(".desktop"),
        launcher::ApplicationNames::preferredLanguages());
    static SpokenReplies speech(SpokenReplies::Environment{
        core::Preferences::shared(),
        core::processScheduler(),
        serverRequest,
        platform::QtClipPlayer::shared(),
        platform::QtSpeechSynthesizer::shared(),
        [] { return core::ZiboLanguage::code(); },
    });
    static tools::DesktopTools desktopTools(mail, browsers, speech, platform::LinuxWorkspace::shared(),
                                            tools::TargetWindow::shared(), computer, tools::ZiboScreenAura::shared(),
                                            screenTools());
    static VoiceCommandParser commands(core::processClock());
    static DialogFileChooser chooser;
    static ZiboAssistant assistant(AssistantEnvironment{
        core::Preferences::shared(),
        core::processScheduler(),
        serverRequest,
        desktopTools,
        platform::LinuxWorkspace::shared(),
        commands,
        sharedTrace(),
        chooser,
        [] { return QString::fromUtf8(QTimeZone::systemTimeZoneId()); },
    });
    static const bool following = (tools::TargetWindow::shared().follow(), true);
    Q_UNUSED(following);
    return assistant;
}

}  // namespace tavlo::assistant

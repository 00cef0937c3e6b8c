#include <QTimeZone>

#include "app/ShellLiveTools.h"
#include "app/ShellVoice.h"
#include "assistant/ZiboAssistant.h"
#include "assistant/tools/TextLanguage.h"
#include "base/DeploymentConfig.h"
#include "core/ProcessTime.h"
#include "core/ZiboLanguage.h"
#include "platform/linux/PulseDuplexAudio.h"
#include "platform/linux/X11ApplicationProcesses.h"
#include "server/MokuWorkspaceAPI.h"
#include "voice/MokuVoice.h"
#include "voice/live/DuplexLiveAudio.h"
#include "voice/live/LiveNeighbours.h"
#include "voice/live/ZiboLiveSession.h"
#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::voice::live {
namespace {

// The deployment setting that names the realtime service (cmake/Deployment.cmake).
constexpr std::string_view kRealtimeUrlKey = "MokuRealtimeURL";

// The chat hub and the assistant around the live conversation.
class ShellLiveNeighbours : public LiveNeighbours {
public:
    void recordLive(const QString& text, bool isUser) override { app::sharedVoiceHub().recordLive(text, isUser); }
    std::optional<QString> recentConversationLanguage() const override {
        return app::sharedVoiceHub().recentConversationLanguage();
    }
    QString applicationLanguage() const override { return core::ZiboLanguage::code(); }
    std::optional<QString> plainLanguage(const QString& text) const override { return assistant::plainLanguage(text); }
    void cancelAssistant() override { assistant::ZiboAssistant::shared().cancel(); }
    QString timeZone() const override { return QString::fromUtf8(QTimeZone::systemTimeZoneId()); }
};

}  // namespace

// Defined by the shell: the conversation's neighbours live in the subsystems around it.
ZiboLiveSession& ZiboLiveSession::shared() {
    static ShellLiveNeighbours neighbours;
    static app::ShellLiveTools tools;
    // The speaker and microphone stay open to the end of the process, past the event loop.
    static auto* devices = new platform::PulseDuplexAudio;
    static auto* audio = new DuplexLiveAudio(*devices);
    static auto* session = new ZiboLiveSession(LiveEnvironment{
        core::processClock(),
        core::processScheduler(),
        server::workspaceRequest(),
        QUrl(QString::fromStdString(base::DeploymentConfig::current().string(kRealtimeUrlKey).value_or(std::string()))),
        neighbours,
        *audio,
        ZiboLiveTrace::shared(),
        tools,
        platform::X11ApplicationProcesses::shared(),
    });
    return *session;
}

}  // namespace tavlo::voice::live

#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

#include "core/Cancellation.h"
#include "core/Clock.h"
#include "server/MokuWorkspaceAPI.h"
#include "voice/live/LiveTools.h"
#include "voice/live/ZiboVoiceTaskContext.h"

namespace tavlo::platform {
class ApplicationProcesses;
struct ApplicationProcess;
}  // namespace tavlo::platform

namespace tavlo::voice::live {

class LiveAudio;
class LiveNeighbours;
class RealtimeConnection;
class ToolLink;
class ZiboLiveTrace;
class ZiboLiveWire;

struct LiveEnvironment {
    const core::Clock& clock;
    core::Scheduler& scheduler;
    // "/api/ai/live/start" and "/api/ai/live/end" on the maker's server.
    server::ServerRequest request;
    // The realtime service: wss, or ws on this machine only.
    QUrl realtimeOrigin;
    LiveNeighbours& neighbours;
    LiveAudio& audio;
    ZiboLiveTrace& trace;
    LiveTools& tools;
    platform::ApplicationProcesses& applications;
};

// The hands-free spoken conversation with the realtime model: its published
// state, its start and end, the secret from the maker's server and the end
// report, the one-second clock with the time limit, the transcript, the
// realtime protocol and the queue of the model's function calls. Main thread;
// the socket's and the audio's threads touch only the wire and the trace, and
// everything else comes back here behind the conversation token.
class ZiboLiveSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool isActive READ isActive NOTIFY phaseChanged)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(int maxSeconds READ maxSeconds NOTIFY maxSecondsChanged)
    Q_PROPERTY(float level READ level NOTIFY levelChanged)
    Q_PROPERTY(bool microphoneSilent READ microphoneSilent NOTIFY microphoneSilentChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool echoCancellation READ echoCancellation NOTIFY echoCancellationChanged)
    Q_PROPERTY(bool watching READ watching NOTIFY watchingChanged)

public:
    enum class Phase { idle, connecting, listening, speaking };
    Q_ENUM(Phase)

    static constexpr int kDefaultMaxSeconds = 600;
    static constexpr std::chrono::seconds kReadinessLimit{20};

    explicit ZiboLiveSession(LiveEnvironment environment, QObject* parent = nullptr);
    ~ZiboLiveSession() override;

    // The process's one conversation, defined by the shell with the real neighbours.
    static ZiboLiveSession& shared();

    Phase phase() const { return phase_; }
    bool isActive() const { return phase_ != Phase::idle; }
    int elapsed() const { return elapsed_; }
    int maxSeconds() const { return maxSeconds_; }
    float level() const { return level_; }
    bool microphoneSilent() const { return microphoneSilent_; }
    const std::optional<QString>& error() const { return error_; }
    QString errorText() const { return error_.value_or(QString()); }
    bool echoCancellation() const { return echoCancellation_; }
    bool watching() const { return watching_; }

    void start();
    void stop();
    void toggle();
    // The user's barge-in from the live bar.
    void interrupt();

    // What the tool calls and the protocol share, readable by tests.
    const ZiboVoiceTaskContext& taskContext() const { return taskContext_; }
    int runningTools() const { return runningTools_; }
    quint64 toolGeneration() const { return toolGeneration_; }
    bool needsFollowUp() const { return needsFollowUp_; }
    bool responseDone() const { return responseDone_; }
    bool awaitingUserTranscript() const { return awaitingUserTranscript_; }
    const std::optional<QString>& transcriptLanguage() const { return transcriptLanguage_; }
    // A delegated task runs: true while any delegated run is active.
    bool delegating() const { return activeDelegations_ > 0; }
    const QStringList& screenItems() const { return screenItems_; }
    const std::optional<QString>& lastScreenData() const { return lastScreenData_; }
    ZiboLiveWire& wire() const { return *wire_; }

    // The model's function call: queued behind the calls before it, its
    // output delivered, one follow-up response asked once all are in.
    void runTool(const QString& callID, const QString& name, const QString& arguments);
    // The tool table; never fails: every failure is a text for the model.
    QCoro::Task<QString> execute(QString name, QJsonObject args);
    void deliver(const QString& callID, const QString& output, quint64 token);
    void requestFollowUpIfReady();

    // Screen watching: the text for the model, "" when the session would
    // start it by itself and the user's screen help is off.
    QCoro::Task<QString> startWatching(bool announce);
    void stopWatching();
    // Takes and sends one picture when the rules allow; the capture's error text when it failed.
    QCoro::Task<std::optional<QString>> sendScreen(bool force);
    // The conversation glow, shortly after a tool opened something.
    void watchScreenAfterOpening();
    // The tools after which a watched screen is sent again.
    static const QSet<QString>& screenChanging();

    // Delegation of a long task to the text assistant.
    QCoro::Task<QString> delegate(QString request);
    // The request with the user's last spoken words appended.
    QCoro::Task<QString> withSpokenWords(QString request);

    // Local commands and application control.
    QCoro::Task<QString> localCommand(QString action, QString target, int minutes);
    // The name of the application now in front when it is the one asked
    // for and its window is ready, waiting about 3 s at most.
    QCoro::Task<std::optional<QString>> frontApp(std::optional<qint64> changedFrom, QString named);
    QCoro::Task<QString> closeApp(QString named);

signals:
    void phaseChanged(tavlo::voice::live::ZiboLiveSession::Phase phase);
    void elapsedChanged(int elapsed);
    void maxSecondsChanged(int maxSeconds);
    void levelChanged(float level);
    void microphoneSilentChanged(bool silent);
    void errorChanged(const QString& error);
    void echoCancellationChanged(bool enabled);
    void watchingChanged(bool watching);

private:
    // Lifecycle (ZiboLiveSession.cpp).
    struct StartReply {
        QString secret;  // used once, for the socket's handshake
        QString model;
        QString sessionID;
        int maxSeconds;
    };
    QCoro::Task<> runStart(quint64 token);
    QJsonObject startBody() const;
    // Nothing unless "secret", "model" and "sessionId" are strings.
    static std::optional<StartReply> parseStartReply(const QByteArray& reply);
    void failStart(quint64 token, const std::exception& failure);
    void finish(const std::optional<QString>& reason);
    void sendEndReport(QString sessionID, int seconds, QList<QPair<QString, QString>> lines);
    void tick();
    void recordTranscript(const QString& text, bool isUser);
    double uptimeSeconds() const;
    // The frontmost application's name, when it has one.
    std::optional<QString> frontApplicationName() const;

    // Audio (LiveSessionAudio.cpp).
    void startAudio();
    void startAudioAttempt(bool voiceProcessing);
    void stopAudio();
    void microphoneLevel(float level, qsizetype bytes, quint64 token);

    // Protocol (LiveProtocol.cpp).
    void connect(const QString& secret, const QString& model);
    // Ends a conversation still connecting at `deadline` (uptime), never before.
    void watchReadiness(std::chrono::milliseconds deadline, quint64 token);
    void receive(const QByteArray& message, quint64 token);
    void connectionFailed(const QString& reason, int httpStatus, quint64 token);
    void handle(const QString& type, const QJsonObject& event);
    void sessionCreated(const QJsonObject& event);
    void connectionReady();
    QCoro::Task<> followWatching(quint64 token);
    void followReplyLanguage(const QString& text);
    void userUtterance(const QJsonObject& event);
    void abandonTools();
    void serverError(const QJsonObject& event);

    // Tool calls (LiveToolCalls.cpp).
    QCoro::Task<> runQueued(QString callID, QString name, QJsonObject args, quint64 token, quint64 toolToken,
                            std::shared_ptr<ToolLink> previous, std::shared_ptr<ToolLink> link);
    QCoro::Task<> runBeside(QString callID, QString name, QJsonObject args, quint64 token, quint64 toolToken);
    bool toolStillWanted(quint64 token, quint64 toolToken, const ToolLink& link) const;
    QCoro::Task<QString> executeWith(QString name, QJsonObject args, core::CancellationToken cancellation);

    // The tool table's rows (LiveToolTable.cpp, LiveApplications.cpp).
    QCoro::Task<QString> openFolder(QString folder, core::CancellationToken cancellation);
    QCoro::Task<QString> openUrl(std::optional<QString> address, std::optional<QString> browser,
                                 core::CancellationToken cancellation);
    QCoro::Task<QString> lookAtScreen();
    QCoro::Task<QString> remember(QString content);
    QString takeNote(const QString& text);
    QString currentTime() const;
    QCoro::Task<QString> uiAction(qint64 id, QString action, QString text, bool submit, QString name,
                                  core::CancellationToken cancellation);
    QCoro::Task<QString> openApp(QString name);
    QString listApps() const;
    QCoro::Task<QString> closeAppWith(QString named, core::CancellationToken cancellation);
    QString stopTask();

    // Screen watching (ScreenWatching.cpp).
    void applicationActivated(const platform::ApplicationProcess& application);
    // Sends the picture as a user message, then deletes the oldest beyond two.
    void sendPicture(const QString& caption, const LiveTools::Picture& picture);

    void setPhase(Phase phase);
    void setElapsed(int elapsed);
    void setMaxSeconds(int seconds);
    void setLevel(float level);
    void setMicrophoneSilent(bool silent);
    void setError(const std::optional<QString>& error);
    void setEchoCancellation(bool enabled);

    LiveEnvironment env_;
    std::shared_ptr<ZiboLiveWire> wire_;
    // The conversation's socket, which the wire owns; waited for when the session goes.
    std::weak_ptr<RealtimeConnection> connection_;

    Phase phase_ = Phase::idle;
    int elapsed_ = 0;
    int maxSeconds_ = kDefaultMaxSeconds;
    float level_ = 0;
    bool microphoneSilent_ = false;
    double lastMicrophoneSignal_ = 0;
    double lastMicrophoneTrace_ = 0;
    std::optional<QString> error_;
    bool echoCancellation_ = true;
    bool watching_ = false;
    bool audioRunning_ = false;
    std::optional<QString> sessionID_;
    core::TimerHandle clock_;
    core::TimerHandle connectionTimeout_;
    quint64 generation_ = 0;
    bool responseDone_ = true;
    ZiboVoiceTaskContext taskContext_;
    std::optional<QString> contextItemID_;
    QList<QPair<QString, QString>> spokenLines_;  // role, text
    bool awaitingUserTranscript_ = false;
    std::optional<QString> transcriptLanguage_;
    // The language the conversation began in: the user's, which a short answer never leaves.
    QString userLanguage_;
    quint64 toolGeneration_ = 0;
    int runningTools_ = 0;
    bool needsFollowUp_ = false;
    std::shared_ptr<ToolLink> toolChain_;
    // Withdraws the approvals of abandoned tools.
    core::CancellationToken toolCancellation_;
    int activeDelegations_ = 0;
    QMetaObject::Connection appObserver_;
    bool capturing_ = false;
    double lastScreenAt_ = 0;
    std::optional<QString> lastScreenData_;
    QStringList screenItems_;
};

}  // namespace tavlo::voice::live

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/Clock.h"
#include "core/PreferenceKey.h"
#include "voice/ConversationNeighbours.h"
#include "voice/MokuChatMessage.h"
#include "voice/MokuVoiceAPI.h"
#include "voice/SpeechRecorder.h"

namespace tavlo::core {
class Preferences;
}

namespace tavlo::platform {
class EscapeKey;
class SleepAndLock;
}  // namespace tavlo::platform

namespace tavlo::notifications {
class MokuNotificationJournal;
struct LocalNotificationEntry;
struct MokuNotificationRow;
}  // namespace tavlo::notifications

namespace tavlo::voice {

struct MokuVoiceEnvironment {
    core::Clock& clock;
    core::Scheduler& scheduler;
    // Holds the hourly request list and the voice switch.
    core::Preferences& preferences;
    MokuVoiceAPI& api;
    // Whether the user is signed in.
    std::function<bool()> keyAvailable;
    ConversationAssistant& assistant;
    ConversationNeighbours& neighbours;
    platform::SleepAndLock& sleepAndLock;
    platform::EscapeKey& escapeKey;
    SpeechRecorders& recorders;
    // The per-account notification journals live here.
    QString notificationDirectory;
    // Each recording gets a private folder in here.
    QString temporaryDirectory;
};

// The conversation hub behind the chat: the message list, the reply bubble,
// typed and spoken requests and where they are answered, the server-side chat
// history and the signed-in account's notification history. Main thread only;
// every deferred step holds the hub weakly and checks the request counter.
class MokuVoice : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(double inputLevel READ inputLevel NOTIFY recordingChanged)
    Q_PROPERTY(double recordingSeconds READ recordingSeconds NOTIFY recordingChanged)
    Q_PROPERTY(bool composerRecording READ composerRecording NOTIFY recordingChanged)
    Q_PROPERTY(bool sessionActive READ sessionActive NOTIFY sessionActiveChanged)
    Q_PROPERTY(QString transcript READ transcript NOTIFY transcriptChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool showingOlderHistory READ showingOlderHistory NOTIFY historyStateChanged)
    Q_PROPERTY(bool loadingOlderHistory READ loadingOlderHistory NOTIFY historyStateChanged)

public:
    enum class Phase { idle, permission, listening, transcribing, thinking, reply };
    Q_ENUM(Phase)

    // When this hour's chat requests were sent, in seconds since the epoch.
    static inline const core::PreferenceKey<QJsonArray> requestTimes{QStringLiteral("mokuVoiceRequestTimes"), {}};
    static constexpr int kMaxMessages = 260;
    static constexpr int kMaxNotificationMessages = 200;
    static constexpr int kMaxRequestGraphemes = 2000;
    static constexpr int kMaxReplyCharacters = 9000;
    static constexpr int kRequestsPerHour = 30;
    static constexpr int kHistoryPageSize = 60;
    static constexpr qint64 kRecentWindowSeconds = 604'800;

    explicit MokuVoice(MokuVoiceEnvironment environment, QObject* parent = nullptr);
    ~MokuVoice() override;

    // The stored voice switch; on when missing or not a Boolean.
    static bool enabled(const core::Preferences& preferences);

    Phase phase() const { return phase_; }
    bool isBusy() const;
    double inputLevel() const { return inputLevel_; }
    double recordingSeconds() const { return recordingSeconds_; }
    bool composerRecording() const { return composerRecording_; }
    bool sessionActive() const { return sessionActive_; }
    // The request in progress came by voice.
    bool isVoiceRequest() const { return isVoiceRequest_; }
    const std::optional<QString>& message() const { return message_; }
    const QString& transcript() const { return transcript_; }
    const QList<MokuChatMessage>& messages() const { return messages_; }
    const QList<MokuChatMessage>& notificationMessages() const { return notificationMessages_; }
    const std::optional<QString>& notificationHistoryError() const { return notificationHistoryError_; }
    const QString& draft() const { return draft_; }
    void setDraft(const QString& draft);
    bool showingOlderHistory() const { return showingOlderHistory_; }
    bool loadingOlderHistory() const { return loadingOlderHistory_; }
    const std::optional<QString>& notificationAccount() const { return notificationAccount_; }

    // The local command handler, installed once by the drawer controller.
    const PerformCommand& perform() const { return perform_; }
    void setPerform(PerformCommand perform) { perform_ = std::move(perform); }

    // Stops everything in progress: the assistant, a request, a recording, a session.
    void cancel();
    // Closes the reply bubble when nothing is in progress.
    void dismissReplyBubble();
    // The conversation the chat lists: the last seven days unless older history is shown.
    QList<MokuChatMessage> visibleMessages() const;

    // Typed requests and replies.
    bool submitText(const QString& text);
    void show(const QString& text);
    void showLocalAction(const QString& text);
    static std::optional<MokuVoiceCommand> localCommand(const QString& text);
    static std::optional<QString> noteContent(const QString& text);

    // Recording.
    void toggleSession();
    void toggleCompanionListening();
    void beginMessageRecording();
    void sendMessageRecording();
    void stopMessageRecording();
    void discardMessageRecording();
    void releaseHold();
    void endWindowRecording();
    void cancelVoiceRequest();
    static double normalizedInputLevel(float averagePower);

    // History, notification history and account changes.
    void syncHistory(bool force);
    void loadOlderHistory();
    bool canLoadOlderHistory() const;
    void showRecentHistory();
    std::optional<QString> recentConversationLanguage() const;
    void publishLocal(const QString& text, const QString& id);
    void recordNotifications(const QList<notifications::MokuNotificationRow>& rows);
    void recordContentNotifications(const QList<notifications::LocalNotificationEntry>& entries);
    void synchronizeNotificationSources();
    void accountDidSignIn(const std::optional<QString>& notificationAccount);
    void accountDidSignOut();
    void welcomeAfterSetup(const QString& name);
    void recordLive(const QString& text, bool isUser);

signals:
    void phaseChanged();
    void messageChanged();
    void transcriptChanged();
    void messagesChanged();
    void notificationMessagesChanged();
    void notificationHistoryErrorChanged();
    void draftChanged();
    void recordingChanged();  // inputLevel, recordingSeconds, composerRecording
    void sessionActiveChanged();
    void historyStateChanged();  // showingOlderHistory, loadingOlderHistory

private:
    // Requests.
    void answer(const QString& text);
    QList<double> recentRequestTimes() const;
    void storeRequestTime(QList<double> kept);

    // Recording.
    void begin(bool composer);
    void record();
    void meterTick();
    void finishRecording(bool send);
    void transcribed(VoiceResult<QString> result, bool send, bool composer);
    void listenAgain();
    void cleanup();
    void encodeError(SpeechRecorder* recorder);
    bool stillWanted() const;

    // History.
    void loadRecentHistoryPage(std::optional<QString> before, QDateTime cutoff, quint64 generation, bool replacing);
    void historyPage(VoiceResult<MokuChatHistoryPage> result, QDateTime cutoff, quint64 generation, bool replacing);
    QString conversationLanguage() const;
    void updateNotificationHistoryError();
    void resetAccountStoresSoon();
    MokuChatMessage notificationMessage(const QString& id, const QString& text, const QDateTime& date) const;

    // State.
    void append(MokuChatMessage message);
    static QList<MokuChatMessage> uniqueMessages(QList<MokuChatMessage> list);
    MokuChatMessage newMessage(const QString& text, bool isUser, bool includeInContext) const;
    void setPhase(Phase phase);
    void setMessage(std::optional<QString> message);
    void setTranscript(const QString& transcript);
    void setSessionActive(bool active);
    void setComposerRecording(bool recording);
    void setLevels(double level, double seconds);
    void setLoadingOlderHistory(bool loading);
    void setShowingOlderHistory(bool showing);
    void setMessages(QList<MokuChatMessage> messages);
    void setNotificationMessages(QList<MokuChatMessage> messages);

    MokuVoiceEnvironment environment_;
    Phase phase_ = Phase::idle;
    double inputLevel_ = 0;
    double recordingSeconds_ = 0;
    bool composerRecording_ = false;
    std::optional<QString> message_;
    QString transcript_;
    PerformCommand perform_;
    QList<MokuChatMessage> messages_;
    QString draft_;
    std::optional<MokuVoiceCommand::Action> currentAction_;
    bool sessionActive_ = false;
    QDateTime silenceSince_;
    double lastSpeechAt_ = 0;
    int speechFrames_ = 0;
    bool awaitingReply_ = false;
    bool historyLoaded_ = false;
    bool historyHasMore_ = false;
    std::optional<QString> oldestHistoryID_;
    bool showingOlderHistory_ = false;
    bool loadingOlderHistory_ = false;
    std::optional<MokuChatMessage> onboardingGreeting_;
    std::unique_ptr<notifications::MokuNotificationJournal> notificationJournal_;
    std::optional<QString> notificationAccount_;
    quint64 historyGeneration_ = 0;
    std::optional<QString> notificationHistoryError_;
    QList<MokuChatMessage> notificationMessages_;
    bool isVoiceRequest_ = false;
    std::unique_ptr<SpeechRecorder> recorder_;
    std::optional<QString> recordingFolder_;
    core::TimerHandle limitTimer_;
    core::TimerHandle meterTimer_;
    bool held_ = false;
    quint64 generation_ = 0;
    float speechPeak_ = -160.0f;
};

}  // namespace tavlo::voice

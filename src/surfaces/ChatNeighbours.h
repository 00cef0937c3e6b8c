#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "surfaces/ChatRules.h"

class QWidget;

namespace tavlo::surfaces {

// One bubble of the chat.
struct ChatMessage {
    QString id;
    QString text;
    bool isUser = false;
    friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

// The conversation hub as the chat view reads and drives it. Main thread only.
class ChatVoice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The conversation, newest last; notifications are not among them.
    virtual QList<ChatMessage> visibleMessages() const = 0;
    // A request or a recording is under way.
    virtual bool isBusy() const = 0;
    virtual bool composerRecording() const = 0;
    // The composer recording's microphone level, 0…1.
    virtual double inputLevel() const = 0;
    // The reply bubble's text; none while no bubble shows.
    virtual std::optional<QString> reply() const = 0;
    virtual QString draft() const = 0;
    virtual void setDraft(const QString& draft) = 0;
    // False, doing nothing, for a busy hub or a blank or too long text.
    virtual bool submitText(const QString& text) = 0;
    virtual void cancel() = 0;
    virtual void sendMessageRecording() = 0;
    virtual void discardMessageRecording() = 0;
    virtual void showRecentHistory() = 0;
    virtual void syncHistory(bool force) = 0;
    virtual void showLocalAction(const QString& text) = 0;

signals:
    void messagesChanged();
    // The hub's phase changed (busy or not, the reply bubble).
    void phaseChanged();
    void draftChanged();
    void recordingChanged();
};

// The assistant's step that waits for the user's approval.
struct ChatApproval {
    QString title;
    QString detail;
};

// The assistant as the chat view sees it.
class ChatAssistant : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual std::optional<ChatApproval> approval() const = 0;
    // What the running request is doing; empty when it says nothing.
    virtual QString status() const = 0;
    virtual void decide(bool approved) = 0;

signals:
    void changed();
};

// The realtime conversation as the chat view's live bar sees it.
class ChatLive : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual chat::LivePhase phase() const = 0;
    bool isActive() const { return phase() != chat::LivePhase::idle; }
    // Microphone level 0…1.
    virtual double level() const = 0;
    virtual bool microphoneSilent() const = 0;
    virtual bool echoCancellation() const = 0;
    virtual int elapsed() const = 0;
    virtual int maxSeconds() const = 0;
    virtual std::optional<QString> error() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void interrupt() = 0;

signals:
    void changed();
    void levelChanged();
};

// The agenda draft under review and the card that edits it.
class ChatCreation : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool hasDraft() const = 0;
    // The card; `result` gets the reply text after a save or a cancel.
    virtual QWidget* makeCard(std::function<void(QString)> result) = 0;

signals:
    void changed();
};

}  // namespace tavlo::surfaces

#pragma once

#include "surfaces/ChatNeighbours.h"

namespace tavlo::agenda {
class MokuAgendaCreation;
}
namespace tavlo::assistant {
class ZiboAssistant;
}
namespace tavlo::voice {
class MokuVoice;
}
namespace tavlo::voice::live {
class ZiboLiveSession;
}

namespace tavlo::app {

// The conversation hub as the chat view reads and drives it.
class HubChatVoice : public surfaces::ChatVoice {
public:
    explicit HubChatVoice(voice::MokuVoice& hub);

    QList<surfaces::ChatMessage> visibleMessages() const override;
    bool isBusy() const override;
    bool composerRecording() const override;
    double inputLevel() const override;
    std::optional<QString> reply() const override;
    QString draft() const override;
    void setDraft(const QString& draft) override;
    bool submitText(const QString& text) override;
    void cancel() override;
    void sendMessageRecording() override;
    void discardMessageRecording() override;
    void showRecentHistory() override;
    void syncHistory(bool force) override;
    void showLocalAction(const QString& text) override;

private:
    voice::MokuVoice& hub_;
};

class AssistantChat : public surfaces::ChatAssistant {
public:
    explicit AssistantChat(assistant::ZiboAssistant& assistant);

    std::optional<surfaces::ChatApproval> approval() const override;
    QString status() const override;
    void decide(bool approved) override;

private:
    assistant::ZiboAssistant& assistant_;
};

class LiveSessionChat : public surfaces::ChatLive {
public:
    explicit LiveSessionChat(voice::live::ZiboLiveSession& session);

    surfaces::chat::LivePhase phase() const override;
    double level() const override;
    bool microphoneSilent() const override;
    bool echoCancellation() const override;
    int elapsed() const override;
    int maxSeconds() const override;
    std::optional<QString> error() const override;
    void start() override;
    void stop() override;
    void interrupt() override;

private:
    voice::live::ZiboLiveSession& session_;
};

// The open agenda draft and its card, whose answer goes to the chat.
class CreationChat : public surfaces::ChatCreation {
public:
    CreationChat(agenda::MokuAgendaCreation& creation, voice::MokuVoice& hub);

    bool hasDraft() const override;
    QWidget* makeCard(std::function<void(QString)> result) override;

private:
    agenda::MokuAgendaCreation& creation_;
    voice::MokuVoice& hub_;
};

}  // namespace tavlo::app

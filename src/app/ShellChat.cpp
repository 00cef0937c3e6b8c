#include "app/ShellChat.h"

#include "agenda/MokuAgendaCreation.h"
#include "agenda/VoiceActivity.h"
#include "agenda/views/MokuCreationCard.h"
#include "app/AgendaWiring.h"
#include "assistant/ZiboAssistant.h"
#include "voice/MokuVoice.h"
#include "voice/live/ZiboLiveSession.h"

namespace tavlo::app {

namespace {

using voice::live::ZiboLiveSession;

// Whether the hub is busy, as the agenda card asks it.
class HubActivity : public agenda::VoiceActivity {
public:
    explicit HubActivity(voice::MokuVoice& hub, QObject* parent) : VoiceActivity(parent), hub_(hub) {
        connect(&hub_, &voice::MokuVoice::phaseChanged, this, &VoiceActivity::busyChanged);
    }
    bool isBusy() const override { return hub_.isBusy(); }

private:
    voice::MokuVoice& hub_;
};

}  // namespace

HubChatVoice::HubChatVoice(voice::MokuVoice& hub) : hub_(hub) {
    connect(&hub_, &voice::MokuVoice::messagesChanged, this, &ChatVoice::messagesChanged);
    connect(&hub_, &voice::MokuVoice::historyStateChanged, this, &ChatVoice::messagesChanged);
    connect(&hub_, &voice::MokuVoice::phaseChanged, this, &ChatVoice::phaseChanged);
    connect(&hub_, &voice::MokuVoice::messageChanged, this, &ChatVoice::phaseChanged);
    connect(&hub_, &voice::MokuVoice::draftChanged, this, &ChatVoice::draftChanged);
    connect(&hub_, &voice::MokuVoice::recordingChanged, this, &ChatVoice::recordingChanged);
}

QList<surfaces::ChatMessage> HubChatVoice::visibleMessages() const {
    QList<surfaces::ChatMessage> messages;
    const auto visible = hub_.visibleMessages();
    messages.reserve(visible.size());
    for (const auto& message : visible) messages << surfaces::ChatMessage{message.id, message.text, message.isUser};
    return messages;
}

bool HubChatVoice::isBusy() const {
    return hub_.isBusy();
}

bool HubChatVoice::composerRecording() const {
    return hub_.composerRecording();
}

double HubChatVoice::inputLevel() const {
    return hub_.inputLevel();
}

std::optional<QString> HubChatVoice::reply() const {
    return hub_.message();
}

QString HubChatVoice::draft() const {
    return hub_.draft();
}

void HubChatVoice::setDraft(const QString& draft) {
    hub_.setDraft(draft);
}

bool HubChatVoice::submitText(const QString& text) {
    return hub_.submitText(text);
}

void HubChatVoice::cancel() {
    hub_.cancel();
}

void HubChatVoice::sendMessageRecording() {
    hub_.sendMessageRecording();
}

void HubChatVoice::discardMessageRecording() {
    hub_.discardMessageRecording();
}

void HubChatVoice::showRecentHistory() {
    hub_.showRecentHistory();
}

void HubChatVoice::syncHistory(bool force) {
    hub_.syncHistory(force);
}

void HubChatVoice::showLocalAction(const QString& text) {
    hub_.showLocalAction(text);
}

AssistantChat::AssistantChat(assistant::ZiboAssistant& assistant) : assistant_(assistant) {
    connect(&assistant_, &assistant::ZiboAssistant::approvalChanged, this, &ChatAssistant::changed);
    connect(&assistant_, &assistant::ZiboAssistant::statusChanged, this, &ChatAssistant::changed);
}

std::optional<surfaces::ChatApproval> AssistantChat::approval() const {
    const auto& approval = assistant_.approval();
    if (!approval) return std::nullopt;
    return surfaces::ChatApproval{approval->title, approval->detail};
}

QString AssistantChat::status() const {
    return assistant_.status();
}

void AssistantChat::decide(bool approved) {
    assistant_.decide(approved);
}

LiveSessionChat::LiveSessionChat(ZiboLiveSession& session) : session_(session) {
    connect(&session_, &ZiboLiveSession::phaseChanged, this, &ChatLive::changed);
    connect(&session_, &ZiboLiveSession::elapsedChanged, this, &ChatLive::changed);
    connect(&session_, &ZiboLiveSession::maxSecondsChanged, this, &ChatLive::changed);
    connect(&session_, &ZiboLiveSession::microphoneSilentChanged, this, &ChatLive::changed);
    connect(&session_, &ZiboLiveSession::errorChanged, this, &ChatLive::changed);
    connect(&session_, &ZiboLiveSession::echoCancellationChanged, this, &ChatLive::changed);
    connect(&session_, &ZiboLiveSession::levelChanged, this, &ChatLive::levelChanged);
}

surfaces::chat::LivePhase LiveSessionChat::phase() const {
    switch (session_.phase()) {
        case ZiboLiveSession::Phase::idle:
            return surfaces::chat::LivePhase::idle;
        case ZiboLiveSession::Phase::connecting:
            return surfaces::chat::LivePhase::connecting;
        case ZiboLiveSession::Phase::listening:
            return surfaces::chat::LivePhase::listening;
        case ZiboLiveSession::Phase::speaking:
            return surfaces::chat::LivePhase::speaking;
    }
    return surfaces::chat::LivePhase::idle;
}

double LiveSessionChat::level() const {
    return session_.level();
}

bool LiveSessionChat::microphoneSilent() const {
    return session_.microphoneSilent();
}

bool LiveSessionChat::echoCancellation() const {
    return session_.echoCancellation();
}

int LiveSessionChat::elapsed() const {
    return session_.elapsed();
}

int LiveSessionChat::maxSeconds() const {
    return session_.maxSeconds();
}

std::optional<QString> LiveSessionChat::error() const {
    return session_.error();
}

void LiveSessionChat::start() {
    session_.start();
}

void LiveSessionChat::stop() {
    session_.stop();
}

void LiveSessionChat::interrupt() {
    session_.interrupt();
}

CreationChat::CreationChat(agenda::MokuAgendaCreation& creation, voice::MokuVoice& hub)
    : creation_(creation), hub_(hub) {
    connect(&creation_, &agenda::MokuAgendaCreation::changed, this, &ChatCreation::changed);
}

bool CreationChat::hasDraft() const {
    return creation_.draft().has_value();
}

QWidget* CreationChat::makeCard(std::function<void(QString)> result) {
    auto* activity = new HubActivity(hub_, nullptr);
    auto* card = new agenda::views::MokuCreationCard(creation_, *activity, agendaShell(), std::move(result));
    // The activity lives as long as the card that reads it.
    activity->setParent(card);
    return card;
}

}  // namespace tavlo::app

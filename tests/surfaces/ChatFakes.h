#pragma once

#include <QStringList>
#include <QWidget>

#include "surfaces/ChatNeighbours.h"

namespace tavlo::surfaces::test {

// A conversation hub the test sets; every call goes to the shared log.
class FakeChatVoice : public ChatVoice {
public:
    explicit FakeChatVoice(QStringList& log) : log_(log) {}

    QList<ChatMessage> messages;
    bool busy = false;
    bool recording = false;
    double level = 0;
    std::optional<QString> replyText;
    QString draftText;
    bool accepts = true;

    QList<ChatMessage> visibleMessages() const override { return messages; }
    bool isBusy() const override { return busy; }
    bool composerRecording() const override { return recording; }
    double inputLevel() const override { return level; }
    std::optional<QString> reply() const override { return replyText; }
    QString draft() const override { return draftText; }
    void setDraft(const QString& draft) override {
        if (draft == draftText) return;
        draftText = draft;
        emit draftChanged();
    }
    bool submitText(const QString& text) override {
        log_ << "submit " + text;
        return accepts && !busy && !text.trimmed().isEmpty() && text.size() <= 2000;
    }
    void cancel() override { log_ << "cancel"; }
    void sendMessageRecording() override { log_ << "sendRecording"; }
    void discardMessageRecording() override { log_ << "discardRecording"; }
    void showRecentHistory() override { log_ << "showRecentHistory"; }
    void syncHistory(bool force) override { log_ << QStringLiteral("syncHistory %1").arg(force); }
    void showLocalAction(const QString& text) override { log_ << "localAction " + text; }

    void setMessages(QList<ChatMessage> list) {
        messages = std::move(list);
        emit messagesChanged();
    }
    void setBusy(bool value) {
        busy = value;
        emit phaseChanged();
    }
    void setRecording(bool value, double newLevel = 0) {
        recording = value;
        level = newLevel;
        emit recordingChanged();
    }

private:
    QStringList& log_;
};

class FakeChatAssistant : public ChatAssistant {
public:
    explicit FakeChatAssistant(QStringList& log) : log_(log) {}

    std::optional<ChatApproval> pending;
    QString statusText;

    std::optional<ChatApproval> approval() const override { return pending; }
    QString status() const override { return statusText; }
    void decide(bool approved) override { log_ << QStringLiteral("decide %1").arg(approved); }
    void ask(ChatApproval approval) {
        pending = std::move(approval);
        emit changed();
    }

private:
    QStringList& log_;
};

class FakeChatLive : public ChatLive {
public:
    explicit FakeChatLive(QStringList& log) : log_(log) {}

    chat::LivePhase current = chat::LivePhase::idle;
    double currentLevel = 0;
    bool silent = false;
    bool echo = true;
    int elapsedSeconds = 0;
    int limit = 600;
    std::optional<QString> failure;

    chat::LivePhase phase() const override { return current; }
    double level() const override { return currentLevel; }
    bool microphoneSilent() const override { return silent; }
    bool echoCancellation() const override { return echo; }
    int elapsed() const override { return elapsedSeconds; }
    int maxSeconds() const override { return limit; }
    std::optional<QString> error() const override { return failure; }
    void start() override { log_ << "live start"; }
    void stop() override { log_ << "live stop"; }
    void interrupt() override { log_ << "live interrupt"; }
    void set(chat::LivePhase phase) {
        current = phase;
        emit changed();
    }
    void setLevel(double level) {
        currentLevel = level;
        emit levelChanged();
    }

private:
    QStringList& log_;
};

class FakeChatCreation : public ChatCreation {
public:
    bool open = false;
    std::function<void(QString)> result;

    bool hasDraft() const override { return open; }
    QWidget* makeCard(std::function<void(QString)> reply) override {
        result = std::move(reply);
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("creationCard"));
        card->setFixedHeight(40);
        return card;
    }
    void setOpen(bool value) {
        open = value;
        emit changed();
    }
};

}  // namespace tavlo::surfaces::test

#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "surfaces/SurfaceEnvironment.h"

class QAbstractButton;
class QLabel;
class QListView;
class QVBoxLayout;

namespace tavlo::surfaces {

class BubbleDelegate;
class ChatAssistant;
class ChatComposer;
class ChatCreation;
class ChatLive;
class ChatLiveBar;
class ChatMessageModel;
struct ChatMessage;
class ChatVoice;

struct ChatServices {
    SurfaceEnvironment environment;
    ChatVoice& voice;
    ChatAssistant& assistant;
    ChatLive& live;
    ChatCreation& creation;
    // Puts a plain text on the clipboard, replacing what it held.
    std::function<void(const QString&)> copy;
};

// The assistant chat: the conversation as a lazily painted list of bubbles
// (or, while empty, four quick prompts), the agenda draft's card, the
// approval card and the thinking line, over the text composer or, while a
// realtime conversation runs, the live bar. It owns no data: it redraws as
// the hub, the assistant, the live session and the agenda draft publish.
class MokuIslandChatView : public QWidget {
    Q_OBJECT
public:
    explicit MokuIslandChatView(ChatServices services, QWidget* parent = nullptr);

    QListView* list() const { return list_; }
    BubbleDelegate* bubbles() const { return delegate_; }
    ChatComposer* composer() const { return composer_; }
    ChatLiveBar* liveBar() const { return liveBar_; }
    QWidget* emptyState() const { return empty_; }
    QList<QAbstractButton*> promptChips() const { return chips_; }
    QWidget* approvalCard() const { return approval_; }
    QLabel* thinkingLine() const { return thinkingText_; }
    QLabel* liveError() const { return liveError_; }
    // "Kopyala" on a bubble: its raw text, markup and all.
    void copyMessage(int row);
    // The list stands at its end.
    bool atBottom() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshMessages();
    void tellNewAnswer(const QList<ChatMessage>& messages);
    void refreshState();
    void refreshCreation();
    void refreshApproval();
    void scrollToBottom();
    void choosePrompt(int index);
    QWidget* makeEmptyState();
    QWidget* makeApproval();
    QWidget* makeThinking();

    ChatServices services_;
    ChatMessageModel* model_ = nullptr;
    BubbleDelegate* delegate_ = nullptr;
    QListView* list_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* emptySpace_ = nullptr;
    QList<QAbstractButton*> chips_;
    QVBoxLayout* creationHolder_ = nullptr;
    QWidget* creationCard_ = nullptr;
    QWidget* approval_ = nullptr;
    QLabel* approvalTitle_ = nullptr;
    QLabel* approvalDetail_ = nullptr;
    QWidget* thinking_ = nullptr;
    QLabel* thinkingText_ = nullptr;
    ChatComposer* composer_ = nullptr;
    ChatLiveBar* liveBar_ = nullptr;
    QLabel* liveError_ = nullptr;
    QString lastMessageID_;
    // An answer was asked for and not yet told: what arrives then is spoken to a screen reader.
    bool answerAwaited_ = false;
    // What was told of the wait going on, each once: a stage shown again is no news.
    QStringList toldWaiting_;
    // The user stopped the wait going on: what it shows as it ends is not told, only the stop's answer.
    bool waitStopped_ = false;
    bool shownOnce_ = false;
};

}  // namespace tavlo::surfaces

#include "surfaces/MokuIslandChatView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "surfaces/BusyIndicator.h"
#include "surfaces/ChatBubbles.h"
#include "surfaces/ChatComposer.h"
#include "surfaces/ChatLiveBar.h"
#include "surfaces/ChatMessageList.h"
#include "surfaces/ChatNeighbours.h"
#include "surfaces/ChatRules.h"
#include "surfaces/HoverButton.h"
#include "surfaces/SurfaceText.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/FocusHandOff.h"
#include "ui/SchemeFollowing.h"
#include "ui/SpokenNotice.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {

// A quick prompt: its symbol and title on a faint rounded fill, the column's width.
class PromptChip : public HoverButton {
public:
    PromptChip(ui::Appearance& appearance, const chat::QuickPrompt& prompt)
        : HoverButton(appearance), symbol_(prompt.symbol) {
        setText(prompt.title);
        setAccessibleName(prompt.title);
        setFont(ui::font(12, QFont::Medium));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(fontMetrics().height() + 20);
        setFocusRingRadius(12);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) painter.setOpacity(0.45);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, ui::colors::ink(dark(), hover() && isEnabled() ? 0.08 : 0.045));
        const double side = ui::symbolSide(12);
        ui::drawSymbol(painter, symbol_, QRectF(12, (height() - side) / 2, side, side), ui::colors::ink(dark()));
        painter.setPen(ui::colors::ink(dark()));
        painter.drawText(QRectF(12 + side + 6, 0, width() - 30 - side, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text());
    }

private:
    QString symbol_;
};

// The approval card's fill: accent at 14 % in a rounded rectangle of 14.
class AccentWash : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 14, 14);
        painter.fillPath(shape, ui::colors::withOpacity(ui::colors::accent(), 0.14));
    }
};

}  // namespace

MokuIslandChatView::MokuIslandChatView(ChatServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("MokuIslandChatView"));
    auto& appearance = services_.environment.appearance;
    auto* body = column(this, 10);

    auto* messages = new QWidget;
    auto* messagesColumn = column(messages, 10);
    empty_ = makeEmptyState();
    messagesColumn->addWidget(empty_);
    model_ = new ChatMessageModel(this);
    auto* messageList = new ChatMessageList;
    list_ = messageList;
    list_->setObjectName(QStringLiteral("chatList"));
    list_->setModel(model_);
    delegate_ = new BubbleDelegate(appearance, list_);
    list_->setItemDelegate(delegate_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setResizeMode(QListView::Adjust);
    list_->setAutoFillBackground(false);
    list_->viewport()->setAutoFillBackground(false);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(messageList, &ChatMessageList::copyRequested, this, &MokuIslandChatView::copyMessage);
    // Reaching the top brings earlier messages, and the reader stays where they were.
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        QScrollBar* bar = list_->verticalScrollBar();
        if (value != bar->minimum() || !model_->hasEarlier() || bar->maximum() == 0) return;
        const int before = bar->maximum();
        model_->showEarlier();
        list_->doItemsLayout();
        bar->setValue(bar->maximum() - before);
    });
    messagesColumn->addWidget(list_, 1);
    emptySpace_ = new QWidget;
    emptySpace_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    messagesColumn->addWidget(emptySpace_, 1);
    auto* creation = new QWidget;
    creationHolder_ = column(creation, 0);
    messagesColumn->addWidget(creation);
    approval_ = makeApproval();
    messagesColumn->addWidget(approval_);
    thinking_ = makeThinking();
    messagesColumn->addWidget(thinking_);
    body->addWidget(messages, 1);

    composer_ = new ChatComposer(services_.environment, services_.voice, services_.live);
    connect(composer_, &ChatComposer::answerStopped, this, [this] { waitStopped_ = services_.voice.isBusy(); });
    body->addWidget(composer_);
    liveBar_ = new ChatLiveBar(services_.environment, services_.live);
    body->addWidget(liveBar_);
    liveError_ = textLabel(QString(), 11, QFont::Normal, appearance, ui::colors::secondary);
    liveError_->setObjectName(QStringLiteral("liveError"));
    liveError_->setWordWrap(true);
    body->addWidget(liveError_);

    auto& voice = services_.voice;
    connect(&voice, &ChatVoice::messagesChanged, this, &MokuIslandChatView::refreshMessages);
    connect(&voice, &ChatVoice::phaseChanged, this, [this] {
        refreshState();
        scrollToBottom();
    });
    connect(&voice, &ChatVoice::recordingChanged, this, &MokuIslandChatView::refreshState);
    connect(&services_.assistant, &ChatAssistant::changed, this, &MokuIslandChatView::refreshApproval);
    connect(&services_.assistant, &ChatAssistant::changed, this, &MokuIslandChatView::refreshState);
    connect(&services_.live, &ChatLive::changed, this, &MokuIslandChatView::refreshState);
    connect(&services_.creation, &ChatCreation::changed, this, &MokuIslandChatView::refreshCreation);
    QWidget* listViewport = list_->viewport();
    ui::followScheme(*listViewport, appearance, [listViewport] { listViewport->update(); });
    refreshMessages();
    refreshCreation();
    refreshApproval();
    refreshState();
}

QWidget* MokuIslandChatView::makeEmptyState() {
    auto& appearance = services_.environment.appearance;
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("chatEmptyState"));
    auto* layout = column(empty, 10);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* title = textLabel(core::localized("Bugün ne yapalım?"), 18, QFont::DemiBold, appearance, ui::colors::primary);
    title->setObjectName(QStringLiteral("chatTitle"));
    layout->addWidget(title);
    auto* intro = textLabel(core::localized("Ekranını anlayabilir, aradığını bulabilir ve gününü planlayabilirim."), 12,
                            QFont::Normal, appearance, ui::colors::secondary);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    const auto prompts = chat::quickPrompts();
    for (int i = 0; i < prompts.size(); ++i) {
        auto* chip = new PromptChip(services_.environment.appearance, prompts[i]);
        connect(chip, &QAbstractButton::clicked, this, [this, i] { choosePrompt(i); });
        // A prompt sent disables the chips while its answer is awaited; the user goes on in the field.
        ui::handFocusOnLoss(*chip, *this, [this] { return composer_->field(); });
        grid->addWidget(chip, i / 2, i % 2);
        chips_ << chip;
    }
    layout->addLayout(grid);
    return empty;
}

QWidget* MokuIslandChatView::makeApproval() {
    auto& appearance = services_.environment.appearance;
    auto* card = new AccentWash;
    card->setObjectName(QStringLiteral("approvalCard"));
    auto* layout = column(card, 8);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    auto* hand = new ui::SymbolView(QStringLiteral("hand.raised.fill"), ui::symbolSide(13), QColor());
    ui::followScheme(*hand, appearance,
                     [hand, &appearance] { hand->setColour(ui::colors::primary(appearance.dark())); });
    title->addWidget(hand);
    approvalTitle_ = textLabel(QString(), 13, QFont::DemiBold, appearance, ui::colors::primary);
    title->addWidget(approvalTitle_, 1);
    layout->addLayout(title);
    approvalDetail_ = textLabel(QString(), 12, QFont::Normal, appearance, ui::colors::secondary);
    approvalDetail_->setWordWrap(true);
    approvalDetail_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(approvalDetail_);
    auto* buttons = new QHBoxLayout;
    auto* refuse = new QPushButton(core::localized("Vazgeç"));
    refuse->setObjectName(QStringLiteral("refuse"));
    connect(refuse, &QPushButton::clicked, this, [this] { services_.assistant.decide(false); });
    auto* approve = new QPushButton(core::localized("Onayla"));
    approve->setObjectName(QStringLiteral("approve"));
    approve->setDefault(true);
    approve->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px;"
                                          " padding: 4px 12px; }")
                               .arg(ui::colors::accent().name(), ui::colors::accentInk().name()));
    connect(approve, &QPushButton::clicked, this, [this] { services_.assistant.decide(true); });
    buttons->addWidget(refuse);
    buttons->addWidget(approve);
    buttons->addStretch();
    layout->addLayout(buttons);
    return card;
}

QWidget* MokuIslandChatView::makeThinking() {
    auto& appearance = services_.environment.appearance;
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("thinkingLine"));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* busy = new BusyIndicator(services_.environment, QColor());
    ui::followScheme(*busy, appearance,
                     [busy, &appearance] { busy->setColour(ui::colors::secondary(appearance.dark())); });
    layout->addWidget(busy);
    thinkingText_ = textLabel(QString(), 12, QFont::Normal, appearance, ui::colors::secondary);
    layout->addWidget(thinkingText_, 1);
    return line;
}

void MokuIslandChatView::refreshMessages() {
    const QList<ChatMessage> messages = services_.voice.visibleMessages();
    model_->setMessages(messages);
    const bool empty = messages.isEmpty();
    empty_->setVisible(empty);
    emptySpace_->setVisible(empty);
    list_->setVisible(!empty);
    const QString last = empty ? QString() : messages.last().id;
    if (last != lastMessageID_) {
        lastMessageID_ = last;
        scrollToBottom();
        tellNewAnswer(messages);
    }
}

// A sighted user sees the answer appear under their question; a screen reader's user hears it, wherever the keyboard
// is. The history the chat opens with is no news and is not read out.
void MokuIslandChatView::tellNewAnswer(const QList<ChatMessage>& messages) {
    if (!answerAwaited_ || messages.isEmpty() || messages.last().isUser) return;
    ui::announce(*this, messages.last().text);
    answerAwaited_ = services_.voice.isBusy();
}

void MokuIslandChatView::refreshState() {
    auto& voice = services_.voice;
    const bool busy = voice.isBusy();
    for (QAbstractButton* chip : chips_) chip->setEnabled(!busy);
    if (busy) answerAwaited_ = true;
    const bool thinking = busy && !voice.composerRecording();
    thinking_->setVisible(thinking);
    thinkingText_->setText(chat::thinkingText(services_.assistant.status(), voice.reply()));
    if (!thinking) {
        toldWaiting_.clear();
        waitStopped_ = false;
    } else if (const QString waiting = thinkingText_->text(); !waitStopped_ && !toldWaiting_.contains(waiting)) {
        toldWaiting_ << waiting;
        ui::announce(*this, waiting);
    }
    const bool live = services_.live.isActive();
    composer_->setVisible(!live);
    liveBar_->setVisible(live);
    const auto error = services_.live.error();
    liveError_->setText(error.value_or(QString()));
    liveError_->setVisible(!live && error.has_value());
}

void MokuIslandChatView::refreshCreation() {
    const bool open = services_.creation.hasDraft();
    if (open && !creationCard_) {
        creationCard_ =
            services_.creation.makeCard([this](const QString& reply) { services_.voice.showLocalAction(reply); });
        creationHolder_->addWidget(creationCard_);
    } else if (!open && creationCard_) {
        creationCard_->deleteLater();
        creationCard_ = nullptr;
    }
}

void MokuIslandChatView::refreshApproval() {
    const auto approval = services_.assistant.approval();
    approval_->setVisible(approval.has_value());
    if (!approval) return;
    approvalTitle_->setText(approval->title);
    approvalDetail_->setText(approval->detail);
}

void MokuIslandChatView::scrollToBottom() {
    if (model_->rowCount() == 0) return;
    list_->scrollToBottom();
}

bool MokuIslandChatView::atBottom() const {
    const QScrollBar* bar = list_->verticalScrollBar();
    return bar->value() == bar->maximum();
}

void MokuIslandChatView::choosePrompt(int index) {
    const chat::QuickPrompt prompt = chat::quickPrompts().at(index);
    if (!prompt.waitsForInput) {
        services_.voice.submitText(prompt.prompt);
        return;
    }
    services_.voice.setDraft(prompt.prompt);
    composer_->field()->setFocus();
    composer_->field()->moveCursor(QTextCursor::End);
}

void MokuIslandChatView::copyMessage(int row) {
    services_.copy(model_->message(row).text);
}

void MokuIslandChatView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const bool first = !shownOnce_;
    shownOnce_ = true;
    if (first) {
        services_.voice.showRecentHistory();
        services_.voice.syncHistory(false);
    }
    // Each time the chat shows, the user types on where they left off.
    services_.environment.scheduler.nextTurn(this, [this, first] {
        if (first) scrollToBottom();
        composer_->field()->setFocus(Qt::OtherFocusReason);
    });
}

void MokuIslandChatView::keyPressEvent(QKeyEvent* event) {
    // Escape stops an awaited answer, as the stop button does; else it closes the chat, as it closes a dialog.
    if (event->key() == Qt::Key_Escape) {
        if (!composer_->stopAnswer() && window() != this) window()->close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tavlo::surfaces

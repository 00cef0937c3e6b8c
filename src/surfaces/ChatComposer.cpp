#include "surfaces/ChatComposer.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextBlock>

#include "core/Localization.h"
#include "surfaces/ChatNeighbours.h"
#include "surfaces/ChatRules.h"
#include "surfaces/HoverButton.h"
#include "surfaces/SurfaceText.h"
#include "ui/AccessibleStateChange.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/FocusHandOff.h"
#include "ui/Labels.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {

constexpr int buttonSide = 28;

// A symbol button in a 28 × 28 frame: the live button in the secondary colour,
// or the send button on an accent circle.
class RoundButton : public HoverButton {
public:
    RoundButton(ui::Appearance& appearance, bool filled) : HoverButton(appearance), filled_(filled) {
        setFixedSize(buttonSide, buttonSide);
        setCursor(Qt::PointingHandCursor);
    }
    void setSymbol(const QString& symbol) {
        symbol_ = symbol;
        setObjectName(symbol);
        update();
    }
    const QString& symbol() const { return symbol_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!isEnabled()) painter.setOpacity(0.45);
        QColor ink = ui::colors::secondary(dark());
        if (filled_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ui::colors::accent());
            painter.drawEllipse(QRectF(rect()));
            ink = ui::colors::accentInk();
        }
        const double side = ui::symbolSide(12);
        ui::drawSymbol(painter, symbol_, QRectF((width() - side) / 2, (height() - side) / 2, side, side), ink);
    }

private:
    bool filled_;
    QString symbol_;
};

// The recording's level: a faint capsule with an accent one over its leading end, never narrower than 3.
class RecordingMeter : public QWidget {
public:
    RecordingMeter(ui::Appearance& appearance, ChatVoice& voice) : appearance_(appearance), voice_(voice) {
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    double fill() const { return std::max(3.0, width() * std::clamp(voice_.inputLevel(), 0.0, 1.0)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()), 2, 2);
        painter.fillPath(track, ui::colors::ink(appearance_.dark(), 0.12));
        QPainterPath level;
        level.addRoundedRect(QRectF(0, 0, fill(), height()), 2, 2);
        painter.fillPath(level, ui::colors::accent());
    }

private:
    ui::Appearance& appearance_;
    ChatVoice& voice_;
};

class RedDot : public QWidget {
public:
    RedDot() { setFixedSize(7, 7); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::colors::red());
        painter.drawEllipse(QRectF(rect()));
    }
};

}  // namespace

DraftField::DraftField(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setFont(ui::font(13));
    setPlaceholderText(core::localized("Zibo’ya yaz…"));
    // The placeholder is gone once something is typed; the name stays.
    setAccessibleName(core::localized("Zibo’ya mesaj"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(2);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    connect(document(), &QTextDocument::contentsChanged, this, &DraftField::fitLines);
    fitLines();
}

void DraftField::fitLines() {
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    const int shown = std::clamp(lines, 1, 3);
    setFixedHeight(shown * fontMetrics().lineSpacing() + 2 * int(document()->documentMargin()) + 2);
}

void DraftField::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        emit submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DraftField::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit focusChanged(true);
}

void DraftField::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    emit focusChanged(false);
}

ChatComposer::ChatComposer(SurfaceEnvironment environment, ChatVoice& voice, ChatLive& live, QWidget* parent)
    : QWidget(parent), environment_(environment), voice_(voice), live_(live) {
    setObjectName(QStringLiteral("textComposer"));
    auto& appearance = environment_.appearance;
    const bool dark = appearance.dark();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 5, 5, 5);
    row->setSpacing(8);

    auto* normal = new QWidget;
    auto* normalRow = new QHBoxLayout(normal);
    normalRow->setContentsMargins(0, 0, 0, 0);
    normalRow->setSpacing(8);
    field_ = new DraftField;
    ui::followScheme(*field_, appearance, [field = field_, &appearance] {
        ui::setTextColour(*field, ui::colors::primary(appearance.dark()));
    });
    field_->setPlainText(voice_.draft());
    normalRow->addWidget(field_, 1);
    auto* liveButton = new RoundButton(appearance, false);
    liveButton->setSymbol(QStringLiteral("mic.fill"));
    liveButton->setToolTip(core::localized("Canlı sohbeti başlat"));
    liveButton->setAccessibleName(core::localized("Canlı sohbeti başlat"));
    connect(liveButton, &QAbstractButton::clicked, this, [this] {
        voice_.cancel();
        live_.start();
    });
    normalRow->addWidget(liveButton);
    liveButton_ = liveButton;

    auto* recording = new QWidget;
    auto* recordingRow = new QHBoxLayout(recording);
    recordingRow->setContentsMargins(0, 0, 0, 0);
    recordingRow->setSpacing(8);
    recordingRow->addWidget(new RedDot);
    auto* recordingTitle =
        textLabel(core::localized("Sesli mesaj kaydediliyor"), 12, QFont::Medium, appearance, ui::colors::primary);
    recordingRow->addWidget(recordingTitle);
    meter_ = new RecordingMeter(appearance, voice_);
    recordingRow->addWidget(meter_, 1);
    auto* discard = plainButton(core::localized("Vazgeç"), 12, QFont::Normal, ui::colors::ink(dark));
    ui::followScheme(*discard, appearance, [discard, &appearance] {
        setPlainButtonColour(*discard, ui::colors::primary(appearance.dark()));
    });
    connect(discard, &QAbstractButton::clicked, this, [this] { voice_.discardMessageRecording(); });
    recordingRow->addWidget(discard);
    discard_ = discard;

    auto* modes = new QWidget;
    modes_ = new QStackedLayout(modes);
    modes_->addWidget(normal);
    modes_->addWidget(recording);
    row->addWidget(modes, 1);

    send_ = new RoundButton(appearance, true);
    connect(send_, &QAbstractButton::clicked, this, &ChatComposer::pressSend);
    row->addWidget(send_);

    connect(field_, &DraftField::submitted, this, &ChatComposer::submitDraft);
    connect(field_, &DraftField::focusChanged, this, [this](bool focused) {
        focused_ = focused;
        update();
    });
    connect(field_, &QPlainTextEdit::textChanged, this, [this] {
        if (field_->toPlainText() != voice_.draft()) voice_.setDraft(field_->toPlainText());
        refresh();
    });
    connect(&voice_, &ChatVoice::draftChanged, this, [this] {
        if (field_->toPlainText() == voice_.draft()) return;
        field_->setPlainText(voice_.draft());
        field_->moveCursor(QTextCursor::End);
    });
    // The stop button turns back to send, disabled while the draft is empty, once the answer comes; the live and
    // discard buttons go as the answer is awaited or the recording ends: the user goes on typing in the field.
    for (QWidget* control : {static_cast<QWidget*>(send_), static_cast<QWidget*>(liveButton_), discard_})
        ui::handFocusOnLoss(*control, *this, [this] { return field_; });
    for (auto signal : {&ChatVoice::phaseChanged, &ChatVoice::recordingChanged})
        connect(&voice_, signal, this, &ChatComposer::refresh);
    connect(&voice_, &ChatVoice::recordingChanged, meter_, qOverload<>(&QWidget::update));
    refresh();
}

bool ChatComposer::recordingShown() const {
    return modes_->currentIndex() == 1;
}

double ChatComposer::meterFill() const {
    return static_cast<RecordingMeter*>(meter_)->fill();
}

void ChatComposer::refresh() {
    const bool busy = voice_.isBusy(), recording = voice_.composerRecording();
    modes_->setCurrentIndex(recording ? 1 : 0);
    // Read-only rather than disabled, so the field keeps the focus while the answer is awaited and the next key
    // never lands on the stop button or the chat's close button.
    if (field_->isReadOnly() != busy) {
        field_->setReadOnly(busy);
        // Else a screen reader goes on calling the field read-only, as it was when it took the keyboard.
        QAccessible::State changed;
        changed.readOnly = true;
        changed.editable = true;
        ui::tellStatesChanged(*field_, changed);
    }
    liveButton_->setEnabled(!busy);
    const auto send = chat::sendButton(recording, busy, voice_.draft());
    static_cast<RoundButton*>(send_)->setSymbol(send.symbol);
    // Set only when it changes: each setting is told to a screen reader as a new name, and this runs at every key.
    if (send_->accessibleName() != send.accessibleName) {
        send_->setAccessibleName(send.accessibleName);
        send_->setToolTip(send.accessibleName);
    }
    send_->setEnabled(send.enabled);
}

bool ChatComposer::stopAnswer() {
    if (chat::sendButton(voice_.composerRecording(), voice_.isBusy(), voice_.draft()).action !=
        chat::SendAction::cancel)
        return false;
    voice_.cancel();
    emit answerStopped();
    return true;
}

void ChatComposer::submitDraft() {
    if (voice_.isBusy()) return;
    if (voice_.submitText(voice_.draft())) voice_.setDraft(QString());
}

void ChatComposer::pressSend() {
    switch (chat::sendButton(voice_.composerRecording(), voice_.isBusy(), voice_.draft()).action) {
        case chat::SendAction::sendRecording:
            return voice_.sendMessageRecording();
        case chat::SendAction::cancel:
            voice_.cancel();
            emit answerStopped();
            return;
        case chat::SendAction::submit:
            return submitDraft();
    }
}

void ChatComposer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = environment_.appearance.dark();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 18, 18);
    painter.fillPath(shape, ui::colors::ink(dark, 0.09));
    QPainterPath border;
    border.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 17.5, 17.5);
    painter.strokePath(border, QPen(ui::colors::ink(dark, focused_ ? 0.18 : 0.06), 1));
}

}  // namespace tavlo::surfaces

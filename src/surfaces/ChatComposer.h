#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include "surfaces/SurfaceEnvironment.h"

class QLabel;
class QStackedLayout;

namespace tavlo::surfaces {

class ChatLive;
class ChatVoice;
class HoverButton;

// The composer's text: 1 to 3 lines high, Return sends, Shift+Return breaks the line.
class DraftField : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DraftField(QWidget* parent = nullptr);

signals:
    void submitted();
    void focusChanged(bool focused);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fitLines();
};

// The chat's text composer: the draft, the live button and the send button,
// or, while a voice message for the composer is recorded, its level and
// "Vazgeç" before the send button.
class ChatComposer : public QWidget {
    Q_OBJECT
public:
    ChatComposer(SurfaceEnvironment environment, ChatVoice& voice, ChatLive& live, QWidget* parent = nullptr);

    DraftField* field() const { return field_; }
    HoverButton* liveButton() const { return liveButton_; }
    HoverButton* sendButton() const { return send_; }
    QWidget* discardButton() const { return discard_; }
    bool recordingShown() const;
    // The recording meter's filled width.
    double meterFill() const;
    // Stops the awaited answer as the stop button does; false while no answer is awaited.
    bool stopAnswer();

signals:
    // The user stopped the awaited answer, by the stop button or by Escape.
    void answerStopped();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void submitDraft();
    void pressSend();

    SurfaceEnvironment environment_;
    ChatVoice& voice_;
    ChatLive& live_;
    QStackedLayout* modes_ = nullptr;
    DraftField* field_ = nullptr;
    HoverButton* liveButton_ = nullptr;
    HoverButton* send_ = nullptr;
    QWidget* discard_ = nullptr;
    QWidget* meter_ = nullptr;
    bool focused_ = false;
};

}  // namespace tavlo::surfaces

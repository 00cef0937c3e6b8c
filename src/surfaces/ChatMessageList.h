#pragma once

#include <QListView>

namespace tavlo::surfaces {

// The conversation's bubbles as one named list that Tab reaches: the arrows
// move from message to message, each of which assistive technology reads as
// an item with its text. Entered from the keyboard, it starts at the latest
// message.
class ChatMessageList : public QListView {
    Q_OBJECT
public:
    explicit ChatMessageList(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace tavlo::surfaces

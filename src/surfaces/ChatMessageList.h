#pragma once

#include <QListView>

namespace tavlo::surfaces {

// The conversation's bubbles as one named list that Tab reaches: the arrows
// move from message to message, each of which assistive technology reads as
// an item with its text. Entered from the keyboard, it starts at the latest
// message. A message's menu ("Kopyala") opens by a right click on it, or on
// the current one by the Menu key and Shift+F10; Ctrl+C copies the current one.
class ChatMessageList : public QListView {
    Q_OBJECT
public:
    explicit ChatMessageList(QWidget* parent = nullptr);

signals:
    void copyRequested(int row);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tavlo::surfaces

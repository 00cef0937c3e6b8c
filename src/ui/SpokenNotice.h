#pragma once

class QString;
class QWidget;

namespace tavlo::ui {

// Has a screen reader speak `text` now, wherever the keyboard focus is: an answer that arrived, an error or a notice
// that appeared, the title of a page that replaced another. A screen reader speaks a notification the moment it
// shows, so the window of `within` shows one, unseen, out of the Tab order and of the mouse's way, that holds the
// text. Each text is a notification of its own, since the reader asks for its words only after the event: a second
// text told at once must not take the first one's place. Nothing is told for a window that is not shown.
void announce(QWidget& within, const QString& text);

}  // namespace tavlo::ui

#pragma once

#include <QObject>

class QWidget;

namespace tavlo::vude::views {

// Pairs the desktop's watch of the Escape key, which closes a popover whose program has no keyboard, with the presses
// that a drop-down list or a menu opened in the popover takes for itself: one Escape closes the list, the next the
// popover. The watch hears a press on a connection of its own, before or after the list does. Lives as long as
// `popover`.
class EscapeTakenByList : public QObject {
public:
    explicit EscapeTakenByList(QWidget& popover);

    // Asked as the watch reports a press: whether a list of the popover takes or took that press.
    bool takesThisPress();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list or menu open now, if it was opened in the popover.
    QWidget* openList() const;

    QWidget& popover_;
    // Presses the watch reported while a list was open that the list is still to take, and presses a list took that
    // the watch is still to report.
    int heardFirst_ = 0;
    int takenFirst_ = 0;
    // The time of the last press a list took, as the X server stamped it.
    quint64 countedPress_ = 0;
};

}  // namespace tavlo::vude::views

#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tavlo::vude::views {

// A window of the program that is closed (its "Kapat", Escape, the window manager's close) with the keyboard in it
// hands the keyboard back to the window of the program that had it as it opened (the strip, whose settings button
// opened it, or the chat): left to the window manager, the keyboard goes to no window and Tab says nothing. Where that
// window has gone since (the drawer's popover that opened the library) or none had it (a menu opened the window), the
// strip takes the keyboard. Lives as long as `window`.
class WindowWayBack : public QObject {
public:
    explicit WindowWayBack(QWidget& window);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QPointer<QWidget> openedFrom_;
};

}  // namespace tavlo::vude::views

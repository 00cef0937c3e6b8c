#pragma once

#include <QSet>

#include "platform/EscapeKey.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace tavlo::platform {

// Escape over the whole X display, on a connection of its own: raw XInput2
// key presses from the root window, compared with the key codes the keyboard
// mapping gives the Escape key symbol. Without an X display it reports nothing.
class X11EscapeKey : public EscapeKey {
    Q_OBJECT
public:
    explicit X11EscapeKey(QObject* parent = nullptr);
    ~X11EscapeKey() override;

    void start() override;

private:
    bool connect();
    void readEscapeCodes();
    void drain();

    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    quint8 inputOpcode_ = 0;
    QSet<quint32> escapeCodes_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tavlo::platform

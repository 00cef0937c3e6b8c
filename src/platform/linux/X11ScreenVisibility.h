#pragma once

#include <QHash>
#include <QRect>

#include "platform/ScreenVisibility.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace tavlo::platform {

// On an X connection of its own: the screen saver's state from the
// MIT-SCREEN-SAVER extension's notices (the server blanks through the same
// path when DPMS powers the monitor off, and the power level is read again at
// each notice), and whether each followed window is covered, worked out from
// the stacking of the screen's top-level windows, read again whenever one is
// mapped, unmapped, moved or restacked. X's own VisibilityNotify cannot tell:
// a translucent window, and every window under a compositing manager, is drawn
// offscreen, and X reports such a window as never covered. Under a compositing
// manager a translucent window above counts as covering.
// Without an X display nothing is blanked or covered.
class X11ScreenVisibility : public ScreenVisibility {
    Q_OBJECT
public:
    explicit X11ScreenVisibility(QObject* parent = nullptr);
    ~X11ScreenVisibility() override;
    // The process's one watch.
    static X11ScreenVisibility& shared();

    bool screenBlanked() const override { return blanked_; }
    void follow(quint32 window) override;
    bool covered(quint32 window) const override { return covered_.value(window, false); }

private:
    void drain();
    void readBlanking();
    void readCovering();
    quint32 topLevelOf(quint32 window) const;

    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    QRect screen_;
    quint8 screenSaverEvent_ = 0;  // 0 without the extension
    bool dpms_ = false;
    QSocketNotifier* notifier_ = nullptr;
    bool blanked_ = false;
    QHash<quint32, bool> covered_;
};

}  // namespace tavlo::platform

#pragma once

#include <QHash>
#include <QObject>

#include "platform/WindowPlacement.h"

namespace tavlo::platform {

// sway (through Xwayland) centres every floating X11 window as it maps it and again whenever the program moves or
// raises it, and shifts it with the workspace when a bar comes or goes: it honours no place an X11 window asks for.
// Each time the window's place changes (its ConfigureNotify), a held window that stands elsewhere is put back by a
// command over sway's IPC, kept within the area sway leaves beside its bars. Outside sway it does nothing: the window
// manager honours the window's own geometry.
class SwayWindowPlacement : public QObject, public WindowPlacement {
public:
    static SwayWindowPlacement& shared();

    void hold(QWindow& window, const QRect& frame) override;

private:
    void putBack(QWindow& window);

    QHash<const QWindow*, QRect> held_;
};

}  // namespace tavlo::platform

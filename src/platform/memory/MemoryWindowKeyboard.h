#pragma once

#include <QHash>
#include <QList>

#include "platform/WindowKeyboard.h"

namespace tavlo::platform {

// Records which windows take the keyboard and which were given it.
class MemoryWindowKeyboard : public WindowKeyboard {
public:
    void setTakesKeyboard(quint32 window, bool takes) override { takesKeyboard[window] = takes; }
    void focus(quint32 window) override { focused.append(window); }
    QHash<quint32, bool> takesKeyboard;
    QList<quint32> focused;
};

}  // namespace tavlo::platform

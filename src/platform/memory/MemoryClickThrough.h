#pragma once

#include <QList>

#include "platform/ClickThrough.h"

namespace tavlo::platform {

// Records the windows whose clicks were let through, once per request.
class MemoryClickThrough : public ClickThrough {
public:
    void letClicksThrough(quint32 window) override { windows.append(window); }
    QList<quint32> windows;
};

}  // namespace tavlo::platform

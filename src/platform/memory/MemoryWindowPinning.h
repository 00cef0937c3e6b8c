#pragma once

#include <QList>

#include "platform/WindowPinning.h"

namespace tavlo::platform {

// Records the windows it was asked to keep on every desktop.
class MemoryWindowPinning : public WindowPinning {
public:
    void showOnAllDesktops(quint32 window) override { pinned.append(window); }
    QList<quint32> pinned;
};

}  // namespace tavlo::platform

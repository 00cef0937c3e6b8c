#pragma once

#include <QHash>

#include "platform/WindowPlacement.h"

namespace tavlo::platform {

// Records the frame each window was last held at.
class MemoryWindowPlacement : public WindowPlacement {
public:
    void hold(QWindow& window, const QRect& frame) override { held.insert(&window, frame); }
    QHash<const QWindow*, QRect> held;
};

}  // namespace tavlo::platform

#pragma once

#include <QtGlobal>

namespace tavlo::platform {

// Keeps a shown window on every virtual desktop. Main thread only.
class WindowPinning {
public:
    virtual ~WindowPinning() = default;
    // `window` is the shown top-level window's native id.
    virtual void showOnAllDesktops(quint32 window) = 0;
};

}  // namespace tavlo::platform

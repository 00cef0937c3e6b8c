#pragma once

#include <QRect>
#include <QString>
#include <optional>

namespace tavlo::assistant::tools {

// The window the assistant looks at and acts on.
struct ScreenWindow {
    quint32 id = 0;
    QRect bounds;  // global desktop coordinates
    QString title;
};

// The target application and its window, as the target tracking keeps them.
class ScreenTarget {
public:
    virtual ~ScreenTarget() = default;
    virtual std::optional<qint64> targetPID() const = 0;
    // The target application's window; finding one may choose a new target application.
    virtual std::optional<ScreenWindow> targetWindow() = 0;
};

}  // namespace tavlo::assistant::tools

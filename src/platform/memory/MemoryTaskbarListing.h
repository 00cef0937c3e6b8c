#pragma once

#include <QList>
#include <QPointer>
#include <QWindow>

#include "platform/TaskbarListing.h"

namespace tavlo::platform {

// Records the windows it was asked to leave out, with whether each was shown then.
class MemoryTaskbarListing : public TaskbarListing {
public:
    struct Mark {
        QPointer<QWindow> window;
        bool shown = false;
    };
    void leaveOut(QWindow& window) override { marks.append({&window, window.isVisible()}); }
    QList<Mark> marks;
};

}  // namespace tavlo::platform

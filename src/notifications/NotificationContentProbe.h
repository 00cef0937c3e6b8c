#pragma once

#include <QString>

namespace tavlo::platform {
class NotificationCalls;
}

namespace tavlo::notifications {

// Looks for a text among the notifications the desktop was asked to show.
class NotificationContentProbe {
public:
    struct ScanResult {
        bool found = false;
        // What was scanned, for the self-test's status line.
        QString diagnostic;
    };

    // Blocking; called off the main thread.
    static ScanResult scanTestBody(const platform::NotificationCalls& calls, const QString& body);
};

}  // namespace tavlo::notifications

#pragma once

#include <QString>

namespace tavlo::meetings {

// What the rest of the program may know about the meeting recorder without
// touching it: the island, the conversation hub and the update rule read it.
// The recorder is its only writer. Main thread only.
class MeetingActivity {
public:
    MeetingActivity() = delete;

    // Posted on core::NotificationBus::shared() whenever isActive changes.
    static inline const QString didChange = QStringLiteral("mokuMeetingActivityDidChange");

    static bool isActive() { return isActive_; }
    static bool recording() { return recording_; }
    static int elapsed() { return elapsed_; }
    static const QString& status() { return status_; }

    static void setIsActive(bool active);
    static void setRecording(bool recording) { recording_ = recording; }
    static void setElapsed(int seconds) { elapsed_ = seconds; }
    static void setStatus(const QString& status) { status_ = status; }

private:
    static inline bool isActive_ = false;
    static inline bool recording_ = false;
    static inline int elapsed_ = 0;
    static inline QString status_;
};

}  // namespace tavlo::meetings

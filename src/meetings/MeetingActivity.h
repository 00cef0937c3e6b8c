#pragma once

#include <QString>

namespace tavlo::core {
class NotificationBus;
}

namespace tavlo::meetings {

// What the rest of the program may know about the meeting recorder without
// touching it: the island, the conversation hub and playback read it. The
// recorder it is given to is its only writer. Main thread only.
class MeetingActivity {
public:
    // Posted on the bus whenever isActive changes.
    static inline const QString didChange = QStringLiteral("mokuMeetingActivityDidChange");

    // The program's one, posting on the shared bus; the shell gives it to the recorder and its readers.
    static MeetingActivity& shared();

    explicit MeetingActivity(core::NotificationBus& bus) : bus_(bus) {}

    bool isActive() const { return isActive_; }
    bool recording() const { return recording_; }
    int elapsed() const { return elapsed_; }
    const QString& status() const { return status_; }

    void setIsActive(bool active);
    void setRecording(bool recording) { recording_ = recording; }
    void setElapsed(int seconds) { elapsed_ = seconds; }
    void setStatus(const QString& status) { status_ = status; }

private:
    core::NotificationBus& bus_;
    bool isActive_ = false;
    bool recording_ = false;
    int elapsed_ = 0;
    QString status_;
};

}  // namespace tavlo::meetings

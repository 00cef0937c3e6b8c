#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/Cancellation.h"
#include "core/Clock.h"
#include "meetings/AudioPlayer.h"
#include "meetings/MeetingServices.h"

namespace tavlo::meetings {

// Plays back one of a saved meeting's two recordings ("app" or "microphone"),
// downloaded whole from the maker's server each time a source starts. Each
// meeting detail screen owns one. Main thread only.
class MeetingPlayback : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPositionInterval{250};

    MeetingPlayback(MeetingRequest request, std::function<std::optional<QString>()> credential,
                    core::Scheduler& scheduler, const MeetingActivity& activity,
                    AudioPlayerFactory makePlayer = makeQtAudioPlayer, QObject* parent = nullptr);
    ~MeetingPlayback() override;

    bool playing() const { return playing_; }
    bool loading() const { return loading_; }
    const QString& source() const { return source_; }
    double time() const { return time_; }
    double duration() const { return duration_; }
    const std::optional<QString>& error() const { return error_; }

    // Plays, pauses or resumes `source` of the meeting; never while a recording is active.
    QCoro::Task<> toggle(QString meetingID, QString source);
    void stop();
    void seek(double seconds);

signals:
    void changed();

private:
    void fail(const QString& text);

    MeetingRequest request_;
    std::function<std::optional<QString>()> credential_;
    core::Scheduler& scheduler_;
    // Nothing plays while a recording is active.
    const MeetingActivity& activity_;
    AudioPlayerFactory makePlayer_;
    bool playing_ = false;
    bool loading_ = false;
    QString source_;
    double time_ = 0;
    double duration_ = 0;
    std::optional<QString> error_;
    std::unique_ptr<AudioPlayer> player_;
    core::TimerHandle timer_;
    core::Generation generation_;
};

}  // namespace tavlo::meetings

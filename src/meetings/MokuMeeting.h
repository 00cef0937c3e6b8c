#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/Cancellation.h"
#include "core/Clock.h"
#include "meetings/MeetingServices.h"
#include "meetings/RecordingFolder.h"
#include "platform/ApplicationAudio.h"
#include "platform/RecordingClock.h"
#include "platform/ShareableContent.h"

namespace tavlo::meetings {

class MeetingAudioSink;
class MicrophoneRecorder;

// The one meeting recorder: one application's sound and the microphone, each
// into its own file in a private temporary folder, then a transcript and a
// summary note on the maker's server. Main thread only. Every asynchronous step
// compares `generation` after its awaits, so a reset or a new start drops the
// late results of older ones.
class MokuMeeting : public QObject {
    Q_OBJECT
public:
    enum class Phase { Idle, Preparing, Recording, Paused, Processing, Failed, Complete };

    static constexpr int kSampleRate = 48000;
    static constexpr int kLimitSeconds = 1800;
    static constexpr float kMicrophoneSoundLevel = -42.0f;
    static constexpr int kNotesLimit = 19999;

    explicit MokuMeeting(MeetingServices services, QObject* parent = nullptr);
    ~MokuMeeting() override;

    Phase phase() const { return phase_; }
    bool active() const;
    bool canRetry() const { return directory_.has_value() && !sink_; }
    const QList<platform::ShareableApplication>& applications() const { return applications_; }
    const QString& applicationID() const { return applicationID_; }
    const QString& title() const { return title_; }
    bool showingRecorder() const { return showingRecorder_; }
    const std::optional<QString>& selectedMeetingID() const { return selectedMeetingID_; }
    const QString& manualNotes() const { return manualNotes_; }
    const QString& message() const { return message_; }
    // Why the recording ended before the user finished it (a full disk); told with its note.
    const std::optional<QString>& stopReason() const { return stopReason_; }
    int elapsed() const { return elapsed_; }
    QString elapsedLabel() const;
    const QString& transcript() const { return transcript_; }
    bool capturedAudio() const { return capturedAudio_; }
    bool microphoneHasSound() const { return microphoneHasSound_; }
    const std::optional<QString>& directory() const { return directory_; }
    const QString& requestID() const { return requestID_; }
    // A discarded recording's capture and files are still being closed; its
    // folder goes once they are.
    bool discarding() const { return *discarding_ > 0; }
    // Frames of the application's sound its file has taken so far in this
    // recording (the capture hands them over earlier); none without a recording.
    qint64 applicationFramesWritten() const;

    void setApplicationID(const QString& id);
    void setTitle(const QString& title);
    void setShowingRecorder(bool showing);
    void setSelectedMeetingID(const std::optional<QString>& id);
    void setManualNotes(const QString& notes);

    bool appendNote(const QString& text);
    QCoro::Task<> loadApplications();
    QCoro::Task<> start();
    QCoro::Task<> pause();
    QCoro::Task<> resume();
    QCoro::Task<> finish();
    void reset();
    // Turns the finished recording into a note. A call while another runs does nothing.
    QCoro::Task<> process();
    // Offers the newest recording that an earlier run of the program left
    // behind (killed, crashed or quit while recording) as a finished recording
    // whose note is still to be made: process() makes it, reset() discards it.
    // Does nothing while the recorder holds a recording of its own.
    QCoro::Task<> offerLeftBehind();
    // The signed-in account changed: a recording of this run is discarded as by
    // reset(); one that an earlier run left behind stays on the disk, offered again.
    void accountChanged();
    // For a program that is quitting: a running recording's files are closed
    // with all they hold, and its folder stays for the next start to offer.
    void closeForQuit();

signals:
    // Any published state but the elapsed time.
    void changed();
    // The one-second tick of a recording (and the reset to zero): only the clock changes.
    void elapsedChanged();

private:
    // The process that runs the listed application's program now.
    QCoro::Task<qint64> runningProcessOf(platform::ShareableApplication listed);
    void setPhase(Phase phase);
    void setMessage(const QString& message);
    void setElapsed(int elapsed);
    void startTimer();
    void stopTimer();
    void tick();
    void pauseForSleepOrLock();
    void cleanup();
    void stopMicrophone();
    // The recording's time at `clock`, in frames of the application's track.
    qint64 framesRecorded(const platform::RecordingClock& clock) const;
    void onMicrophoneError(MicrophoneRecorder* recorder);
    void onStreamStopped(platform::ApplicationAudioStream* stream, const QString& description);
    // A source stopped by itself: the files are closed with what they hold and
    // kept, and the recording waits for the user to make its note or discard it.
    QCoro::Task<> keepInterrupted(QString reason);
    // The recorded application ended (`playing` false) or was started again.
    void followApplication(platform::ApplicationAudioStream* stream, bool playing);
    // What a running recording says: both sources taken, or the application's sound lost.
    QString recordingText() const;
    // Told on the sink's worker; handled on the main thread.
    void followWriteFailures(MeetingAudioSink& sink);
    void onWriteFailed(const void* writer, const QString& description);
    QCoro::Task<> finishRecording(std::optional<QString> cutShort);
    void saveRecord();
    QCoro::Task<> failStart(std::exception_ptr failure);
    QCoro::Task<> runProcess();

    MeetingServices services_;
    Phase phase_ = Phase::Idle;
    QList<platform::ShareableApplication> applications_;
    QString applicationID_;
    QString title_;
    bool showingRecorder_ = false;
    std::optional<QString> selectedMeetingID_;
    QString manualNotes_;
    QString message_;
    std::optional<QString> stopReason_;
    int elapsed_ = 0;
    QString transcript_;
    bool capturedAudio_ = false;

    std::optional<platform::ShareableContent> content_;
    // The time both captures of the recording place their sound on.
    std::shared_ptr<platform::RecordingClock> recordingClock_;
    std::shared_ptr<platform::ApplicationAudioStream> stream_;
    std::shared_ptr<MeetingAudioSink> sink_;
    // Every sink made that is still held, by this recording or by a finish or a discard of an earlier one.
    std::vector<std::weak_ptr<MeetingAudioSink>> sinksMade_;
    std::shared_ptr<MicrophoneRecorder> microphone_;
    // Every microphone recorder made that is still held, as with the sinks.
    std::vector<std::weak_ptr<MicrophoneRecorder>> microphonesMade_;
    bool microphoneHasSound_ = false;
    // The chosen application's name, and whether its process still runs (or runs again).
    QString applicationName_;
    bool applicationPlaying_ = true;
    std::optional<QString> directory_;
    core::TimerHandle timer_;
    core::Generation generation_;
    QString requestID_;
    // The generation whose processing runs now; a second run of it would upload twice.
    std::optional<quint64> processGeneration_;
    // The recording held was left behind by an earlier run.
    bool leftBehind_ = false;
    // Folders left behind whose record neither reads nor can be set aside, told to the user already.
    QSet<QString> toldStuck_;
    // Shared with the discards under way, which may outlive the recorder.
    std::shared_ptr<int> discarding_ = std::make_shared<int>(0);
    // What the recording's folder last took of it.
    std::optional<RecordingRecord> savedRecord_;
};

}  // namespace tavlo::meetings

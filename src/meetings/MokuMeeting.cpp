#include "meetings/MokuMeeting.h"

#include <QCollator>
#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtConcurrent>
#include <algorithm>

#include "core/AtomicFile.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Published.h"
#include "core/Text.h"
#include "core/Uuid.h"
#include "meetings/AacFileWriter.h"
#include "meetings/LoadedMediaCodecs.h"
#include "meetings/MeetingActivity.h"
#include "meetings/MeetingApplicationEligibility.h"
#include "meetings/MeetingAudioSink.h"
#include "meetings/MeetingError.h"
#include "meetings/MeetingErrors.h"
#include "meetings/MicrophoneRecorder.h"
#include "platform/SleepAndLock.h"

namespace tavlo::meetings {
namespace {

// The listed application's process when it still runs, else the process that runs its program now, else the listed
// one.
qint64 processRunning(const platform::ShareableContent& now, const platform::ShareableApplication& listed) {
    qint64 again = 0;
    for (const auto& application : now.applications) {
        if (application.bundleIdentifier != listed.bundleIdentifier) continue;
        if (application.processId == listed.processId) return listed.processId;
        if (again == 0) again = application.processId;
    }
    return again != 0 ? again : listed.processId;
}

constexpr int kMinimumWindowWidth = 120;
constexpr int kMinimumWindowHeight = 80;

// Teardown steps whose failures no one waits for; they are logged, not shown.
QCoro::Task<> stopQuietly(std::shared_ptr<MicrophoneRecorder> microphone) {
    if (!microphone) co_return;
    try {
        co_await microphone->stop();
    } catch (const std::exception& error) {
        qCWarning(lcApp) << "meeting microphone did not close:" << error.what();
    }
}

QCoro::Task<> stopQuietly(std::shared_ptr<platform::ApplicationAudioStream> stream) {
    try {
        co_await stream->stopCapture();
    } catch (const std::exception& error) {
        qCWarning(lcApp) << "meeting capture did not stop:" << error.what();
    }
}

// The folder goes last: a file still being closed or removed in it by a
// capture's own thread would make its removal fail and leave it behind.
QCoro::Task<> tearDown(std::shared_ptr<platform::ApplicationAudioStream> stream,
                       std::shared_ptr<MicrophoneRecorder> microphone, std::shared_ptr<MeetingAudioSink> sink,
                       std::optional<QString> directory, std::shared_ptr<int> discarding) {
    ++*discarding;
    const auto done = qScopeGuard([discarding] { --*discarding; });
    // Both captures let go at once: the microphone's stop is under way while the application's is awaited.
    QCoro::Task<> microphoneStopped = stopQuietly(std::move(microphone));
    if (stream) co_await stopQuietly(stream);
    co_await std::move(microphoneStopped);
    if (sink) {
        try {
            co_await sink->finish();
        } catch (const std::exception& error) {
            qCWarning(lcApp) << "discarded meeting audio did not close:" << error.what();
        }
    }
    if (directory) removeRecordingFolder(*directory);
}

QString makeRecordingFolder(const QString& parent, platform::FileSync& sync) {
    const QString path = QDir(parent).filePath(kRecordingFolderPrefix + core::newUuidText());
    core::FileResult made = core::createFolders(parent, core::FilePrivacy::Private);
    if (made) made = core::createPrivateFolder(path);
    if (!made) {
        qCWarning(lcApp) << "meeting folder" << path << "cannot be made:" << made.error;
        throw MeetingError(core::localized("Kayıt klasörü oluşturulamadı."));
    }
    // The folder's entry reaches the disk with the first fragment's; until then nothing in it is worth keeping.
    if (const std::optional<QString> failure = sync.sync(parent))
        qCWarning(lcApp) << "meeting folder" << path << "is not synced to the disk:" << *failure;
    return path;
}

// What a folder left behind still holds: its record and, for each audio file
// that can be read, its length once laid out whole. An audio file that does
// not decode, and a record that does not read whole, is set aside next to the
// folder, byte for byte, under the folder's name, where neither this folder's
// note nor its discard removes it; what still reads of the record is written
// back in its place.
struct LeftBehind {
    QString folder;
    // The codecs cannot be loaded now: nothing was read, nothing is known.
    bool codecsMissing = false;
    // The record does not read and cannot be set aside: the folder waits,
    // untouched, for a later start, since its note or its discard would take
    // the record with it.
    bool recordStuck = false;
    std::optional<RecordingRecord> record;
    std::optional<double> applicationSeconds;
    std::optional<double> microphoneSeconds;
    QStringList audioSetAside;
    std::optional<QString> recordSetAside;
};

// Moves the folder's file `name` next to the folder; nothing when it cannot be moved (a later start tries again).
std::optional<QString> setAside(const QString& folder, const QString& name) {
    const QString path = QDir(folder).filePath(name);
    const QString aside =
        core::unusedBackupPath(QFileInfo(folder).absoluteFilePath() + u'-' + name + QStringLiteral(".damaged"));
    if (const core::FileResult moved = core::moveAside(path, aside); !moved) {
        qCWarning(lcApp) << "meeting file" << path << "does not read and cannot be set aside:" << moved.error;
        return std::nullopt;
    }
    qCWarning(lcApp) << "meeting file" << path << "does not read; set aside as" << aside;
    return aside;
}

LeftBehind readLeftBehind(const QString& folder) {
    LeftBehind found;
    found.folder = folder;
    if (!loadedMediaCodecs()) {
        found.codecsMissing = true;
        return found;
    }
    ReadRecord read = loadRecordingRecord(folder);
    if (read.damaged) {
        found.recordSetAside = setAside(folder, kRecordFile);
        if (!found.recordSetAside) {
            found.recordStuck = true;
            return found;
        }
        if (read.record) {
            if (const core::FileResult saved = saveRecordingRecord(folder, *read.record); !saved)
                qCWarning(lcApp) << "what reads of the meeting record in" << folder << "not saved:" << saved.error;
        }
    }
    found.record = std::move(read.record);
    const QDir dir(folder);
    const auto seconds = [&](const QString& name) -> std::optional<double> {
        if (!QFile::exists(dir.filePath(name))) return std::nullopt;
        if (const std::optional<double> whole = AacFileWriter::makeWhole(dir.filePath(name))) return whole;
        if (const std::optional<QString> aside = setAside(folder, name)) found.audioSetAside.append(*aside);
        return std::nullopt;
    };
    found.applicationSeconds = seconds(kApplicationAudioFile);
    found.microphoneSeconds = seconds(kMicrophoneAudioFile);
    return found;
}

// A title the user gave the meeting, not the one every recording starts with.
bool typedTitle(const RecordingRecord& record) {
    return !record.title.trimmed().isEmpty() && record.title != core::localized("Yeni toplantı");
}

bool holdsNotes(const LeftBehind& found) {
    return found.record && !found.record->manualNotes.isEmpty();
}

// What the user wrote into the recording: its notes or a title of their own.
bool holdsWords(const LeftBehind& found) {
    return holdsNotes(found) || (found.record && typedTitle(*found.record));
}

// What the user is told of what was set aside: where it lies and, when nothing
// of the recording can be offered, where the title and notes stay. Empty when
// nothing was set aside.
QString setAsideText(const LeftBehind& found, bool offered) {
    QStringList sentences;
    if (found.recordSetAside)
        sentences.append(core::localized("Önceki oturumdan kalan toplantı kaydının başlık ve not dosyası okunamadı; "
                                         "silinmedi, %1 olarak saklandı.")
                             .arg(*found.recordSetAside));
    if (!found.audioSetAside.isEmpty())
        sentences.append(
            core::localized("Önceki oturumdan kalan toplantı kaydının sesi okunamadı; silinmedi, %1 olarak "
                            "saklandı.")
                .arg(found.audioSetAside.join(QStringLiteral(", "))));
    if (sentences.isEmpty()) return {};
    const QString record = QDir(found.folder).filePath(kRecordFile);
    if (!offered && holdsNotes(found))
        sentences.append(core::localized("Başlığı ve notların %1 dosyasında duruyor.").arg(record));
    else if (!offered && holdsWords(found))
        sentences.append(core::localized("Başlığı (“%1”) %2 dosyasında duruyor.").arg(found.record->title, record));
    return sentences.join(QLatin1Char(' '));
}

// Nothing in the folder is the user's: no file but a record that reads and
// holds none of the user's words (a recording that ended before its first
// second reached the disk, or whose audio was set aside).
bool holdsNothingOfTheUser(const LeftBehind& found) {
    const QStringList files =
        QDir(found.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return files.isEmpty() || (files == QStringList{kRecordFile} && found.record && !holdsWords(found));
}

}  // namespace

MokuMeeting::MokuMeeting(MeetingServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      title_(core::localized("Yeni toplantı")),
      requestID_(core::newUuidText()) {
    const auto pauseIfRecording = [this] { pauseForSleepOrLock(); };
    connect(&services_.sleepAndLock, &platform::SleepAndLock::willSleep, this, pauseIfRecording);
    connect(&services_.sleepAndLock, &platform::SleepAndLock::screenLocked, this, pauseIfRecording);
}

MokuMeeting::~MokuMeeting() {
    timer_.cancel();
    // A finish or a discard under way may hold a sink or a microphone past the recorder; their workers sync through
    // the services, which go with the recorder's owner. Each is closed with what it holds, its worker idle before
    // they go.
    for (const std::weak_ptr<MicrophoneRecorder>& made : microphonesMade_)
        if (const std::shared_ptr<MicrophoneRecorder> microphone = made.lock()) microphone->finishNow();
    for (const std::weak_ptr<MeetingAudioSink>& made : sinksMade_)
        if (const std::shared_ptr<MeetingAudioSink> sink = made.lock()) sink->finishNow();
}

bool MokuMeeting::active() const {
    return phase_ == Phase::Preparing || phase_ == Phase::Recording || phase_ == Phase::Paused ||
           phase_ == Phase::Processing;
}

qint64 MokuMeeting::applicationFramesWritten() const {
    return sink_ ? sink_->samples() : 0;
}

QString MokuMeeting::elapsedLabel() const {
    return QString::asprintf("%02d:%02d", elapsed_ / 60, elapsed_ % 60);
}

void MokuMeeting::setPhase(Phase phase) {
    if (phase_ == phase) return;
    phase_ = phase;
    services_.activity.setRecording(phase == Phase::Recording);
    services_.activity.setIsActive(active());
    emit changed();
}

void MokuMeeting::setMessage(const QString& message) {
    services_.activity.setStatus(message);
    core::publish(*this, message_, message, &MokuMeeting::changed);
}

void MokuMeeting::setElapsed(int elapsed) {
    services_.activity.setElapsed(elapsed);
    core::publish(*this, elapsed_, elapsed, &MokuMeeting::elapsedChanged);
}

void MokuMeeting::setApplicationID(const QString& id) {
    core::publish(*this, applicationID_, id, &MokuMeeting::changed);
}

void MokuMeeting::setTitle(const QString& title) {
    core::publish(*this, title_, title, &MokuMeeting::changed);
}

void MokuMeeting::setShowingRecorder(bool showing) {
    core::publish(*this, showingRecorder_, showing, &MokuMeeting::changed);
}

void MokuMeeting::setSelectedMeetingID(const std::optional<QString>& id) {
    core::publish(*this, selectedMeetingID_, id, &MokuMeeting::changed);
}

void MokuMeeting::setManualNotes(const QString& notes) {
    core::publish(*this, manualNotes_, notes, &MokuMeeting::changed);
}

bool MokuMeeting::appendNote(const QString& text) {
    if (phase_ != Phase::Recording && phase_ != Phase::Paused) return false;
    if (core::graphemeCount(manualNotes_) + core::graphemeCount(text) > kNotesLimit) return false;
    setManualNotes(manualNotes_.isEmpty() ? text : manualNotes_ + QLatin1Char('\n') + text);
    return true;
}

QCoro::Task<> MokuMeeting::loadApplications() {
    // A finished recording that waits for its note keeps its message: the list is not shown meanwhile.
    if (active() || canRetry()) co_return;
    QPointer<MokuMeeting> self(this);
    std::optional<platform::ShareableContent> content;
    std::exception_ptr failure;
    try {
        content = co_await services_.content.read();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        setMessage(meetingErrorText(failure));
        co_return;
    }
    content_ = content;
    QSet<qint64> visible;
    for (const auto& window : content->windows) {
        if (window.onScreen && window.layer == 0 && window.ownerProcessId != 0 &&
            window.size.width() >= kMinimumWindowWidth && window.size.height() >= kMinimumWindowHeight) {
            visible.insert(window.ownerProcessId);
        }
    }
    const qint64 ownProcessId = QCoreApplication::applicationPid();
    QList<platform::ShareableApplication> kept;
    QSet<QString> seen;
    for (const auto& application : content->applications) {
        if (seen.contains(application.bundleIdentifier)) continue;
        if (!MeetingApplicationEligibility::accepts(application.name, application.bundleIdentifier,
                                                    application.processId, content->ownBundleIdentifier, ownProcessId,
                                                    content->regularProcessIds, visible)) {
            continue;
        }
        seen.insert(application.bundleIdentifier);
        kept.append(application);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(kept.begin(), kept.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a.name, b.name) < 0; });
    applications_ = kept;
    emit changed();
    const bool stillListed = std::any_of(kept.begin(), kept.end(), [&](const auto& application) {
        return application.bundleIdentifier == applicationID_;
    });
    if (!stillListed) setApplicationID(kept.isEmpty() ? QString() : kept.first().bundleIdentifier);
    setMessage(kept.isEmpty() ? core::localized("Kaydetmek istediğin toplantı uygulamasını açıp yenile.") : QString());
}

QCoro::Task<> MokuMeeting::start() {
    // A recording that waits for its note goes only by the user's word: "Kaydı tamamla" or "Kaydı iptal et".
    if (active() || canRetry()) co_return;
    if (!services_.onboardingComplete() || !services_.signedIn()) co_return;
    if (services_.aiRemaining() == std::optional<qint64>(0)) {
        setMessage(core::localized("AI hakkın tamamlandı. Yeni toplantı kaydını başlatamıyorum."));
        co_return;
    }
    const auto chosen = std::find_if(applications_.begin(), applications_.end(), [&](const auto& application) {
        return application.bundleIdentifier == applicationID_;
    });
    if (!content_ || content_->displayCount == 0 || chosen == applications_.end()) {
        setMessage(core::localized("Önce uygulamaları getir ve toplantı uygulamasını seç."));
        co_return;
    }
    const platform::ShareableApplication listed = *chosen;
    const QString applicationName = chosen->name;
    if (phase_ == Phase::Failed) reset();
    setPhase(Phase::Preparing);
    const quint64 generation = generation_.advance();
    QPointer<MokuMeeting> self(this);

    const qint64 processId = co_await runningProcessOf(listed);
    if (!self || !generation_.isCurrent(generation)) co_return;
    const bool granted = co_await services_.microphone.requestAccess();
    if (!self || !generation_.isCurrent(generation)) co_return;
    if (!granted) {
        setPhase(Phase::Failed);
        setMessage(core::localized("Mikrofon izni verilmedi. Masaüstü ayarlarından Zibo Vude için mikrofonu aç."));
        co_return;
    }
    services_.cancelVoice();
    transcript_.clear();
    stopReason_.reset();
    setElapsed(0);
    capturedAudio_ = false;
    selectedMeetingID_.reset();
    requestID_ = core::newUuidText();
    emit changed();

    std::exception_ptr failure;
    std::shared_ptr<platform::ApplicationAudioStream> stream;
    try {
        directory_ = makeRecordingFolder(services_.recordingDirectory, services_.fileSync);
        const QDir folder(*directory_);
        sink_ =
            std::make_shared<MeetingAudioSink>(folder.filePath(kApplicationAudioFile), services_.fileSync, kSampleRate);
        followWriteFailures(*sink_);
        std::erase_if(sinksMade_, [](const std::weak_ptr<MeetingAudioSink>& made) { return made.expired(); });
        sinksMade_.push_back(sink_);
        recordingClock_ = std::make_shared<platform::RecordingClock>();
        microphone_ = services_.microphone.makeRecorder(folder.filePath(kMicrophoneAudioFile), recordingClock_);
        std::erase_if(microphonesMade_, [](const std::weak_ptr<MicrophoneRecorder>& made) { return made.expired(); });
        microphonesMade_.push_back(microphone_);
        MicrophoneRecorder* recorder = microphone_.get();
        connect(recorder, &MicrophoneRecorder::encodeErrorOccurred, this,
                [this, recorder] { onMicrophoneError(recorder); });
        connect(recorder, &MicrophoneRecorder::writeFailed, this,
                [this, recorder](const QString& description) { onWriteFailed(recorder, description); });
        microphoneHasSound_ = false;
        savedRecord_.reset();
        saveRecord();
        stream =
            services_.capture.makeStream(processId, kSampleRate, recordingClock_,
                                         [sink = sink_](const platform::AudioBuffer& buffer) { sink->append(buffer); });
        stream_ = stream;
        platform::ApplicationAudioStream* raw = stream.get();
        connect(raw, &platform::ApplicationAudioStream::stoppedWithError, this,
                [this, raw](const QString& description) { onStreamStopped(raw, description); });
        connect(raw, &platform::ApplicationAudioStream::applicationEnded, this,
                [this, raw] { followApplication(raw, false); });
        connect(raw, &platform::ApplicationAudioStream::applicationReturned, this,
                [this, raw] { followApplication(raw, true); });
        applicationName_ = applicationName;
        applicationPlaying_ = true;
        // The meeting's time starts here: the microphone, which opens after the application's capture, places its
        // sound on it by when it was captured.
        recordingClock_->run(services_.captureClock.uptime());
        co_await stream->startCapture();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (!failure && !generation_.isCurrent(generation)) {
        // A reset came while the capture started: this start owns that capture.
        co_await stopQuietly(stream);
        co_return;
    }
    if (!failure) {
        const auto microphone = microphone_;
        const bool recording = microphone->prepareToRecord() && co_await microphone->record();
        if (!self) co_return;
        if (!generation_.isCurrent(generation)) {
            co_await stopQuietly(stream);
            co_return;
        }
        if (!recording)
            failure = std::make_exception_ptr(MeetingError(core::localized("Mikrofon kaydı başlatılamadı.")));
    }
    if (failure) {
        co_await failStart(failure);
        co_return;
    }
    setPhase(Phase::Recording);
    setMessage(recordingText());
    startTimer();
}

QCoro::Task<qint64> MokuMeeting::runningProcessOf(platform::ShareableApplication listed) {
    // The list may be older than the program's process: a player restarted since then runs as another. The program
    // is followed, not the process that is gone; a desktop that does not answer leaves the listed one.
    std::optional<platform::ShareableContent> now;
    try {
        now = co_await services_.content.read();
    } catch (...) {
        co_return listed.processId;
    }
    co_return processRunning(*now, listed);
}

QString MokuMeeting::recordingText() const {
    if (applicationPlaying_) return core::localized("Toplantı sesi ve mikrofon kaydediliyor.");
    return core::localized(
               "%1 kapandı; sesi kaydedilmiyor. Mikrofon kaydı sürüyor; %1 yeniden açılınca sesi yine "
               "kaydedilir.")
        .arg(applicationName_);
}

void MokuMeeting::followApplication(platform::ApplicationAudioStream* stream, bool playing) {
    if (!stream_ || stream_.get() != stream) return;
    applicationPlaying_ = playing;
    if (phase_ == Phase::Recording) setMessage(recordingText());
}

QCoro::Task<> MokuMeeting::failStart(std::exception_ptr failure) {
    QPointer<MokuMeeting> self(this);
    co_await tearDown(std::exchange(stream_, nullptr), std::exchange(microphone_, nullptr),
                      std::exchange(sink_, nullptr), std::exchange(directory_, std::nullopt), discarding_);
    if (!self) co_return;
    setPhase(Phase::Failed);
    setMessage(meetingErrorText(failure));
}

void MokuMeeting::startTimer() {
    timer_.cancel();
    timer_ = services_.scheduler.repeating(std::chrono::seconds(1), this, [this] { tick(); });
}

void MokuMeeting::stopTimer() {
    timer_.cancel();
}

void MokuMeeting::tick() {
    if (phase_ != Phase::Recording) return;
    if (microphone_ && microphone_->takePeakPower() > kMicrophoneSoundLevel) microphoneHasSound_ = true;
    saveRecord();
    setElapsed(elapsed_ + 1);
    if (elapsed_ >= kLimitSeconds) finish();
}

void MokuMeeting::pauseForSleepOrLock() {
    if (phase_ == Phase::Recording) pause();
}

void MokuMeeting::stopMicrophone() {
    if (microphone_) stopQuietly(microphone_);
}

qint64 MokuMeeting::framesRecorded(const platform::RecordingClock& clock) const {
    return clock.framesAt(services_.captureClock.uptime(), kSampleRate);
}

QCoro::Task<> MokuMeeting::pause() {
    if (phase_ != Phase::Recording) co_return;
    const quint64 generation = generation_.current();
    QPointer<MokuMeeting> self(this);
    setPhase(Phase::Preparing);
    stopTimer();
    // The recording's time stands still once both captures have let go, so nothing they captured lies past the
    // pause, where the sound after the resume goes.
    if (const auto microphone = microphone_) {
        co_await microphone->pause();
        if (!self) co_return;
    }
    if (auto stream = stream_) {
        bool stopped = true;
        try {
            co_await stream->stopCapture();
        } catch (const std::exception&) {
            stopped = false;
        }
        if (!self) co_return;
        if (!stopped) {
            stopMicrophone();
            setPhase(Phase::Failed);
            setMessage(core::localized("Kayıt durdurulamadı. Oturumu silip yeniden başlat."));
            co_return;
        }
    }
    if (!generation_.isCurrent(generation)) co_return;
    if (const auto clock = recordingClock_) {
        clock->hold(services_.captureClock.uptime());
        if (sink_) sink_->padTo(framesRecorded(*clock));
    }
    setPhase(Phase::Paused);
    setMessage(core::localized("Duraklatıldı. Ses alınmıyor."));
}

QCoro::Task<> MokuMeeting::resume() {
    if (phase_ != Phase::Paused) co_return;
    const quint64 generation = generation_.current();
    QPointer<MokuMeeting> self(this);
    setPhase(Phase::Preparing);
    if (recordingClock_) recordingClock_->run(services_.captureClock.uptime());
    if (auto stream = stream_) {
        std::exception_ptr failure;
        try {
            co_await stream->startCapture();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) {
            co_await stopQuietly(stream);
            if (!self) co_return;
            setPhase(Phase::Failed);
            setMessage(meetingErrorText(failure));
            co_return;
        }
    }
    if (!generation_.isCurrent(generation)) co_return;
    const auto microphone = microphone_;
    const bool recording = microphone && co_await microphone->record();
    if (!self) co_return;
    if (!generation_.isCurrent(generation)) co_return;
    if (recording) {
        setPhase(Phase::Recording);
        setMessage(recordingText());
        startTimer();
        co_return;
    }
    if (auto stream = stream_) co_await stopQuietly(stream);
    if (!self) co_return;
    setPhase(Phase::Failed);
    setMessage(core::localized("Mikrofon yeniden başlatılamadı."));
}

QCoro::Task<> MokuMeeting::finish() {
    return finishRecording(std::nullopt);
}

QCoro::Task<> MokuMeeting::finishRecording(std::optional<QString> cutShort) {
    if (phase_ != Phase::Recording && phase_ != Phase::Paused) co_return;
    const quint64 generation = generation_.current();
    const Phase before = phase_;
    QPointer<MokuMeeting> self(this);
    stopReason_ = cutShort;
    setPhase(Phase::Processing);
    setMessage(
        cutShort ? core::localized("Kayıt durdu: %1 O ana kadar kaydedilen sesi notuna dönüştürüyorum…").arg(*cutShort)
                 : core::localized("Sesleri notuna dönüştürüyorum…"));
    stopTimer();
    const auto microphone = microphone_;
    const auto stream = stream_;
    const auto sink = sink_;
    // The meeting ends now, however long its captures then take to let go: the microphone's track ends here too.
    const std::optional<qint64> end =
        recordingClock_ ? std::optional<qint64>(framesRecorded(*recordingClock_)) : std::nullopt;
    std::exception_ptr failure;
    bool answer = false;
    try {
        // Closing the microphone file can fail like the application file, so it is part of the check.
        if (microphone) co_await microphone->stop();
        // A paused recording's capture is already stopped.
        if (before == Phase::Recording && stream) co_await stream->stopCapture();
        // The application's track lasts as long as the recording, silent where it played nothing.
        if (sink && end) sink->padTo(*end);
        if (sink) answer = co_await sink->finish();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) co_return;
    if (failure) {
        setPhase(Phase::Failed);
        setMessage(core::localized("Kayıt tamamlanamadı: %1").arg(meetingErrorText(failure)));
        co_return;
    }
    if (!generation_.isCurrent(generation)) co_return;
    capturedAudio_ = answer;
    sink_.reset();
    stream_.reset();
    saveRecord();
    emit changed();
    co_await process();
}

void MokuMeeting::accountChanged() {
    const bool recordedThisRun = directory_ && !leftBehind_;
    // One left behind is released without its folder, which the offer then
    // finds again, as it finds one whose offer was still under way.
    if (leftBehind_) directory_.reset();
    reset();
    if (!recordedThisRun) offerLeftBehind();
}

void MokuMeeting::reset() {
    leftBehind_ = false;
    generation_.advance();
    stopTimer();
    tearDown(std::exchange(stream_, nullptr), std::exchange(microphone_, nullptr), std::exchange(sink_, nullptr),
             std::exchange(directory_, std::nullopt), discarding_);
    setPhase(Phase::Idle);
    setElapsed(0);
    capturedAudio_ = false;
    showingRecorder_ = false;
    selectedMeetingID_.reset();
    transcript_.clear();
    stopReason_.reset();
    setMessage(QString());
    manualNotes_.clear();
    emit changed();
}

void MokuMeeting::cleanup() {
    if (directory_) removeRecordingFolder(*directory_);
    directory_.reset();
}

void MokuMeeting::saveRecord() {
    if (!directory_) return;
    const RecordingRecord record{title_, manualNotes_, requestID_, sink_ ? sink_->hasSound() : capturedAudio_,
                                 microphoneHasSound_};
    if (savedRecord_ == record) return;
    // Not worth failing a recording for: without it a later start offers the audio under the default title.
    if (const core::FileResult saved = saveRecordingRecord(*directory_, record); !saved) {
        qCWarning(lcApp) << "meeting record in" << *directory_ << "not saved:" << saved.error;
        return;
    }
    savedRecord_ = record;
}

void MokuMeeting::followWriteFailures(MeetingAudioSink& sink) {
    sink.onFailure([self = QPointer<MokuMeeting>(this), writer = &sink](const QString& description) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, writer, description] {
                if (self) self->onWriteFailed(writer, description);
            },
            Qt::QueuedConnection);
    });
}

void MokuMeeting::onWriteFailed(const void* writer, const QString& description) {
    const bool current = (sink_ && sink_.get() == writer) || (microphone_ && microphone_.get() == writer);
    if (!current) return;
    // Nothing more can be kept, so the recording ends here and what was written becomes the note.
    finishRecording(description);
}

void MokuMeeting::closeForQuit() {
    if (!sink_ && !microphone_) return;
    generation_.advance();
    stopTimer();
    // Ends the capture: its thread hands the sink nothing more.
    stream_.reset();
    if (microphone_) microphone_->finishNow();
    if (sink_) sink_->finishNow();
    saveRecord();
}

QCoro::Task<> MokuMeeting::offerLeftBehind() {
    if (active() || directory_) co_return;
    const QStringList folders =
        recordingFolders(QStringList{services_.recordingDirectory} + services_.earlierRecordingDirectories);
    const quint64 generation = generation_.current();
    QPointer<MokuMeeting> self(this);
    for (const QString& folder : folders) {
        // Laying the files out whole reads and writes them: not on the main thread.
        const LeftBehind found = co_await QtConcurrent::run(readLeftBehind, folder);
        if (!self || active() || directory_ || !generation_.isCurrent(generation)) co_return;
        if (found.codecsMissing) {
            // Unread is not empty: the recording waits for a start that can read it.
            qCWarning(lcApp) << "meeting recordings left behind stay unread until the audio codecs load";
            co_return;
        }
        if (found.recordStuck) {
            // It stays as it is until a start can set the record aside; the user learns which folder waits, once.
            if (!toldStuck_.contains(found.folder)) {
                toldStuck_.insert(found.folder);
                services_.tellSetAside(
                    core::localized("Önceki oturumdan kalan toplantı kaydının başlık ve not dosyası okunamadı ve "
                                    "kenara alınamadı; %1 klasörü olduğu gibi bırakıldı. Bulunduğu klasöre yazma izni "
                                    "verilirse bir sonraki açılışta yeniden denenir.")
                        .arg(found.folder));
            }
            continue;
        }
        const bool offered = found.applicationSeconds || found.microphoneSeconds;
        if (const QString told = setAsideText(found, offered); !told.isEmpty()) services_.tellSetAside(told);
        if (offered) {
            qCInfo(lcApp) << "Offering the meeting recording left behind in" << found.folder;
            directory_ = found.folder;
            leftBehind_ = true;
            title_ =
                found.record && !found.record->title.isEmpty() ? found.record->title : core::localized("Yeni toplantı");
            manualNotes_ = found.record ? found.record->manualNotes : QString();
            requestID_ =
                found.record && !found.record->requestID.isEmpty() ? found.record->requestID : core::newUuidText();
            // Without a record, audio that is there is taken as heard.
            capturedAudio_ = found.applicationSeconds && (!found.record || found.record->applicationSound);
            microphoneHasSound_ = found.microphoneSeconds && (!found.record || found.record->microphoneSound);
            savedRecord_ = found.record;
            transcript_.clear();
            setElapsed(int(std::max(found.applicationSeconds.value_or(0), found.microphoneSeconds.value_or(0))));
            setPhase(Phase::Failed);
            setMessage(
                core::localized("Önceki oturumdan kalan bir toplantı kaydı bulundu. Notuna dönüştürmek için "
                                "“Kaydı tamamla”ya bas; silmek için sistem tepsisindeki Zibo menüsünden Zibo Meet "
                                "penceresini açıp “Kaydı iptal et”e bas."));
            emit changed();
            co_return;
        }
        if (holdsNothingOfTheUser(found)) {
            qCWarning(lcApp) << "meeting folder" << found.folder << "holds nothing that was recorded; removed";
            removeRecordingFolder(found.folder);
        }
    }
}

void MokuMeeting::onMicrophoneError(MicrophoneRecorder* recorder) {
    if (!microphone_ || microphone_.get() != recorder || phase_ != Phase::Recording) return;
    keepInterrupted(core::localized("Mikrofon kaydı kesildi."));
}

void MokuMeeting::onStreamStopped(platform::ApplicationAudioStream* stream, const QString& description) {
    if (!stream_ || stream_.get() != stream || phase_ != Phase::Recording) return;
    keepInterrupted(core::localized("Toplantı sesi kesildi. Kayıt durduruldu: %1").arg(description));
}

QCoro::Task<> MokuMeeting::keepInterrupted(QString reason) {
    const quint64 generation = generation_.current();
    QPointer<MokuMeeting> self(this);
    stopTimer();
    // What the meter heard since its last reading counts too.
    if (microphone_ && microphone_->takePeakPower() > kMicrophoneSoundLevel) microphoneHasSound_ = true;
    setPhase(Phase::Preparing);
    setMessage(reason);
    const auto microphone = microphone_;
    const auto stream = stream_;
    const auto sink = sink_;
    const auto clock = recordingClock_;
    if (stream) co_await stopQuietly(stream);
    if (!self) co_return;
    if (microphone) co_await stopQuietly(microphone);
    if (!self) co_return;
    bool heard = false;
    try {
        if (sink && clock) sink->padTo(framesRecorded(*clock));
        if (sink) heard = co_await sink->finish();
    } catch (const std::exception& error) {
        qCWarning(lcApp) << "interrupted meeting audio did not close:" << error.what();
    }
    if (!self || !generation_.isCurrent(generation)) co_return;
    capturedAudio_ = heard;
    stream_.reset();
    sink_.reset();
    microphone_.reset();
    saveRecord();
    // Kept as one left behind by an earlier run is: the user makes its note or discards it.
    setPhase(Phase::Failed);
    setMessage(reason + QLatin1Char(' ') +
               core::localized("O ana kadar kaydedileni notuna dönüştürmek için “Kaydı tamamla”ya, silmek için "
                               "“Kaydı iptal et”e bas."));
}

}  // namespace tavlo::meetings

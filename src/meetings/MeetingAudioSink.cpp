#include "meetings/MeetingAudioSink.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QtConcurrent>
#include <cmath>
#include <vector>

#include "core/Localization.h"
#include "core/Logging.h"
#include "meetings/AacFileWriter.h"
#include "meetings/MeetingError.h"
#include "meetings/MeetingErrors.h"

namespace tavlo::meetings {

MeetingAudioSink::MeetingAudioSink(const QString& path, platform::FileSync& sync, int sampleRate, qint64 backlogLimit)
    : path_(path),
      sampleRate_(sampleRate),
      sync_(sync),
      writer_(std::make_unique<AacFileWriter>(path, sampleRate, kBitRate)),
      backlogLimit_(backlogLimit < 0 ? qint64(sampleRate) * 5 : backlogLimit) {
    queue_.setMaxThreadCount(1);
    queue_.setExpiryTimeout(-1);
    queue_.setObjectName(QStringLiteral("tavlo.meeting.audio"));
}

MeetingAudioSink::~MeetingAudioSink() {
    queue_.waitForDone();
}

void MeetingAudioSink::append(const platform::AudioBuffer& buffer) {
    backlog_ += buffer.frames();
    queue_.start([this, buffer] {
        write(buffer);
        backlog_ -= buffer.frames();
    });
}

void MeetingAudioSink::padTo(qint64 frames) {
    queue_.start([this, frames] {
        if (failure_ || closed_) return;
        writeSilenceTo(frames);
    });
}

void MeetingAudioSink::writeSilenceTo(qint64 frame) {
    // A second at a time: the time a program was silent may be half an hour.
    const qint64 step = sampleRate_;
    const std::vector<float> silence(static_cast<size_t>(step), 0.0f);
    try {
        while (samples_.load() < frame) writeSamples(silence.data(), std::min(step, frame - samples_.load()));
    } catch (...) {
        fail(std::current_exception());
    }
}

void MeetingAudioSink::write(const platform::AudioBuffer& buffer) {
    if (!buffer.ready || failure_ || closed_) return;
    if (buffer.start) writeSilenceTo(*buffer.start);
    if (failure_) return;
    const qint64 frames = buffer.frames();
    std::vector<float> samples(static_cast<size_t>(frames));
    if (buffer.format == platform::AudioBuffer::Format::Float32) {
        std::memcpy(samples.data(), buffer.data.constData(), samples.size() * sizeof(float));
        // Only float sound can be judged loud; other formats are written but never count.
        for (const float sample : samples) {
            if (std::fabs(sample) > kSoundThreshold) {
                hasSound_ = true;
                break;
            }
        }
    } else {
        const auto* source = reinterpret_cast<const qint16*>(buffer.data.constData());
        for (qint64 i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = float(source[i]) / 32768.0f;
    }
    try {
        if (backlog_.load() > backlogLimit_) {
            throw MeetingError(core::localized("Toplantı sesi diske yetiştirilemedi. Kayıt eksik olabilir."));
        }
        writeSamples(samples.data(), frames);
    } catch (...) {
        fail(std::current_exception());
    }
}

void MeetingAudioSink::writeSamples(const float* samples, qint64 frames) {
    if (!started_) {
        writer_->begin();
        started_ = true;
        syncFile(true);
    }
    writer_->write(samples, frames);
    samples_ += frames;
    if (writer_->keptSamples() > syncedSamples_) {
        syncFile(false);
        syncedSamples_ = writer_->keptSamples();
    }
}

void MeetingAudioSink::syncFile(bool entry) {
    std::optional<QString> failure = sync_.sync(path_);
    if (!failure && entry) failure = sync_.sync(QFileInfo(path_).absolutePath());
    if (!failure) return;
    qCWarning(lcApp) << "meeting audio" << path_ << "cannot be synced to the disk:" << *failure;
    throw MeetingError(core::localized("Toplantı sesi diske yazılamadı. Kayıt eksik olabilir."));
}

void MeetingAudioSink::fail(std::exception_ptr failure) {
    failure_ = failure;
    // Closed at once, so the file is final even if the program ends before finish().
    writer_->keepWritten();
    if (onFailure_) onFailure_(meetingErrorText(failure));
}

MeetingAudioSink::Outcome MeetingAudioSink::close() {
    if (closed_) return {false, nullptr};
    closed_ = true;
    if (!started_) {
        writer_->cancel();
        return {false, failure_};
    }
    if (!failure_) {
        try {
            writer_->finish();
            // Laid out whole, the file took the place of its fragments under a new entry.
            syncFile(true);
            return {samples_.load() >= 1 && hasSound_.load(), nullptr};
        } catch (...) {
            failure_ = std::current_exception();
            writer_->keepWritten();
        }
    }
    if (writer_->keptSamples() > 0) {
        try {
            syncFile(true);
        } catch (const MeetingError& error) {
            qCWarning(lcApp) << "meeting audio kept after a failure is not synced:" << error.message();
        }
        return {hasSound_.load(), nullptr};
    }
    writer_->cancel();
    return {false, failure_};
}

void MeetingAudioSink::finishNow() {
    // Waiting on the future could run the closing here, ahead of the writes still queued.
    queue_.waitForDone();
    const Outcome outcome = QtConcurrent::run(&queue_, [this] { return close(); }).result();
    if (outcome.failure) qCWarning(lcApp) << "meeting audio did not close:" << meetingErrorText(outcome.failure);
}

QCoro::Task<bool> MeetingAudioSink::finish() {
    const Outcome outcome = co_await QtConcurrent::run(&queue_, [this] { return close(); });
    if (outcome.failure) std::rethrow_exception(outcome.failure);
    co_return outcome.answer;
}

}  // namespace tavlo::meetings

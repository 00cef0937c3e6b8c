#include "voice/live/QtLiveAudio.h"

#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "voice/live/MicrophonePath.h"
#include "voice/live/PlayedTimeline.h"
#include "voice/live/SinkPlayer.h"
#include "voice/live/StreamStart.h"

namespace tavlo::voice::live {
namespace {

// How far the sink plays ahead of what it was handed. A stall it does not
// cover is followed by the echo's reference; more than this is heard after an
// interruption, as stopping the sink lets the sound server play out what it
// had taken already.
constexpr double kSinkBufferSeconds = 0.1;
// A stall of the speaker delays the rest of its stream for good; the echo
// canceller's reference follows it once the readings of this long agree.
constexpr double kPlaybackStallSeconds = 0.25;
// The audio thread's own clock for matching microphone and speaker: the
// monotonic clock both sides share.
double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reads the steady stream the sink plays; `pulled` runs after each read, as
// the sink takes its next period.
class AnswerStream : public QIODevice {
public:
    AnswerStream(SinkPlayer& player, std::function<void()> pulled) : player_(player), pulled_(std::move(pulled)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return std::numeric_limits<int>::max(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 frames = maxSize / qint64(sizeof(float));
        player_.fill(reinterpret_cast<float*>(data), frames);
        pulled_();
        return frames * qint64(sizeof(float));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    SinkPlayer& player_;
    std::function<void()> pulled_;
};

}  // namespace

// Everything of one running conversation's audio; lives on the audio thread.
class QtLiveAudio::Engine : public QObject {
public:
    Engine(bool voiceProcessing, Tap tap) : timeline_(kWireRate) {
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (input.isNull()) throw std::runtime_error("no microphone is connected");
        if (output.isNull()) throw std::runtime_error("no speaker is connected");

        inputFormat_ = input.preferredFormat();
        inputFormat_.setSampleFormat(QAudioFormat::Int16);
        rate_ = inputFormat_.sampleRate();
        channels_ = std::max(1, inputFormat_.channelCount());
        microphonePath_.emplace(rate_, voiceProcessing, timeline_, std::move(tap));

        QAudioFormat playFormat;
        playFormat.setSampleRate(kWireRate);
        playFormat.setChannelCount(1);
        playFormat.setSampleFormat(QAudioFormat::Float);
        player_ = std::make_shared<SinkPlayer>(kWireRate * 2);
        // The played position is followed whenever either stream wakes the thread: on the sink's
        // pulls, which call the buffers' completions, and before each microphone reading, which
        // takes its reference from it. No timer of ours wakes the thread.
        stream_ = std::make_unique<AnswerStream>(*player_, [this] { followPlayback(); });
        sink_ = std::make_unique<QAudioSink>(output, playFormat);
        sink_->setBufferSize(qsizetype(kWireRate * kSinkBufferSeconds) * qsizetype(sizeof(float)));
        sink_->start(stream_.get());
        if (sink_->error() != QAudio::NoError) throw std::runtime_error("the speaker did not start");

        source_ = std::make_unique<QAudioSource>(input, inputFormat_);
        source_->setBufferSize(inputFormat_.bytesForFrames(rate_ / 50));
        microphone_ = source_->start();
        if (!microphone_ || source_->error() != QAudio::NoError)
            throw std::runtime_error("the microphone did not start");
        QObject::connect(microphone_, &QIODevice::readyRead, this, [this] { readMicrophone(); });
    }

    ~Engine() override {
        player_->setFlush({});
        if (source_) source_->stop();
        if (sink_) sink_->stop();
    }

    Started started() const { return {player_, double(rate_), unsigned(channels_)}; }
    SinkPlayer& player() const { return *player_; }

    // The sound server still holds up to a sink buffer of a stopped answer:
    // a new stream starts empty, at the frame the sink would have read next.
    void flushOutput() {
        sink_->stop();
        streamBase_ = player_->givenFrames();
        playedFrames_ = streamBase_;
        playbackStart_ = StreamStart(kPlaybackStallSeconds);
        sink_->start(stream_.get());
    }

private:
    void readMicrophone() {
        followPlayback();
        const QByteArray bytes = microphone_->readAll();
        const qint64 frames = bytes.size() / (qint64(sizeof(qint16)) * channels_);
        if (frames == 0) return;
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        mono_.resize(size_t(frames));
        for (qint64 f = 0; f < frames; ++f) {
            float sum = 0;
            for (int c = 0; c < channels_; ++c) sum += float(samples[f * channels_ + c]);
            mono_[size_t(f)] = sum / float(channels_) / 32768.0f;
        }
        // The capture position first, then the clock: a pause between them can only make the reading late.
        const double recorded = double(source_->processedUSecs()) / 1e6;
        microphonePath_->read(mono_.data(), frames, monotonicSeconds(), recorded);
    }

    void followPlayback() {
        const qint64 processed = sink_->processedUSecs();
        // Until the sink has played its first frame its readings say nothing of its start.
        if (processed == 0) return;
        const qint64 position = streamBase_ + processed * kWireRate / 1000000;
        if (position <= playedFrames_) return;
        // The sink plays a steady stream: its frames lie evenly from the stream's start.
        const double start = playbackStart_.update(monotonicSeconds(), double(position) / kWireRate);
        const qint64 startTick = std::llround(start * kWireRate);
        // The timeline holds what was handed to the sink too, placed where it will
        // play, so a microphone frame recorded a moment ago finds its reference even
        // between two readings. A moved start places again what is still to play.
        const qint64 given = player_->givenFrames();
        const qint64 from =
            std::max(startTick == placedStartTick_ ? placedFrames_ : position, given - qint64(kWireRate));
        if (given > from) {
            std::vector<float> samples(size_t(given - from));
            player_->copyGiven(samples.data(), from, given);
            timeline_.played(samples.data(), qsizetype(samples.size()), startTick + given);
        }
        placedStartTick_ = startTick;
        placedFrames_ = std::max(placedFrames_, given);
        playedFrames_ = position;
        player_->playedUpTo(position);
    }

    QAudioFormat inputFormat_;
    int rate_ = 0;
    int channels_ = 1;
    PlayedTimeline timeline_;
    std::optional<MicrophonePath> microphonePath_;
    std::vector<float> mono_;
    std::shared_ptr<SinkPlayer> player_;
    std::unique_ptr<AnswerStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<QAudioSource> source_;
    QIODevice* microphone_ = nullptr;
    qint64 streamBase_ = 0;  // the stream frame the sink's position counts from
    qint64 playedFrames_ = 0;
    qint64 placedFrames_ = 0;  // stream frames on the timeline
    qint64 placedStartTick_ = 0;
    StreamStart playbackStart_{kPlaybackStallSeconds};
};

QtLiveAudio::QtLiveAudio() {
    thread_.setObjectName(QStringLiteral("live-audio"));
    home_ = new QObject;
    home_->moveToThread(&thread_);
    thread_.start(QThread::TimeCriticalPriority);
}

QtLiveAudio::~QtLiveAudio() {
    stop();
    onAudioThread([this] { delete home_; });
    thread_.quit();
    thread_.wait();
}

QtLiveAudio& QtLiveAudio::shared() {
    // Kept to the end of the process, past the event loop its thread would need to stop.
    static auto* audio = new QtLiveAudio;
    return *audio;
}

QString QtLiveAudio::inputDeviceName() const {
    return QMediaDevices::defaultAudioInput().description();
}

LiveAudio::Started QtLiveAudio::start(bool voiceProcessing, Tap tap) {
    stop();
    Started started;
    std::exception_ptr failure;
    onAudioThread([&] {
        try {
            engine_ = new Engine(voiceProcessing, std::move(tap));
            engine_->setParent(home_);
            started = engine_->started();
            // An interruption stops the player on another thread; the sink is flushed here.
            engine_->player().setFlush([this] {
                QMetaObject::invokeMethod(
                    home_,
                    [this] {
                        if (engine_) engine_->flushOutput();
                    },
                    Qt::QueuedConnection);
            });
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) std::rethrow_exception(failure);
    return started;
}

void QtLiveAudio::stop() {
    onAudioThread([this] {
        delete engine_;
        engine_ = nullptr;
    });
}

void QtLiveAudio::onAudioThread(const std::function<void()>& work) {
    QMetaObject::invokeMethod(home_, work, Qt::BlockingQueuedConnection);
}

}  // namespace tavlo::voice::live

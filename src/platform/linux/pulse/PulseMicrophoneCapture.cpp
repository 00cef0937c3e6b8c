#include "platform/linux/pulse/PulseMicrophoneCapture.h"

#include <algorithm>
#include <optional>

#include "platform/linux/pulse/PulseConnection.h"

namespace tavlo::platform {
namespace {

using Moment = RecordingClock::Moment;

// Everything here is touched on PulseAudio's own thread, or with its lock held.
struct PulseMicrophone : PulseCapture {
    int sampleRate = 48000;
    std::shared_ptr<const RecordingClock> clock;
    std::function<void(const AudioBuffer&)> receiver;
    std::function<void()> onLost;
    QString failure;

    std::unique_ptr<PulseConnection> connection;
    pa_stream* stream = nullptr;
    // Handed over a quarter of a second at a time, as the stream was asked to deliver.
    QByteArray pending;
    // Where `pending` starts on the recording's clock; none until the first sound of an open arrives.
    std::optional<qint64> pendingStart;
    // When the stream was told ready; none before.
    std::optional<Moment> readyAt;
    // Recording: a loss from now on is told; before, the open fails instead.
    bool recording = false;

    ~PulseMicrophone() override { shutDown(false); }

    void open() override {
        pendingStart.reset();
        readyAt.reset();
        connection = std::make_unique<PulseConnection>("tavlo", failure);
        const PulseConnection::Locked locked(*connection);
        connection->setOnLost([this] { lose(); });
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(sampleRate), 1};
        stream = pa_stream_new(connection->context(), "tavlo meeting microphone", &spec, nullptr);
        if (!stream) throw AudioError(failure);
        pa_stream_set_read_callback(stream, &PulseMicrophone::readable, this);
        pa_stream_set_state_callback(stream, &PulseMicrophone::stateChanged, this);
        pa_buffer_attr attributes;
        attributes.maxlength = attributes.tlength = attributes.prebuf = attributes.minreq = static_cast<uint32_t>(-1);
        attributes.fragsize = static_cast<uint32_t>(batchBytes());
        if (pa_stream_connect_record(stream, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY) < 0 ||
            !connection->waitUntil([this] { return settled(); }) || pa_stream_get_state(stream) != PA_STREAM_READY)
            throw AudioError(failure);
        recording = true;
    }

    void close() override { shutDown(true); }

    // `handOverHeld`: the receiver takes what was recorded since its last buffer.
    void shutDown(bool handOverHeld) {
        if (!connection) return;
        {
            const PulseConnection::Locked locked(*connection);
            recording = false;
            if (handOverHeld && stream && pa_stream_get_state(stream) == PA_STREAM_READY) readWhatWasSent();
            release();
            if (handOverHeld) handOver();
        }
        connection.reset();
    }

    // The answer to a question comes after the sound the server sent before it.
    void readWhatWasSent() {
        const auto answered = [](pa_context*, const pa_server_info*, void* data) {
            static_cast<PulseConnection*>(data)->wake();
        };
        connection->finish(pa_context_get_server_info(connection->context(), answered, connection.get()));
    }

    void release() {
        if (!stream) return;
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        if (pa_stream_get_state(stream) == PA_STREAM_READY) pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
    }

    bool settled() const {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        return state != PA_STREAM_UNCONNECTED && state != PA_STREAM_CREATING;
    }

    void lose() {
        if (std::exchange(recording, false) && onLost) onLost();
    }

    static void stateChanged(pa_stream* stream, void* data) {
        auto* self = static_cast<PulseMicrophone*>(data);
        if (pa_stream_get_state(stream) == PA_STREAM_READY && !self->readyAt) self->readyAt = RecordingClock::now();
        // The source went away (a device unplugged, the server's module unloaded): nothing more comes.
        if (pa_stream_get_state(stream) == PA_STREAM_FAILED) self->lose();
        self->connection->wake();
    }

    static void readable(pa_stream* stream, size_t, void* data) {
        auto* self = static_cast<PulseMicrophone*>(data);
        const void* bytes = nullptr;
        size_t length = 0;
        if (!self->pendingStart && pa_stream_readable_size(stream) > 0) self->placeFirstSound(stream);
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &bytes, &length) >= 0 && length > 0) {
            // A hole in the stream arrives without data and stands for silence.
            if (bytes) {
                self->pending.append(static_cast<const char*>(bytes), qsizetype(length));
            } else {
                self->pending.append(QByteArray(qsizetype(length), '\0'));
            }
            pa_stream_drop(stream);
        }
        if (self->pending.size() >= qsizetype(self->batchBytes())) self->handOver();
    }

    // The open's first sound lies on the recording's clock where it was captured, however long the open took.
    // Both moments known come after that: the server tells the stream ready once it records, and what is readable
    // now was recorded before now. The earlier is the nearer.
    void placeFirstSound(pa_stream* stream) {
        const auto readable = qint64(pa_stream_readable_size(stream) / sizeof(float));
        Moment captured = RecordingClock::now() - std::chrono::nanoseconds(readable * 1'000'000'000 / sampleRate);
        if (readyAt) captured = std::min(captured, *readyAt);
        pendingStart = clock->framesAt(captured, sampleRate);
    }

    size_t batchBytes() const { return static_cast<size_t>(sampleRate / 4) * sizeof(float); }

    void handOver() {
        if (pending.isEmpty()) return;
        AudioBuffer buffer;
        buffer.data = std::exchange(pending, QByteArray());
        buffer.start = pendingStart;
        if (pendingStart) *pendingStart += buffer.frames();
        receiver(buffer);
    }
};

}  // namespace

std::unique_ptr<PulseCapture> makePulseMicrophoneCapture(int sampleRate, std::shared_ptr<const RecordingClock> clock,
                                                         std::function<void(const AudioBuffer&)> receiver,
                                                         std::function<void()> lost, QString failure) {
    auto microphone = std::make_unique<PulseMicrophone>();
    microphone->sampleRate = sampleRate;
    microphone->clock = std::move(clock);
    microphone->receiver = std::move(receiver);
    microphone->onLost = std::move(lost);
    microphone->failure = std::move(failure);
    return microphone;
}

}  // namespace tavlo::platform

#include "platform/linux/pulse/PulseApplicationTap.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/linux/pulse/ProcessDescent.h"
#include "platform/linux/pulse/PulseConnection.h"

namespace tavlo::platform {

namespace {

using Moment = RecordingClock::Moment;

// How long the server's messages wait once sound came, to be read together in
// one wake-up: a server that renders in 10 ms steps sends a message each step.
// Short enough that an application's new stream is tapped soon after it starts.
constexpr pa_usec_t kHeldMessagesUsec = 100 * PA_USEC_PER_MSEC;

// An application whose streams delivered nothing for this long played
// nothing meanwhile (a stream corked, or none open): its next sound starts at
// its time, not where the last one ended. Deliveries come every quarter of a
// second, a tenth more while messages are held.
constexpr Moment kQuiet = std::chrono::seconds(1);

// Everything that lives on PulseAudio's own thread. Callbacks run there with
// the main-loop lock held; the Qt side takes the lock before touching it.
struct PulseSession : PulseCapture {
    struct Tap {
        pa_stream* stream = nullptr;
        std::vector<float> pending;
        // The server said the input ended; its last sound may still be on the way.
        bool ended = false;
    };

    qint64 processId = 0;
    // The chosen process's program file: once that process has ended, a process running it is followed instead.
    QString executable;
    int sampleRate = 48000;
    std::shared_ptr<const RecordingClock> clock;
    std::function<void(const AudioBuffer&)> receiver;
    QString failure;  // the text of a connection that fails
    std::function<void()> onLost;
    std::function<void(qint64)> onFollowed;

    std::unique_ptr<PulseConnection> connection;
    std::map<uint32_t, Tap> taps;
    // Mixed sound not yet handed over; it goes in quarters of a second, as
    // the streams were asked to deliver. A server that renders in small steps
    // still delivers every few milliseconds, and a hand-over each time would
    // wake the receiver's writer as often.
    QByteArray mixed;
    bool stopping = false;
    // Where `mixed` starts on the recording's clock, and when a tap last delivered.
    qint64 mixedStart = 0;
    Moment lastDelivery{0};

    // Whoever drops an open session wants none of its sound, and may be on the main thread.
    ~PulseSession() override { shutDown(false); }

    // Returns once the capture is listening: the server has taken the subscription and named the inputs
    // already there, so every input that starts after is announced.
    void open() override {
        connection = std::make_unique<PulseConnection>("tavlo", failure, PulseConnection::Announcements::neverHeld);
        const PulseConnection::Locked locked(*connection);
        connection->setOnLost([this] {
            if (!stopping && onLost) onLost();
        });
        pa_context* announcements = connection->announcements();
        pa_context_set_subscribe_callback(announcements, &PulseSession::subscription, this);
        pa_operation_unref(pa_context_subscribe(announcements, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr));
        if (!connection->finish(pa_context_get_sink_input_info_list(announcements, &PulseSession::sinkInputInfo, this)))
            throw AudioError(failure);
    }

    void close() override { shutDown(true); }

    qint64 framesAt(Moment moment) const { return clock->framesAt(moment, sampleRate); }

    // What comes next starts at `frame`, when that is later than the sound held: the time between was silent.
    void skipTo(qint64 frame) {
        const qint64 next = mixedStart + qint64(mixed.size() / qsizetype(sizeof(float)));
        if (frame <= next) return;
        handOver();
        mixedStart = frame;
    }

    bool allEnded() const {
        return std::all_of(taps.begin(), taps.end(), [](const auto& entry) { return entry.second.ended; });
    }

    bool quiet(Moment now) const { return now - std::min(now, lastDelivery) > kQuiet; }

    // `handOverHeld`: the receiver takes the sound mixed since its last buffer.
    void shutDown(bool handOverHeld) {
        if (!connection) return;
        {
            const PulseConnection::Locked locked(*connection);
            stopping = true;
            if (handOverHeld) readWhatWasSent();
            for (auto& [index, tap] : taps) release(tap);
            taps.clear();
            if (handOverHeld) handOver();
            mixed.clear();
            pa_context_set_subscribe_callback(connection->announcements(), nullptr, nullptr);
        }
        connection.reset();
    }

    // Under the lock: the messages held back or on their way are read, so the
    // sound sent before the stop is all taken; the answer to a question comes
    // after them.
    void readWhatWasSent() {
        connection->holdServerMessagesFor(0);
        const auto answered = [](pa_context*, const pa_server_info*, void* data) {
            static_cast<PulseConnection*>(data)->wake();
        };
        connection->finish(pa_context_get_server_info(connection->context(), answered, connection.get()));
    }

    static void release(Tap& tap) {
        if (!tap.stream) return;
        pa_stream_set_read_callback(tap.stream, nullptr, nullptr);
        pa_stream_set_state_callback(tap.stream, nullptr, nullptr);
        pa_stream_disconnect(tap.stream);
        pa_stream_unref(tap.stream);
        tap.stream = nullptr;
    }

    static void subscription(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* data) {
        auto* self = static_cast<PulseSession*>(data);
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK_INPUT) return;
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (kind == PA_SUBSCRIPTION_EVENT_NEW) {
            pa_operation_unref(pa_context_get_sink_input_info(context, index, &PulseSession::sinkInputInfo, self));
        } else if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
            self->dropAfterItsSound(index);
        }
    }

    // The announcement that an input ended overtakes its last sound, which travels on the streams' context and
    // may be held there: the tap goes once the server has answered a question asked after it, or once the server
    // ended the monitor stream itself, which also comes after the sound.
    void dropAfterItsSound(uint32_t index) {
        const auto found = taps.find(index);
        if (found == taps.end()) return;
        found->second.ended = true;
        const auto answered = [](pa_stream* stream, int, void* data) {
            static_cast<PulseSession*>(data)->drop(stream);
        };
        pa_operation* question = pa_stream_update_timing_info(found->second.stream, answered, this);
        if (!question) return drop(found->second.stream);
        pa_operation_unref(question);
    }

    static void streamState(pa_stream* stream, void* data) {
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) static_cast<PulseSession*>(data)->drop(stream);
    }

    void drop(pa_stream* stream) {
        const auto found = tapOf(stream);
        if (found == taps.end()) return;
        release(found->second);
        taps.erase(found);
    }

    std::map<uint32_t, Tap>::iterator tapOf(const pa_stream* stream) {
        return std::find_if(taps.begin(), taps.end(),
                            [stream](const auto& entry) { return entry.second.stream == stream; });
    }

    // The chosen process plays through `player`, or, once it has ended, the
    // program started again does (a call program reopened after a crash): then
    // its outermost process running the same program file is followed from now on.
    bool follows(qint64 player) {
        if (processDescendsFrom(player, processId)) return true;
        if (executable.isEmpty() || !processExecutable(processId).isEmpty()) return false;
        qint64 again = 0;
        processDescendsFrom(player, [&](qint64 candidate) {
            if (processExecutable(candidate) == executable) again = candidate;
            return false;
        });
        if (again == 0) return false;
        processId = again;
        if (onFollowed) onFollowed(again);
        return true;
    }

    // A matching input is tapped at once: its monitor stream on the input's own sink, which the server picks
    // for a stream that names no source, so no question about the sink delays it.
    static void sinkInputInfo(pa_context*, const pa_sink_input_info* info, int end, void* data) {
        auto* self = static_cast<PulseSession*>(data);
        if (end) self->connection->wake();
        if (end || !info || self->stopping || self->taps.count(info->index)) return;
        const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        if (!pid || !self->follows(QByteArray(pid).toLongLong())) return;
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(self->sampleRate), 1};
        pa_stream* stream = pa_stream_new(self->connection->context(), "tavlo meeting", &spec, nullptr);
        if (!stream) return;
        pa_stream_set_monitor_stream(stream, info->index);
        pa_stream_set_read_callback(stream, &PulseSession::readable, self);
        pa_stream_set_state_callback(stream, &PulseSession::streamState, self);
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<uint32_t>(-1);
        // A quarter of a second per delivery: a recording needs no low latency, and fewer wake-ups cost less.
        attributes.fragsize = static_cast<uint32_t>(self->batchFrames() * sizeof(float));
        attributes.tlength = attributes.prebuf = attributes.minreq = static_cast<uint32_t>(-1);
        if (pa_stream_connect_record(stream, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY) < 0) {
            pa_stream_unref(stream);
            return;
        }
        // A stream that starts while the application is silent (none open, or none delivering) brings sound
        // from now on; one that starts beside others that sound joins their mix.
        const Moment now = RecordingClock::now();
        if (self->allEnded() || self->quiet(now)) self->skipTo(self->framesAt(now));
        self->lastDelivery = std::max(self->lastDelivery, now);
        self->taps[info->index].stream = stream;
    }

    static void readable(pa_stream* stream, size_t, void* data) {
        auto* self = static_cast<PulseSession*>(data);
        const auto found = self->tapOf(stream);
        Tap* tap = found == self->taps.end() ? nullptr : &found->second;
        const void* bytes = nullptr;
        size_t length = 0;
        const Moment now = RecordingClock::now();
        if (self->quiet(now) && pa_stream_readable_size(stream) > 0) {
            // Sound again after a quiet while (a stream uncorked): what is readable now was recorded just before.
            const qint64 readable = qint64(pa_stream_readable_size(stream) / sizeof(float));
            self->skipTo(self->framesAt(now) - readable);
        }
        self->lastDelivery = now;
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &bytes, &length) >= 0 && length > 0) {
            if (tap) {
                const size_t count = length / sizeof(float);
                const auto* samples = static_cast<const float*>(bytes);
                // A hole in the stream arrives without data and stands for silence.
                if (samples) {
                    tap->pending.insert(tap->pending.end(), samples, samples + count);
                } else {
                    tap->pending.insert(tap->pending.end(), count, 0.0f);
                }
            }
            pa_stream_drop(stream);
        }
        self->mix();
        if (!self->stopping) self->connection->holdServerMessagesFor(kHeldMessagesUsec);
    }

    // Hands over what every tap has, summed; a tap that lags by half a second
    // is taken as silent, so one idle input never holds the others back.
    void mix() {
        size_t ready = SIZE_MAX;
        size_t most = 0;
        for (const auto& [index, tap] : taps) {
            if (!tap.stream) continue;
            ready = std::min(ready, tap.pending.size());
            most = std::max(most, tap.pending.size());
        }
        if (most == 0) return;
        if (most > static_cast<size_t>(sampleRate / 2)) ready = most;
        if (ready == 0 || ready == SIZE_MAX) return;
        const qsizetype start = mixed.size() / qsizetype(sizeof(float));
        mixed.resize(mixed.size() + static_cast<qsizetype>(ready * sizeof(float)));
        float* sum = reinterpret_cast<float*>(mixed.data()) + start;
        std::fill(sum, sum + ready, 0.0f);
        for (auto& [index, tap] : taps) {
            const size_t take = std::min(ready, tap.pending.size());
            for (size_t i = 0; i < take; ++i) sum[i] += tap.pending[i];
            tap.pending.erase(tap.pending.begin(), tap.pending.begin() + static_cast<std::ptrdiff_t>(take));
        }
        if (mixed.size() >= qsizetype(batchFrames() * sizeof(float))) handOver();
    }

    size_t batchFrames() const { return static_cast<size_t>(sampleRate / 4); }

    // Hands over all the mixed sound there is.
    void handOver() {
        if (mixed.isEmpty()) return;
        AudioBuffer buffer;
        buffer.start = mixedStart;
        mixedStart += qint64(mixed.size() / qsizetype(sizeof(float)));
        buffer.data = std::exchange(mixed, QByteArray());
        mixed.reserve(static_cast<qsizetype>(batchFrames() * sizeof(float)));
        receiver(buffer);
    }
};

}  // namespace

std::unique_ptr<PulseCapture> makePulseApplicationTap(const ApplicationTapRequest& request, QString failure) {
    auto session = std::make_unique<PulseSession>();
    session->clock = request.clock;
    session->processId = request.processId;
    session->executable = request.executable;
    session->onFollowed = request.followed;
    session->sampleRate = request.sampleRate;
    session->receiver = request.receiver;
    session->onLost = request.lost;
    session->failure = std::move(failure);
    return session;
}

}  // namespace tavlo::platform

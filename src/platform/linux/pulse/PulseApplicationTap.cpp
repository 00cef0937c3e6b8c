#include "platform/linux/pulse/PulseApplicationTap.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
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

// How long a stop waits for the last sound of an input that ended just before, which comes within half a second
// (see Tap::framesAfterEnd).
constexpr pa_usec_t kLastSoundWait = PA_USEC_PER_SEC;

// Everything that lives on PulseAudio's own thread. Callbacks run there with
// the main-loop lock held; the Qt side takes the lock before touching it.
struct PulseSession : PulseCapture {
    struct Tap {
        pa_stream* stream = nullptr;
        int channels = 1;
        std::vector<float> pending;  // mono
        // The server said the input ended; its last sound may still be on the way.
        bool ended = false;
        // Frames delivered since. PipeWire keeps a monitor stream whose input ended, feeding it silence: once
        // two deliveries' worth came after the end, the last sound has too (a delivery held here on its way when
        // the end was told, then the one the server was filling).
        size_t framesAfterEnd = 0;
        // The server took the stream up; one it ends after that while the input lives was moved away with it.
        bool ready = false;

        // `samples` holds `frames` frames of `channels` each; none stands for a hole in the stream, silence.
        void take(const float* samples, size_t frames) {
            if (ended) framesAfterEnd += frames;
            if (!samples) {
                pending.insert(pending.end(), frames, 0.0f);
                return;
            }
            pending.reserve(pending.size() + frames);
            const float share = 1.0f / float(channels);
            for (size_t frame = 0; frame < frames; ++frame, samples += channels)
                pending.push_back(std::accumulate(samples, samples + channels, 0.0f) * share);
        }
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
    // Inputs whose monitor stream the server ended as it moved them to another output, until tapped again.
    std::set<uint32_t> moved;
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
            if (handOverHeld) {
                readWhatWasSent();
                awaitTheEndedInputsLastSound();
            }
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

    // Under the lock: an input that ended just before the stop may have its last sound still at the server, which
    // sends it with a delivery to come (PipeWire); the stop waits for it, a second at most.
    void awaitTheEndedInputsLastSound() {
        const auto tailPending = [this] {
            return std::any_of(taps.begin(), taps.end(), [](const auto& entry) { return entry.second.ended; });
        };
        if (!tailPending()) return;
        const qsizetype heldBefore = mixed.size() / qsizetype(sizeof(float));
        struct Deadline {
            const PulseConnection* connection;
            bool passed = false;
        } deadline{connection.get()};
        const auto passed = [](pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* data) {
            api->time_free(event);
            auto* self = static_cast<Deadline*>(data);
            self->passed = true;
            self->connection->wake();
        };
        pa_time_event* event =
            pa_context_rttime_new(connection->announcements(), pa_rtclock_now() + kLastSoundWait, passed, &deadline);
        if (!event) return;
        connection->waitUntil([&] { return deadline.passed || !tailPending(); });
        if (!deadline.passed) connection->api()->time_free(event);
        // The silence the server fed after the end while this waited is not the recording's: the track would
        // outlast the meeting.
        const auto* samples = reinterpret_cast<const float*>(mixed.constData());
        qsizetype kept = mixed.size() / qsizetype(sizeof(float));
        while (kept > heldBefore && samples[kept - 1] == 0.0f) --kept;
        mixed.truncate(kept * qsizetype(sizeof(float)));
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
        if (kind == PA_SUBSCRIPTION_EVENT_NEW || (kind == PA_SUBSCRIPTION_EVENT_CHANGE && self->moved.count(index))) {
            pa_operation_unref(pa_context_get_sink_input_info(context, index, &PulseSession::sinkInputInfo, self));
        } else if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
            self->moved.erase(index);
            const auto found = self->taps.find(index);
            // The announcement that an input ended overtakes its last sound, which travels on the streams'
            // context and may be held there: the tap stays until the server ends its stream (PulseAudio) or it
            // has brought a delivery's worth after the end (PipeWire).
            if (found != self->taps.end()) found->second.ended = true;
        }
    }

    static void streamState(pa_stream* stream, void* data) {
        auto* self = static_cast<PulseSession*>(data);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        const auto found = self->tapOf(stream);
        if (found == self->taps.end()) return;
        if (state == PA_STREAM_READY) found->second.ready = true;
        if (PA_STREAM_IS_GOOD(state)) return;
        const uint32_t index = found->first;
        const bool movedAway = found->second.ready && !found->second.ended && !self->stopping;
        self->drop(stream);
        if (!movedAway) return;
        // PulseAudio ends a monitor stream whose input moves to another output (a headset plugged in); the
        // input is tapped again where it went, now or once the server tells it changed.
        self->moved.insert(index);
        pa_operation* question = pa_context_get_sink_input_info(self->connection->announcements(), index,
                                                                &PulseSession::sinkInputInfo, self);
        if (question) pa_operation_unref(question);
    }

    void drop(pa_stream* stream) {
        const auto found = tapOf(stream);
        if (found == taps.end()) return;
        release(found->second);
        taps.erase(found);
        // With no input left, nothing more comes to fill a hand-over: what the last one played goes now.
        if (taps.empty() && !stopping) handOver();
        // A stop may wait for an ended input's tap to go.
        connection->wake();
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
        if (end || !info || self->stopping) return;
        if (const auto tapped = self->taps.find(info->index); tapped != self->taps.end()) {
            // PipeWire gives a new input the number of one that ended, whose tap may still wait for its last sound.
            if (!tapped->second.ended) return;
            self->drop(tapped->second.stream);
        }
        const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        if (!pid || !self->follows(QByteArray(pid).toLongLong())) return;
        self->moved.erase(info->index);
        // Both servers hand a monitor stream the input's sound as its output mixed it, in the output's channels:
        // stereo on a desktop. Asked for those, neither mixes down; tavlo averages them. Asked for mono, PipeWire
        // sums stereo at 0.707 each, 3 dB above PulseAudio's average, and clips.
        constexpr uint8_t channels = 2;
        pa_channel_map stereo;
        pa_channel_map_init_stereo(&stereo);
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(self->sampleRate), channels};
        pa_stream* stream = pa_stream_new(self->connection->context(), "tavlo meeting", &spec, &stereo);
        if (!stream) return;
        pa_stream_set_monitor_stream(stream, info->index);
        pa_stream_set_read_callback(stream, &PulseSession::readable, self);
        pa_stream_set_state_callback(stream, &PulseSession::streamState, self);
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<uint32_t>(-1);
        // A quarter of a second per delivery: a recording needs no low latency, and fewer wake-ups cost less.
        attributes.fragsize = static_cast<uint32_t>(self->batchFrames() * sizeof(float) * channels);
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
        Tap& tap = self->taps[info->index];
        tap.stream = stream;
        tap.channels = channels;
    }

    static void readable(pa_stream* stream, size_t, void* data) {
        auto* self = static_cast<PulseSession*>(data);
        const auto found = self->tapOf(stream);
        Tap* tap = found == self->taps.end() ? nullptr : &found->second;
        const void* bytes = nullptr;
        size_t length = 0;
        const Moment now = RecordingClock::now();
        const size_t frameBytes = sizeof(float) * size_t(tap ? tap->channels : 1);
        if (self->quiet(now) && pa_stream_readable_size(stream) > 0) {
            // Sound again after a quiet while (a stream uncorked): what is readable now was recorded just before.
            const qint64 readable = qint64(pa_stream_readable_size(stream) / frameBytes);
            self->skipTo(self->framesAt(now) - readable);
        }
        self->lastDelivery = now;
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &bytes, &length) >= 0 && length > 0) {
            if (tap) tap->take(static_cast<const float*>(bytes), length / frameBytes);
            pa_stream_drop(stream);
        }
        self->mix();
        if (tap && tap->ended && tap->framesAfterEnd >= 2 * self->batchFrames()) self->drop(stream);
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
        // A stop hands over all it has at once, once it has left out what is not the recording's.
        if (!stopping && mixed.size() >= qsizetype(batchFrames() * sizeof(float))) handOver();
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

#include "platform/linux/pulse/PulseDuplexStreams.h"

#include <pulse/rtclock.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/linux/pulse/PulseConnection.h"

namespace tavlo::platform {
namespace {

Q_LOGGING_CATEGORY(lcDuplexAudio, "tavlo.platform.audio")

uint32_t floatBytes(int rate, double seconds) {
    return uint32_t(std::max(1.0, rate * seconds)) * uint32_t(sizeof(float));
}

// How often the speaker's timing is asked for.
constexpr double kTimingInterval = 0.25;

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A capture that comes this soon after a hold's end came during the hold.
constexpr pa_usec_t kHoldEndTolerance = 2 * PA_USEC_PER_MSEC;

constexpr auto kTimedStream =
    pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);

}  // namespace

// One open pair of streams; every field is touched with the loop's lock held.
struct PulseDuplexStreams::Streams {
    Streams(const Request& request, int wakeFd, std::atomic<bool>& dropWanted, const PulseFailureTexts& texts)
        : texts(texts),
          connection("tavlo", texts.server()),
          rate(request.playbackRate),
          dropWanted(dropWanted),
          captureRate(request.captureRate),
          wanted(qint64(request.captureRate * request.captureFragmentSeconds)) {
        try {
            connect(request, wakeFd);
        } catch (const AudioError&) {
            release();
            throw;
        }
    }

    ~Streams() { release(); }

    void connect(const Request& request, int wakeFd) {
        const PulseConnection::Locked locked(connection);
        const pa_sample_spec playbackSpec{PA_SAMPLE_FLOAT32NE, uint32_t(request.playbackRate), 1};
        const pa_sample_spec captureSpec{PA_SAMPLE_FLOAT32NE, uint32_t(request.captureRate), 1};
        playback = pa_stream_new(connection.context(), "tavlo speaker", &playbackSpec, nullptr);
        capture = pa_stream_new(connection.context(), "tavlo microphone", &captureSpec, nullptr);
        if (!playback || !capture) throw AudioError(texts.streams());
        for (pa_stream* stream : {playback, capture})
            pa_stream_set_state_callback(stream, &Streams::stateChanged, this);
        pa_stream_set_write_callback(playback, &Streams::writable, this);
        pa_stream_set_latency_update_callback(playback, &Streams::timed, this);
        pa_stream_set_read_callback(capture, &Streams::readable, this);
        pa_stream_set_latency_update_callback(capture, &Streams::recordingTimed, this);

        pa_buffer_attr speaker{};
        speaker.maxlength = speaker.prebuf = speaker.fragsize = uint32_t(-1);
        speaker.tlength = floatBytes(request.playbackRate, request.playbackBufferSeconds);
        speaker.minreq = floatBytes(request.playbackRate, request.playbackRequestSeconds);
        pa_buffer_attr microphone{};
        microphone.maxlength = microphone.tlength = microphone.prebuf = microphone.minreq = uint32_t(-1);
        microphone.fragsize = floatBytes(request.captureRate, request.captureFragmentSeconds);
        if (pa_stream_connect_playback(playback, nullptr, &speaker, kTimedStream, nullptr, nullptr) < 0 ||
            pa_stream_connect_record(capture, nullptr, &microphone, kTimedStream) < 0 ||
            !connection.waitUntil([this] { return ready(playback) && ready(capture); }))
            throw AudioError(texts.streams());
        wake = connection.api()->io_new(connection.api(), wakeFd, PA_IO_EVENT_INPUT, &Streams::woken, this);
    }

    void release() {
        const PulseConnection::Locked locked(connection);
        client = nullptr;
        if (wake) connection.api()->io_free(wake);
        wake = nullptr;
        for (pa_stream* stream : {playback, capture}) {
            if (!stream) continue;
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            pa_stream_set_read_callback(stream, nullptr, nullptr);
            pa_stream_set_latency_update_callback(stream, nullptr, nullptr);
            if (pa_stream_get_state(stream) == PA_STREAM_READY) pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        playback = capture = nullptr;
    }

    // Waits for READY; a failed stream ends the wait too, which the caller then reports.
    bool ready(pa_stream* stream) const {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) throw AudioError(texts.streams());
        return state == PA_STREAM_READY;
    }

    static void stateChanged(pa_stream* stream, void* data) {
        auto* self = static_cast<Streams*>(data);
        if (self->client && pa_stream_get_state(stream) == PA_STREAM_FAILED)
            qCWarning(lcDuplexAudio).noquote() << "The sound server ended a conversation stream:"
                                               << pa_strerror(pa_context_errno(self->connection.context()));
        self->connection.wake();
    }

    // The speaker's position in the client's frames: what was filled less what the server still holds to
    // play. Until the server has told its indexes again after a flush, the position is unknown.
    void reportPlayed() {
        const pa_timing_info* timing = pa_stream_get_timing_info(playback);
        pa_usec_t latency = 0;
        int negative = 0;
        if (!timing || timing->write_index_corrupt || pa_stream_get_latency(playback, &latency, &negative) < 0) return;
        const qint64 ahead = negative ? 0 : qint64(latency) * rate / 1000000;
        client->played(std::max<qint64>(0, filled - ahead));
    }

    // The frame the speaker played when the server took its timing, dated by the server's own stamp: a
    // reply handled late on a busy machine still dates the frame right. The stamp is on the system clock,
    // so only its age is taken, against the monotonic clock read right beside it.
    void reportHeard() {
        const pa_timing_info* timing = pa_stream_get_timing_info(playback);
        if (!client || !timing || !timing->synchronized_clocks || !timing->playing || timing->read_index_corrupt ||
            timing->write_index_corrupt)
            return;
        const double at = monotonicSeconds() - double(pa_timeval_age(&timing->timestamp)) / 1e6;
        // The server's indexes count what it was given, less what a flush dropped; the client's count all.
        const qint64 offset = filled - timing->write_index / qint64(sizeof(float));
        const qint64 playing = timing->read_index / qint64(sizeof(float)) - qint64(timing->sink_usec) * rate / 1000000;
        client->heard(offset + playing, at);
    }

    // How much the microphone had recorded when the server took its timing, dated by the server's own
    // stamp as the speaker's frames are. libpulse's own reading (pa_stream_get_time) interpolates through
    // a smoother that runs ahead of the server on a busy machine by up to a dozen milliseconds and back
    // again a moment later: each such reading moved the echo canceller's reference, which then had to
    // adapt afresh for seconds. The recorded time is libpulse's own (the stream's data plus what the
    // source still holds, less a monitored sink's buffer), without the reply's transport, which the
    // stamp already dates.
    void reportRecorded() {
        const pa_timing_info* timing = pa_stream_get_timing_info(capture);
        if (!timing || !timing->synchronized_clocks || timing->write_index_corrupt || timing->write_index < 0) return;
        const pa_usec_t held =
            pa_bytes_to_usec(uint64_t(timing->write_index), pa_stream_get_sample_spec(capture)) + timing->source_usec;
        const pa_usec_t recorded = timing->sink_usec >= held ? 0 : held - timing->sink_usec;
        recordedAt = monotonicSeconds() - double(pa_timeval_age(&timing->timestamp)) / 1e6;
        recordedThen = double(recorded) / 1e6;
    }

    // What the microphone has recorded by now: the last dated reading carried on at the stream's rate.
    double recordedByNow() const { return recordedAt > 0 ? recordedThen + monotonicSeconds() - recordedAt : 0; }

    // The server's timing comes by itself ever more rarely (every 1.5 s at last); a stall of the speaker
    // shows in the next one, so one is asked for this often.
    void askTiming() {
        const double now = monotonicSeconds();
        if (now - timingAsked < kTimingInterval) return;
        timingAsked = now;
        if (pa_operation* operation = pa_stream_update_timing_info(playback, nullptr, nullptr))
            pa_operation_unref(operation);
    }

    void feed() {
        if (!client) return;
        reportPlayed();
        askTiming();
        size_t bytes = pa_stream_writable_size(playback);
        if (bytes == size_t(-1) || bytes < sizeof(float)) return;
        void* buffer = nullptr;
        if (pa_stream_begin_write(playback, &buffer, &bytes) < 0 || !buffer) return;
        const qint64 frames = qint64(bytes / sizeof(float));
        client->fill(static_cast<float*>(buffer), frames);
        if (pa_stream_write(playback, buffer, size_t(frames) * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            qCWarning(lcDuplexAudio).noquote()
                << "The speaker took no audio:" << pa_strerror(pa_context_errno(connection.context()));
            return;
        }
        filled += frames;
    }

    // The pieces stay with libpulse until the client has what it asked for, so one wake-up in several does
    // the work. A server that sends smaller pieces than that (one every 10 ms, whatever fragment was asked
    // for, as a microphone fed by a 10 ms listener's sink does) would still wake the thread for each: its
    // messages are then left unread until the last piece the client wants is about to come, and all but
    // that one are read in one wake-up.
    void read(size_t readable) {
        if (!client || readable < size_t(wanted) * sizeof(float)) return;
        const double recordedSeconds = recordedByNow();
        reportPlayed();
        gathered.clear();
        const void* data = nullptr;
        size_t bytes = 0;
        int pieces = 0;
        qint64 pieceFrames = 0;
        while (pa_stream_peek(capture, &data, &bytes) >= 0 && bytes > 0) {
            const auto* samples = static_cast<const float*>(data);
            pieceFrames = qint64(bytes / sizeof(float));
            ++pieces;
            // A hole in the stream comes without data and stands for silence.
            if (data)
                gathered.insert(gathered.end(), samples, samples + pieceFrames);
            else
                gathered.resize(gathered.size() + size_t(pieceFrames), 0.0f);
            pa_stream_drop(capture);
        }
        if (gathered.empty()) return;
        wanted = client->captured(gathered.data(), qint64(gathered.size()), recordedSeconds);
        if (pieces > 1) holdUntilTheLastPiece(pieceFrames);
    }

    // Until half a piece before the last one wanted is due, so a piece a little early is not kept waiting.
    // A late wake-up moves the next hold's end later, and a wanted piece that came during a hold waited
    // for its end: the next hold is one piece shorter, so the holds keep to the pieces' pace.
    void holdUntilTheLastPiece(qint64 pieceFrames) {
        const pa_usec_t now = pa_rtclock_now();
        const bool keptWaiting = now < holdEnds + kHoldEndTolerance;
        const qint64 heldFrames = wanted - pieceFrames / 2 - (keptWaiting ? pieceFrames : 0);
        if (heldFrames <= 0) return;
        const pa_usec_t hold = pa_usec_t(heldFrames) * PA_USEC_PER_SEC / pa_usec_t(captureRate);
        connection.holdServerMessagesFor(hold);
        holdEnds = now + hold;
    }

    static void writable(pa_stream*, size_t, void* data) { static_cast<Streams*>(data)->feed(); }
    static void readable(pa_stream*, size_t bytes, void* data) { static_cast<Streams*>(data)->read(bytes); }
    static void timed(pa_stream*, void* data) { static_cast<Streams*>(data)->reportHeard(); }
    static void recordingTimed(pa_stream*, void* data) { static_cast<Streams*>(data)->reportRecorded(); }

    static void woken(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* data) {
        auto* self = static_cast<Streams*>(data);
        uint64_t count = 0;
        if (::read(fd, &count, sizeof count) < 0 && errno != EAGAIN)
            qCWarning(lcDuplexAudio).noquote() << "The conversation's audio could not be woken:" << strerror(errno);
        if (self->dropWanted.exchange(false)) pa_operation_unref(pa_stream_flush(self->playback, nullptr, nullptr));
        self->feed();
    }

    const PulseFailureTexts& texts;
    PulseConnection connection;
    int rate;
    std::atomic<bool>& dropWanted;
    pa_stream* playback = nullptr;
    pa_stream* capture = nullptr;
    pa_io_event* wake = nullptr;
    DuplexAudioClient* client = nullptr;
    qint64 filled = 0;  // frames the client has filled
    double timingAsked = 0;
    int captureRate;
    qint64 wanted;            // frames the client asked for before its next capture
    pa_usec_t holdEnds = 0;   // when the server's messages are read again, on libpulse's monotonic clock
    double recordedAt = 0;    // when the microphone's last dated reading was taken, on the monotonic clock
    double recordedThen = 0;  // what it had recorded then, in seconds
    std::vector<float> gathered;
};

PulseDuplexStreams::PulseDuplexStreams(const PulseFailureTexts& texts)
    : texts_(texts), wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (wakeFd_ < 0)
        qCWarning(lcDuplexAudio).noquote() << "No wake-up for the conversation's audio:" << strerror(errno);
}

PulseDuplexStreams::~PulseDuplexStreams() {
    close();
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

std::optional<DuplexAudio::Input> PulseDuplexStreams::defaultInput() const {
    struct Query {
        std::optional<Input> input;
        const PulseConnection* connection;
    };
    try {
        const PulseConnection connection("tavlo", texts_.server());
        const PulseConnection::Locked locked(connection);
        Query query{std::nullopt, &connection};
        // A sink's monitor is no microphone, even when the server makes it the default source.
        const auto described = [](pa_context*, const pa_source_info* info, int, void* data) {
            auto* query = static_cast<Query*>(data);
            if (info && info->monitor_of_sink == PA_INVALID_INDEX)
                query->input = Input{QString::fromUtf8(info->description), int(info->sample_spec.rate),
                                     int(info->sample_spec.channels)};
            query->connection->wake();
        };
        connection.finish(
            pa_context_get_source_info_by_name(connection.context(), "@DEFAULT_SOURCE@", described, &query));
        return query.input;
    } catch (const AudioError& failure) {
        qCWarning(lcDuplexAudio).noquote() << failure.message();
        return std::nullopt;
    }
}

void PulseDuplexStreams::open(const Request& request, DuplexAudioClient& client) {
    close();
    if (wakeFd_ < 0) throw AudioError(texts_.streams());
    uint64_t stale = 0;
    (void)::read(wakeFd_, &stale, sizeof stale);  // wake-ups meant for streams that are gone
    dropWanted_ = false;
    streams_ = std::make_unique<Streams>(request, wakeFd_, dropWanted_, texts_);
    const PulseConnection::Locked locked(streams_->connection);
    streams_->client = &client;
    // The speaker's first request may have come before the client; the thread answers it now.
    const uint64_t one = 1;
    if (::write(wakeFd_, &one, sizeof one) < 0) throw AudioError(texts_.streams());
}

void PulseDuplexStreams::dropPlayback() {
    dropWanted_ = true;
    const uint64_t one = 1;
    // A full counter already wakes the thread.
    if (wakeFd_ >= 0 && ::write(wakeFd_, &one, sizeof one) < 0 && errno != EAGAIN)
        qCWarning(lcDuplexAudio).noquote() << "The speaker could not be told to drop its audio:" << strerror(errno);
}

void PulseDuplexStreams::close() {
    streams_.reset();
}

}  // namespace tavlo::platform

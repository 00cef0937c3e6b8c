#include "platform/linux/PulseApplicationAudio.h"

#include <pulse/pulseaudio.h>

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QPointer>
#include <QtConcurrent>
#include <algorithm>
#include <map>
#include <vector>

#include "core/Localization.h"
#include "platform/linux/PulseConnection.h"

namespace tavlo::platform {

bool processDescendsFrom(qint64 processId, qint64 ancestorId) {
    // A bounded walk: a pid table that changes under us cannot loop forever.
    for (int depth = 0; depth < 64 && processId > 1; ++depth) {
        if (processId == ancestorId) return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const QByteArray line = stat.readAll();
        // The command name may hold spaces and parentheses; the fields after the last ")" are fixed.
        const qsizetype close = line.lastIndexOf(')');
        if (close < 0) return false;
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 2) return false;
        processId = fields[1].toLongLong();
    }
    return processId == ancestorId;
}

namespace {

QString captureFailure() {
    return core::localized("Uygulama sesi alınamadı. Ses sunucusuna bağlanılamadı.");
}

// Everything that lives on PulseAudio's own thread. Callbacks run there with
// the main-loop lock held; the Qt side takes the lock before touching it.
struct PulseSession {
    struct Tap {
        pa_stream* stream = nullptr;
        std::vector<float> pending;
    };

    qint64 processId = 0;
    int sampleRate = 48000;
    ApplicationAudioStream::Receiver receiver;
    std::function<void()> onLost;

    std::unique_ptr<PulseConnection> connection;
    std::map<uint32_t, Tap> taps;
    bool stopping = false;

    ~PulseSession() { close(); }

    void open() {
        connection = std::make_unique<PulseConnection>("tavlo", captureFailure());
        const PulseConnection::Locked locked(*connection);
        connection->setOnLost([this] {
            if (!stopping && onLost) onLost();
        });
        pa_context* context = connection->context();
        pa_context_set_subscribe_callback(context, &PulseSession::subscription, this);
        pa_operation_unref(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SINK_INPUT, nullptr, nullptr));
        pa_operation_unref(pa_context_get_sink_input_info_list(context, &PulseSession::sinkInputInfo, this));
    }

    void close() {
        if (!connection) return;
        {
            const PulseConnection::Locked locked(*connection);
            stopping = true;
            for (auto& [index, tap] : taps) release(tap);
            taps.clear();
            pa_context_set_subscribe_callback(connection->context(), nullptr, nullptr);
        }
        connection.reset();
    }

    static void release(Tap& tap) {
        if (!tap.stream) return;
        pa_stream_set_read_callback(tap.stream, nullptr, nullptr);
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
            const auto found = self->taps.find(index);
            if (found == self->taps.end()) return;
            release(found->second);
            self->taps.erase(found);
        }
    }

    static void sinkInputInfo(pa_context* context, const pa_sink_input_info* info, int end, void* data) {
        auto* self = static_cast<PulseSession*>(data);
        if (end || !info || self->stopping || self->taps.count(info->index)) return;
        const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        if (!pid || !processDescendsFrom(QByteArray(pid).toLongLong(), self->processId)) return;
        self->taps[info->index];
        auto* request = new std::pair<PulseSession*, uint32_t>(self, info->index);
        pa_operation_unref(pa_context_get_sink_info_by_index(context, info->sink, &PulseSession::sinkInfo, request));
    }

    static void sinkInfo(pa_context* context, const pa_sink_info* info, int end, void* data) {
        auto* request = static_cast<std::pair<PulseSession*, uint32_t>*>(data);
        PulseSession* self = request->first;
        const uint32_t sinkInput = request->second;
        if (end) {
            delete request;
            return;
        }
        const auto found = self->taps.find(sinkInput);
        if (!info || self->stopping || found == self->taps.end() || found->second.stream) return;
        const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(self->sampleRate), 1};
        pa_stream* stream = pa_stream_new(context, "tavlo meeting", &spec, nullptr);
        if (!stream) return;
        pa_stream_set_monitor_stream(stream, sinkInput);
        pa_stream_set_read_callback(stream, &PulseSession::readable, self);
        pa_buffer_attr attributes;
        attributes.maxlength = static_cast<uint32_t>(-1);
        // A quarter of a second per delivery: a recording needs no low latency, and fewer wake-ups cost less.
        attributes.fragsize = static_cast<uint32_t>(self->sampleRate / 4 * sizeof(float));
        attributes.tlength = attributes.prebuf = attributes.minreq = static_cast<uint32_t>(-1);
        if (pa_stream_connect_record(stream, info->monitor_source_name, &attributes, PA_STREAM_ADJUST_LATENCY) < 0) {
            pa_stream_unref(stream);
            return;
        }
        found->second.stream = stream;
    }

    static void readable(pa_stream* stream, size_t, void* data) {
        auto* self = static_cast<PulseSession*>(data);
        Tap* tap = nullptr;
        for (auto& [index, candidate] : self->taps) {
            if (candidate.stream == stream) tap = &candidate;
        }
        const void* bytes = nullptr;
        size_t length = 0;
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
        AudioBuffer buffer;
        buffer.data = QByteArray(static_cast<qsizetype>(ready * sizeof(float)), Qt::Uninitialized);
        auto* mixed = reinterpret_cast<float*>(buffer.data.data());
        std::fill(mixed, mixed + ready, 0.0f);
        for (auto& [index, tap] : taps) {
            const size_t take = std::min(ready, tap.pending.size());
            for (size_t i = 0; i < take; ++i) mixed[i] += tap.pending[i];
            tap.pending.erase(tap.pending.begin(), tap.pending.begin() + static_cast<std::ptrdiff_t>(take));
        }
        receiver(buffer);
    }
};

class PulseApplicationAudioStream : public ApplicationAudioStream {
public:
    PulseApplicationAudioStream(qint64 processId, int sampleRate, Receiver receiver)
        : processId_(processId), sampleRate_(sampleRate), receiver_(std::move(receiver)) {}

    QCoro::Task<> startCapture() override {
        std::shared_ptr<PulseSession> session = makeSession();
        session_ = session;
        QPointer<ApplicationAudioStream> self(this);
        const QString failure = co_await openInBackground(session);
        if (failure.isEmpty()) co_return;
        if (self && session_ == session) session_.reset();
        throw AudioError(failure);
    }

    QCoro::Task<> stopCapture() override {
        std::shared_ptr<PulseSession> session = std::move(session_);
        if (session) co_await closeInBackground(session);
    }

private:
    // Kept out of the coroutines: GCC 12 loses lambda captures of coroutine locals.
    std::shared_ptr<PulseSession> makeSession() {
        auto session = std::make_shared<PulseSession>();
        session->processId = processId_;
        session->sampleRate = sampleRate_;
        session->receiver = receiver_;
        QPointer<ApplicationAudioStream> self(this);
        session->onLost = [self] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self) emit self->stoppedWithError(captureFailure());
                },
                Qt::QueuedConnection);
        };
        return session;
    }

    static QFuture<QString> openInBackground(std::shared_ptr<PulseSession> session) {
        return QtConcurrent::run([session]() -> QString {
            try {
                session->open();
                return {};
            } catch (const AudioError& error) {
                return error.message();
            }
        });
    }

    static QFuture<void> closeInBackground(std::shared_ptr<PulseSession> session) {
        return QtConcurrent::run([session] { session->close(); });
    }

    qint64 processId_;
    int sampleRate_;
    Receiver receiver_;
    std::shared_ptr<PulseSession> session_;
};

}  // namespace

std::unique_ptr<ApplicationAudioStream> PulseApplicationAudioCapture::makeStream(
    qint64 processId, int sampleRate, ApplicationAudioStream::Receiver receiver) {
    return std::make_unique<PulseApplicationAudioStream>(processId, sampleRate, std::move(receiver));
}

}  // namespace tavlo::platform

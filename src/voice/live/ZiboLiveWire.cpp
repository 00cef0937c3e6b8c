#include "voice/live/ZiboLiveWire.h"

#include <QVector>

#include "voice/live/AnswerPlayer.h"
#include "voice/live/LiveSocket.h"
#include "voice/live/RealtimeEvents.h"
#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::voice::live {
namespace {

constexpr qsizetype kFlushBatchBytes = 24000;  // half a second at 24 kHz
constexpr std::chrono::milliseconds kLevelInterval{100};

}  // namespace

std::shared_ptr<ZiboLiveWire> ZiboLiveWire::create(Setup setup) {
    return std::shared_ptr<ZiboLiveWire>(new ZiboLiveWire(std::move(setup)));
}

ZiboLiveWire::ZiboLiveWire(Setup setup)
    : sampleRate_(setup.sampleRate), trace_(setup.trace), uptime_(std::move(setup.uptime)) {}

qsizetype ZiboLiveWire::leadInBytes() const {
    return qsizetype(sampleRate_ * 0.2) * 2;
}

void ZiboLiveWire::open(std::shared_ptr<LiveSocket> socket, quint64 conversation) {
    const std::lock_guard guard(lock_);
    socket_ = std::move(socket);
    conversation_ = conversation;
    connected_ = false;
    forgetAnswer();
}

void ZiboLiveWire::attach(std::shared_ptr<AnswerPlayer> player) {
    const std::lock_guard guard(lock_);
    player_ = std::move(player);
    forgetAnswer();
}

void ZiboLiveWire::forgetAnswer() {
    ++generation_;
    currentItem_.reset();
    truncatedItem_.reset();
    heardFrames_ = 0;
    pendingBuffers_ = 0;
    lead_.clear();
}

void ZiboLiveWire::send(const QJsonObject& event) {
    std::shared_ptr<LiveSocket> socket;
    {
        const std::lock_guard guard(lock_);
        socket = socket_;
    }
    sendOn(socket, event);
}

void ZiboLiveWire::sendOn(const std::shared_ptr<LiveSocket>& socket, const QJsonObject& event) {
    if (socket) socket->sendText(events::serialize(event));
}

void ZiboLiveWire::sendMicrophone(const QByteArray& chunk) {
    const std::lock_guard order(microphoneOrder_);
    std::shared_ptr<LiveSocket> socket;
    {
        const std::lock_guard guard(lock_);
        if (muted_) return;
        if (!connected_) {
            early_.append(chunk);
            earlyBytes_ += chunk.size();
            // Whole chunks go, oldest first, so at most 20 seconds wait.
            while (earlyBytes_ > qsizetype(sampleRate_) * 40 && !early_.isEmpty())
                earlyBytes_ -= early_.takeFirst().size();
            return;
        }
        socket = socket_;
    }
    sendOn(socket, events::audioAppend(chunk));
}

void ZiboLiveWire::flushEarly() {
    const std::lock_guard order(microphoneOrder_);
    QList<QByteArray> chunks;
    std::shared_ptr<LiveSocket> socket;
    {
        const std::lock_guard guard(lock_);
        chunks.swap(early_);
        earlyBytes_ = 0;
        connected_ = true;
        socket = socket_;
    }
    QByteArray batch;
    for (const QByteArray& chunk : chunks) {
        batch += chunk;
        if (batch.size() >= kFlushBatchBytes) {
            sendOn(socket, events::audioAppend(batch));
            batch.clear();
        }
    }
    if (!batch.isEmpty()) sendOn(socket, events::audioAppend(batch));
}

bool ZiboLiveWire::play(quint64 conversation, const QByteArray& pcm16, const std::optional<QString>& item) {
    QByteArray ready;
    std::optional<QString> begins;  // the trace note's kind, when audio starts after a dry spell
    bool leadInComplete = false;
    {
        const std::lock_guard guard(lock_);
        // Held without a player, it would open the next conversation's answer.
        if (conversation != conversation_ || !player_) return false;
        if (item && item == truncatedItem_) return false;
        const bool sameItem = item == currentItem_;
        if (!sameItem) {
            currentItem_ = item;
            heardFrames_ = 0;
        }
        if (pendingBuffers_ != 0) {
            ready = pcm16;
        } else {
            if (lead_.isEmpty())
                begins = sameItem ? QStringLiteral("audio_underrun") : QStringLiteral("audio_answer_begins");
            lead_ += pcm16;
            if (lead_.size() >= leadInBytes()) {
                ready.swap(lead_);
                leadInComplete = true;
            }
        }
    }
    if (begins) trace_.note(*begins, {{QStringLiteral("item"), item.value_or(QString())}});
    if (ready.isEmpty()) return false;
    if (leadInComplete) trace_.note(QStringLiteral("audio_playing"));
    schedule(ready);
    return true;
}

void ZiboLiveWire::schedule(const QByteArray& pcm16) {
    const qint64 frames = pcm16.size() / 2;
    if (frames < 1) return;
    QVector<float> samples(frames);
    const auto* bytes = reinterpret_cast<const uchar*>(pcm16.constData());
    for (qint64 i = 0; i < frames; ++i) {
        const auto sample = qint16(quint16(bytes[2 * i]) | quint16(bytes[2 * i + 1]) << 8);
        samples[i] = float(sample) / 32768.0f;
    }
    std::shared_ptr<AnswerPlayer> player;
    quint64 generation = 0;
    std::optional<QString> item;
    {
        const std::lock_guard guard(lock_);
        if (!player_) return;
        player = player_;
        ++pendingBuffers_;
        generation = generation_;
        item = currentItem_;
    }
    const std::weak_ptr<ZiboLiveWire> weak = weak_from_this();
    player->schedule(std::move(samples), [weak, generation, item, frames] {
        if (const auto wire = weak.lock()) wire->finished(generation, item, frames);
    });
}

void ZiboLiveWire::finished(quint64 generation, std::optional<QString> item, qint64 frames) {
    {
        const std::lock_guard guard(lock_);
        if (generation != generation_) return;
        if (item == currentItem_) heardFrames_ += frames;
        pendingBuffers_ = std::max(0, pendingBuffers_ - 1);
        if (pendingBuffers_ > 0 || !lead_.isEmpty()) return;
    }
    trace_.note(QStringLiteral("audio_drained"));
    if (drained_) drained_();
}

void ZiboLiveWire::flushStart(quint64 conversation) {
    QByteArray held;
    {
        const std::lock_guard guard(lock_);
        if (conversation != conversation_) return;
        held.swap(lead_);
    }
    if (!held.isEmpty()) schedule(held);
}

void ZiboLiveWire::interrupt(quint64 conversation) {
    std::shared_ptr<AnswerPlayer> player;
    std::shared_ptr<LiveSocket> socket;
    std::optional<QString> item;
    qint64 heard = 0;
    {
        const std::lock_guard guard(lock_);
        if (conversation != conversation_ || !player_ || (pendingBuffers_ < 1 && lead_.isEmpty())) return;
        player = player_;
        socket = socket_;
        item = currentItem_;
        heard = heardFrames_;
        forgetAnswer();
        truncatedItem_ = item;
    }
    player->stop();
    if (item) sendOn(socket, events::truncate(*item, qint64(double(heard) / sampleRate_ * 1000)));
}

bool ZiboLiveWire::isPlaying() const {
    const std::lock_guard guard(lock_);
    return pendingBuffers_ >= 1 || !lead_.isEmpty();
}

bool ZiboLiveWire::wasTruncated(const std::optional<QString>& item) const {
    const std::lock_guard guard(lock_);
    return item && item == truncatedItem_;
}

bool ZiboLiveWire::micMuted() const {
    const std::lock_guard guard(lock_);
    return muted_;
}

void ZiboLiveWire::setMicMuted(bool muted) {
    const std::lock_guard guard(lock_);
    muted_ = muted;
}

bool ZiboLiveWire::shouldReportLevel() {
    const std::chrono::milliseconds now = uptime_();
    const std::lock_guard guard(lock_);
    if (lastLevel_ && now - *lastLevel_ < kLevelInterval) return false;
    lastLevel_ = now;
    return true;
}

void ZiboLiveWire::close() {
    std::shared_ptr<LiveSocket> socket;
    std::shared_ptr<AnswerPlayer> player;
    {
        const std::lock_guard guard(lock_);
        socket.swap(socket_);
        player.swap(player_);
        conversation_.reset();
        connected_ = false;
        muted_ = false;
        early_.clear();
        earlyBytes_ = 0;
        forgetAnswer();
    }
    if (player) player->stop();
    if (socket) socket->close();
}

qsizetype ZiboLiveWire::earlyBytes() const {
    const std::lock_guard guard(lock_);
    return earlyBytes_;
}

}  // namespace tavlo::voice::live

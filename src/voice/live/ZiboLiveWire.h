#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace tavlo::voice::live {

class AnswerPlayer;
class LiveSocket;
class ZiboLiveTrace;

// The one path between a live conversation and the realtime socket: every
// client event, the microphone (held back until the connection is ready, at
// most 20 seconds of it), and the answer audio, of which it counts what the
// user has really heard so that an interruption cuts the answer there.
//
// Any thread may call: the socket's thread plays and interrupts, the
// microphone's thread sends chunks, the player's thread reports heard
// buffers, the main thread does the rest. All state sits behind one lock,
// never held while sending, playing, tracing or calling back.
class ZiboLiveWire : public std::enable_shared_from_this<ZiboLiveWire> {
public:
    struct Setup {
        double sampleRate = 24000;
        ZiboLiveTrace& trace;
        // Monotonic time, for the level throttle.
        std::function<std::chrono::milliseconds()> uptime;
    };

    static std::shared_ptr<ZiboLiveWire> create(Setup setup);

    double sampleRate() const { return sampleRate_; }

    // Set once, before the first conversation; called on the player's thread
    // when the answer audio has run out.
    void setDrained(std::function<void()> drained) { drained_ = std::move(drained); }

    // Starts `conversation` on `socket` with no answer playing: audio and
    // interruptions of any other conversation are refused from now on.
    void open(std::shared_ptr<LiveSocket> socket, quint64 conversation);
    void attach(std::shared_ptr<AnswerPlayer> player);
    // Drops the event when no socket is open.
    void send(const QJsonObject& event);

    // Raw PCM16 at the wire's rate.
    void sendMicrophone(const QByteArray& chunk);
    // The connection is ready: the held-back audio goes out in batches of at
    // least half a second, and the microphone streams live from now on.
    void flushEarly();

    // Decoded answer audio (PCM16) of `item` in `conversation`. True when it
    // went to the player now, false when it was held as lead-in or dropped:
    // with no player, or for a conversation that is not the open one.
    bool play(quint64 conversation, const QByteArray& pcm16, const std::optional<QString>& item);
    // Plays whatever lead-in `conversation` holds back.
    void flushStart(quint64 conversation);
    // Stops the answer of `conversation` and truncates its item at what was heard.
    void interrupt(quint64 conversation);

    bool isPlaying() const;
    // The item an interruption cut: its audio still on the way is not the answer.
    bool wasTruncated(const std::optional<QString>& item) const;
    bool micMuted() const;
    void setMicMuted(bool muted);
    // True at most ten times a second.
    bool shouldReportLevel();

    // Forgets the socket, the player, the conversation and every buffer.
    void close();

    // What the early buffer holds, for tests of its bound.
    qsizetype earlyBytes() const;

private:
    explicit ZiboLiveWire(Setup setup);

    void schedule(const QByteArray& pcm16);
    void finished(quint64 generation, std::optional<QString> item, qint64 frames);
    void sendOn(const std::shared_ptr<LiveSocket>& socket, const QJsonObject& event);
    qsizetype leadInBytes() const;
    // Forgets the answer in play, so that nothing the player still reports counts. Under lock_.
    void forgetAnswer();

    const double sampleRate_;
    ZiboLiveTrace& trace_;
    const std::function<std::chrono::milliseconds()> uptime_;
    std::function<void()> drained_;

    // Keeps the microphone's audio in order: a chunk captured while the early
    // audio is being flushed goes out after it. Held across sends, never with lock_.
    std::mutex microphoneOrder_;
    mutable std::mutex lock_;
    std::shared_ptr<LiveSocket> socket_;
    std::shared_ptr<AnswerPlayer> player_;
    std::optional<quint64> conversation_;
    bool connected_ = false;
    bool muted_ = false;
    QList<QByteArray> early_;
    qsizetype earlyBytes_ = 0;
    std::optional<std::chrono::milliseconds> lastLevel_;
    quint64 generation_ = 0;
    std::optional<QString> currentItem_;
    // The item an interruption cut: its deltas still on the way are dropped.
    std::optional<QString> truncatedItem_;
    qint64 heardFrames_ = 0;
    int pendingBuffers_ = 0;
    QByteArray lead_;
};

}  // namespace tavlo::voice::live

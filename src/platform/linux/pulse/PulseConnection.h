#pragma once

#include <pulse/pulseaudio.h>

#include <QString>
#include <functional>
#include <memory>

#include "platform/linux/pulse/HeldMainloopApi.h"

namespace tavlo::platform {

// A connection to the PulseAudio server (PipeWire's too) on a thread of
// libpulse's own. Callbacks run on that thread with the loop's lock held;
// other threads take it through Locked before touching the connection.
class PulseConnection {
public:
    // Where the server's announcements (subscriptions, questions about its
    // objects) travel: on the streams' context, or on a second context on the
    // same thread that no hold of the streams' messages delays.
    enum class Announcements { withStreams, neverHeld };

    // Connects and waits until the server answers; throws AudioError with `failure` when it does not.
    PulseConnection(const char* clientName, const QString& failure,
                    Announcements announcements = Announcements::withStreams);
    ~PulseConnection();  // never on the connection's own thread
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    class Locked {
    public:
        explicit Locked(const PulseConnection& connection) : loop_(connection.loop_) {
            pa_threaded_mainloop_lock(loop_);
        }
        ~Locked() { pa_threaded_mainloop_unlock(loop_); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

    // The streams' context, whose messages a hold delays.
    pa_context* context() const { return context_; }
    // The context for the server's announcements.
    pa_context* announcements() const { return announcements_ ? announcements_ : context_; }
    // The loop's own API, for events of the caller's that no hold of the server's messages delays.
    pa_mainloop_api* api() const { return pa_threaded_mainloop_get_api(loop_); }
    // On the connection's thread: the server's messages wait `usec`, then are read in one wake-up.
    void holdServerMessagesFor(pa_usec_t usec) { serverApi_->holdFor(usec); }
    // Under the lock: waits until `done` holds; false when the connection broke first.
    bool waitUntil(const std::function<bool()>& done) const;
    // From a callback: wakes waitUntil() to look again.
    void wake() const { pa_threaded_mainloop_signal(loop_, 0); }
    // Under the lock: `lost` runs once on the connection's thread when the server goes away.
    void setOnLost(std::function<void()> lost) { lost_ = std::move(lost); }
    // Under the lock: waits for `operation` to end and releases it; false when the connection broke first.
    bool finish(pa_operation* operation) const;

private:
    pa_context* connect(pa_mainloop_api* api, const char* clientName);
    bool contextsGood() const;
    void release();
    static void contextState(pa_context* context, void* data);

    pa_threaded_mainloop* loop_ = nullptr;
    std::unique_ptr<HeldMainloopApi> serverApi_;  // the streams' context's API; outlives the loop's events
    pa_context* context_ = nullptr;
    pa_context* announcements_ = nullptr;  // none when the announcements travel with the streams
    std::function<void()> lost_;
    bool lostTold_ = false;
};

}  // namespace tavlo::platform

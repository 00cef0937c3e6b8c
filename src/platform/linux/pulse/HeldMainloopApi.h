#pragma once

#include <pulse/mainloop-api.h>
#include <pulse/sample.h>

namespace tavlo::platform {

// A libpulse main loop API over another one, whose file events can be held
// shut for a while: what the sound server sends in the meantime is read in
// one wake-up when the hold ends, instead of one wake-up for each message.
// A server that hands a microphone over in 10 ms pieces wakes its client a
// hundred times a second otherwise, whatever fragment size the client asks
// for. Only readiness to read waits; writability, hang-ups and errors reach
// libpulse at once. Every call runs on the loop's thread or under its lock.
class HeldMainloopApi {
public:
    explicit HeldMainloopApi(pa_mainloop_api* inner);
    // After the inner loop is freed: its events' endings free what stands for them here.
    ~HeldMainloopApi() = default;
    HeldMainloopApi(const HeldMainloopApi&) = delete;
    HeldMainloopApi& operator=(const HeldMainloopApi&) = delete;

    pa_mainloop_api* api() { return &api_; }
    // Readiness to read that comes before `usec` from now waits until then.
    void holdFor(pa_usec_t usec);
    // Ends the hold and forgets its timer; before the inner loop is freed.
    void release();

private:
    struct Io;
    struct Time;
    struct Defer;

    static pa_io_event* ioNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t callback,
                              void* userdata);
    static void ioEnable(pa_io_event* event, pa_io_event_flags_t events);
    static void ioFree(pa_io_event* event);
    static void ioSetDestroy(pa_io_event* event, pa_io_event_destroy_cb_t callback);
    static pa_time_event* timeNew(pa_mainloop_api* api, const struct timeval* when, pa_time_event_cb_t callback,
                                  void* userdata);
    static void timeRestart(pa_time_event* event, const struct timeval* when);
    static void timeFree(pa_time_event* event);
    static void timeSetDestroy(pa_time_event* event, pa_time_event_destroy_cb_t callback);
    static pa_defer_event* deferNew(pa_mainloop_api* api, pa_defer_event_cb_t callback, void* userdata);
    static void deferEnable(pa_defer_event* event, int enabled);
    static void deferFree(pa_defer_event* event);
    static void deferSetDestroy(pa_defer_event* event, pa_defer_event_destroy_cb_t callback);
    static void quit(pa_mainloop_api* api, int status);

    void holdEnded();
    void forget(Io* io);

    pa_mainloop_api* inner_;
    pa_mainloop_api api_{};
    Io* ios_ = nullptr;  // every file event not yet freed, linked through Io::next
    pa_time_event* holdTimer_ = nullptr;
    pa_usec_t heldUntil_ = 0;  // on libpulse's monotonic clock
};

}  // namespace tavlo::platform

#include "platform/linux/pulse/HeldMainloopApi.h"

#include <pulse/rtclock.h>
#include <pulse/timeval.h>

namespace tavlo::platform {

// Each event libpulse makes through this API is one of these, standing for an event of the inner loop: the
// callbacks get this API and these events, as libpulse checks. The inner event's ending frees it, so a
// callback still queued in the inner loop never meets a freed one.
struct HeldMainloopApi::Io {
    HeldMainloopApi* owner;
    pa_io_event* inner = nullptr;
    pa_io_event_cb_t callback;
    pa_io_event_destroy_cb_t destroy = nullptr;
    void* userdata;
    pa_io_event_flags_t wanted;  // what libpulse waits for
    bool held = false;           // waiting for the hold's end with its reading shut
    Io* next = nullptr;
};

struct HeldMainloopApi::Time {
    HeldMainloopApi* owner;
    pa_time_event* inner = nullptr;
    pa_time_event_cb_t callback;
    pa_time_event_destroy_cb_t destroy = nullptr;
    void* userdata;
};

struct HeldMainloopApi::Defer {
    HeldMainloopApi* owner;
    pa_defer_event* inner = nullptr;
    pa_defer_event_cb_t callback;
    pa_defer_event_destroy_cb_t destroy = nullptr;
    void* userdata;
};

namespace {

template <typename Outer, typename Event>
Outer* outer(Event* event) {
    return reinterpret_cast<Outer*>(event);
}

template <typename Event, typename Outer>
Event* event(Outer* outer) {
    return reinterpret_cast<Event*>(outer);
}

}  // namespace

HeldMainloopApi::HeldMainloopApi(pa_mainloop_api* inner) : inner_(inner) {
    api_.userdata = this;
    api_.io_new = &HeldMainloopApi::ioNew;
    api_.io_enable = &HeldMainloopApi::ioEnable;
    api_.io_free = &HeldMainloopApi::ioFree;
    api_.io_set_destroy = &HeldMainloopApi::ioSetDestroy;
    api_.time_new = &HeldMainloopApi::timeNew;
    api_.time_restart = &HeldMainloopApi::timeRestart;
    api_.time_free = &HeldMainloopApi::timeFree;
    api_.time_set_destroy = &HeldMainloopApi::timeSetDestroy;
    api_.defer_new = &HeldMainloopApi::deferNew;
    api_.defer_enable = &HeldMainloopApi::deferEnable;
    api_.defer_free = &HeldMainloopApi::deferFree;
    api_.defer_set_destroy = &HeldMainloopApi::deferSetDestroy;
    api_.quit = &HeldMainloopApi::quit;
}

void HeldMainloopApi::holdFor(pa_usec_t usec) {
    heldUntil_ = pa_rtclock_now() + usec;
    // The inner loop takes the wall-clock form and turns it into its monotonic deadline at once.
    timeval when{};
    pa_timeval_add(pa_gettimeofday(&when), usec);
    if (holdTimer_)
        inner_->time_restart(holdTimer_, &when);
    else
        holdTimer_ = inner_->time_new(
            inner_, &when,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
                static_cast<HeldMainloopApi*>(self)->holdEnded();
            },
            this);
}

void HeldMainloopApi::release() {
    heldUntil_ = 0;
    holdEnded();
    if (holdTimer_) inner_->time_free(holdTimer_);
    holdTimer_ = nullptr;
}

void HeldMainloopApi::holdEnded() {
    for (Io* io = ios_; io; io = io->next) {
        if (!io->held) continue;
        io->held = false;
        inner_->io_enable(io->inner, io->wanted);
    }
}

pa_io_event* HeldMainloopApi::ioNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t callback,
                                    void* userdata) {
    auto* self = static_cast<HeldMainloopApi*>(api->userdata);
    auto* io = new Io{self, nullptr, callback, nullptr, userdata, events};
    const auto ready = [](pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t flags, void* data) {
        auto* io = static_cast<Io*>(data);
        HeldMainloopApi* owner = io->owner;
        const bool onlyReadable = flags == PA_IO_EVENT_INPUT;
        if (onlyReadable && pa_rtclock_now() < owner->heldUntil_) {
            io->held = true;
            owner->inner_->io_enable(io->inner, pa_io_event_flags_t(io->wanted & ~PA_IO_EVENT_INPUT));
            return;
        }
        io->callback(&owner->api_, event<pa_io_event>(io), fd, flags, io->userdata);
    };
    io->inner = self->inner_->io_new(self->inner_, fd, events, ready, io);
    if (!io->inner) {
        delete io;
        return nullptr;
    }
    self->inner_->io_set_destroy(io->inner, [](pa_mainloop_api*, pa_io_event*, void* data) {
        auto* io = static_cast<Io*>(data);
        if (io->destroy) io->destroy(&io->owner->api_, event<pa_io_event>(io), io->userdata);
        io->owner->forget(io);
        delete io;
    });
    io->next = self->ios_;
    self->ios_ = io;
    return event<pa_io_event>(io);
}

void HeldMainloopApi::ioEnable(pa_io_event* e, pa_io_event_flags_t events) {
    Io* io = outer<Io>(e);
    io->wanted = events;
    io->owner->inner_->io_enable(io->inner, io->held ? pa_io_event_flags_t(events & ~PA_IO_EVENT_INPUT) : events);
}

void HeldMainloopApi::ioFree(pa_io_event* e) {
    Io* io = outer<Io>(e);
    // The inner loop ends its event later; until then no hold's end may touch it.
    io->owner->forget(io);
    io->owner->inner_->io_free(io->inner);
}

void HeldMainloopApi::forget(Io* io) {
    for (Io** link = &ios_; *link; link = &(*link)->next)
        if (*link == io) {
            *link = io->next;
            return;
        }
}

void HeldMainloopApi::ioSetDestroy(pa_io_event* e, pa_io_event_destroy_cb_t callback) {
    outer<Io>(e)->destroy = callback;
}

pa_time_event* HeldMainloopApi::timeNew(pa_mainloop_api* api, const timeval* when, pa_time_event_cb_t callback,
                                        void* userdata) {
    auto* self = static_cast<HeldMainloopApi*>(api->userdata);
    auto* time = new Time{self, nullptr, callback, nullptr, userdata};
    time->inner = self->inner_->time_new(
        self->inner_, when,
        [](pa_mainloop_api*, pa_time_event*, const timeval* at, void* data) {
            auto* time = static_cast<Time*>(data);
            time->callback(&time->owner->api_, event<pa_time_event>(time), at, time->userdata);
        },
        time);
    if (!time->inner) {
        delete time;
        return nullptr;
    }
    self->inner_->time_set_destroy(time->inner, [](pa_mainloop_api*, pa_time_event*, void* data) {
        auto* time = static_cast<Time*>(data);
        if (time->destroy) time->destroy(&time->owner->api_, event<pa_time_event>(time), time->userdata);
        delete time;
    });
    return event<pa_time_event>(time);
}

void HeldMainloopApi::timeRestart(pa_time_event* e, const timeval* when) {
    Time* time = outer<Time>(e);
    time->owner->inner_->time_restart(time->inner, when);
}

void HeldMainloopApi::timeFree(pa_time_event* e) {
    Time* time = outer<Time>(e);
    time->owner->inner_->time_free(time->inner);
}

void HeldMainloopApi::timeSetDestroy(pa_time_event* e, pa_time_event_destroy_cb_t callback) {
    outer<Time>(e)->destroy = callback;
}

pa_defer_event* HeldMainloopApi::deferNew(pa_mainloop_api* api, pa_defer_event_cb_t callback, void* userdata) {
    auto* self = static_cast<HeldMainloopApi*>(api->userdata);
    auto* defer = new Defer{self, nullptr, callback, nullptr, userdata};
    defer->inner = self->inner_->defer_new(
        self->inner_,
        [](pa_mainloop_api*, pa_defer_event*, void* data) {
            auto* defer = static_cast<Defer*>(data);
            defer->callback(&defer->owner->api_, event<pa_defer_event>(defer), defer->userdata);
        },
        defer);
    if (!defer->inner) {
        delete defer;
        return nullptr;
    }
    self->inner_->defer_set_destroy(defer->inner, [](pa_mainloop_api*, pa_defer_event*, void* data) {
        auto* defer = static_cast<Defer*>(data);
        if (defer->destroy) defer->destroy(&defer->owner->api_, event<pa_defer_event>(defer), defer->userdata);
        delete defer;
    });
    return event<pa_defer_event>(defer);
}

void HeldMainloopApi::deferEnable(pa_defer_event* e, int enabled) {
    Defer* defer = outer<Defer>(e);
    defer->owner->inner_->defer_enable(defer->inner, enabled);
}

void HeldMainloopApi::deferFree(pa_defer_event* e) {
    Defer* defer = outer<Defer>(e);
    defer->owner->inner_->defer_free(defer->inner);
}

void HeldMainloopApi::deferSetDestroy(pa_defer_event* e, pa_defer_event_destroy_cb_t callback) {
    outer<Defer>(e)->destroy = callback;
}

void HeldMainloopApi::quit(pa_mainloop_api* api, int status) {
    pa_mainloop_api* inner = static_cast<HeldMainloopApi*>(api->userdata)->inner_;
    inner->quit(inner, status);
}

}  // namespace tavlo::platform

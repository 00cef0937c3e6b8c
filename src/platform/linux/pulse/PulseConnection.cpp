#include "platform/linux/pulse/PulseConnection.h"

#include <utility>

#include "platform/AudioFrames.h"

namespace tavlo::platform {

PulseConnection::PulseConnection(const char* clientName, const QString& failure, Announcements announcements) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) throw AudioError(failure);
    serverApi_ = std::make_unique<HeldMainloopApi>(pa_threaded_mainloop_get_api(loop_));
    pa_threaded_mainloop_lock(loop_);
    context_ = connect(serverApi_->api(), clientName);
    if (announcements == Announcements::neverHeld) announcements_ = connect(api(), clientName);
    const bool connecting = context_ && (announcements == Announcements::withStreams || announcements_);
    const auto ready = [](pa_context* context) {
        return !context || pa_context_get_state(context) == PA_CONTEXT_READY;
    };
    const bool connected = connecting && pa_threaded_mainloop_start(loop_) >= 0 &&
                           waitUntil([&] { return ready(context_) && ready(announcements_); });
    pa_threaded_mainloop_unlock(loop_);
    if (connected) return;
    release();
    throw AudioError(failure);
}

pa_context* PulseConnection::connect(pa_mainloop_api* api, const char* clientName) {
    pa_context* context = pa_context_new(api, clientName);
    if (!context) return nullptr;
    pa_context_set_state_callback(context, &PulseConnection::contextState, this);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) return context;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_unref(context);
    return nullptr;
}

PulseConnection::~PulseConnection() {
    release();
}

void PulseConnection::release() {
    if (!loop_) return;
    pa_threaded_mainloop_lock(loop_);
    for (pa_context** context : {&context_, &announcements_}) {
        if (!*context) continue;
        pa_context_set_state_callback(*context, nullptr, nullptr);
        pa_context_disconnect(*context);
        pa_context_unref(*context);
        *context = nullptr;
    }
    serverApi_->release();
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
    serverApi_.reset();
}

bool PulseConnection::waitUntil(const std::function<bool()>& done) const {
    while (!done()) {
        if (!contextsGood()) return false;
        pa_threaded_mainloop_wait(loop_);
    }
    return true;
}

bool PulseConnection::contextsGood() const {
    const auto good = [](pa_context* context) { return !context || PA_CONTEXT_IS_GOOD(pa_context_get_state(context)); };
    return good(context_) && good(announcements_);
}

bool PulseConnection::finish(pa_operation* operation) const {
    if (!operation) return false;
    const bool ended = waitUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
    pa_operation_unref(operation);
    return ended;
}

void PulseConnection::contextState(pa_context* context, void* data) {
    auto* self = static_cast<PulseConnection*>(data);
    // A server that goes away ends both contexts; whoever listens hears of it once.
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) && self->lost_ && !std::exchange(self->lostTold_, true))
        self->lost_();
    self->wake();
}

}  // namespace tavlo::platform

#include "platform/linux/pulse/PulseConnection.h"

#include "platform/AudioFrames.h"

namespace tavlo::platform {

PulseConnection::PulseConnection(const char* clientName, const QString& failure) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) throw AudioError(failure);
    serverApi_ = std::make_unique<HeldMainloopApi>(pa_threaded_mainloop_get_api(loop_));
    pa_threaded_mainloop_lock(loop_);
    context_ = pa_context_new(serverApi_->api(), clientName);
    if (context_) pa_context_set_state_callback(context_, &PulseConnection::contextState, this);
    const bool connecting = context_ && pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0;
    const bool ready = connecting && pa_threaded_mainloop_start(loop_) >= 0 &&
                       waitUntil([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; });
    pa_threaded_mainloop_unlock(loop_);
    if (ready) return;
    release();
    throw AudioError(failure);
}

PulseConnection::~PulseConnection() {
    release();
}

void PulseConnection::release() {
    if (!loop_) return;
    pa_threaded_mainloop_lock(loop_);
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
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
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) return false;
        pa_threaded_mainloop_wait(loop_);
    }
    return true;
}

bool PulseConnection::finish(pa_operation* operation) const {
    if (!operation) return false;
    const bool ended = waitUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
    pa_operation_unref(operation);
    return ended;
}

void PulseConnection::contextState(pa_context* context, void* data) {
    auto* self = static_cast<PulseConnection*>(data);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) && self->lost_) self->lost_();
    self->wake();
}

}  // namespace tavlo::platform

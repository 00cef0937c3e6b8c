#include <gtest/gtest.h>
#include <pulse/mainloop.h>
#include <pulse/timeval.h>
#include <unistd.h>

#include <array>

#include "platform/linux/pulse/HeldMainloopApi.h"

namespace tavlo::platform {
namespace {

// A plain libpulse loop with a pipe whose reading end the held API watches, as libpulse's
// connection watches the sound server's socket.
class HeldMainloopApiTest : public ::testing::Test {
protected:
    HeldMainloopApiTest() : loop(pa_mainloop_new()), held(pa_mainloop_get_api(loop)) { EXPECT_EQ(pipe(fds.data()), 0); }
    ~HeldMainloopApiTest() override {
        held.release();
        pa_mainloop_free(loop);
        ::close(fds[0]);
        ::close(fds[1]);
    }

    // Runs the loop without waiting until nothing is left to do now.
    void runReady() {
        for (int turn = 0; turn < 10; ++turn) pa_mainloop_iterate(loop, 0, nullptr);
    }
    void serverSends() { ASSERT_EQ(::write(fds[1], "x", 1), 1); }

    struct Seen {
        int reads = 0;
        int writes = 0;
        bool ownEvents = true;  // every callback got the held API and the event it handed out
        pa_io_event* event = nullptr;
    };
    pa_io_event* watch(int fd, pa_io_event_flags_t flags, Seen& seen) {
        seen.event = held.api()->io_new(
            held.api(), fd, flags,
            [](pa_mainloop_api* api, pa_io_event* event, int fd, pa_io_event_flags_t flags, void* data) {
                auto* seen = static_cast<Seen*>(data);
                auto* self = static_cast<HeldMainloopApi*>(api->userdata);
                seen->ownEvents = seen->ownEvents && api == self->api() && event == seen->event;
                if (flags & PA_IO_EVENT_INPUT) {
                    char byte = 0;
                    if (::read(fd, &byte, 1) == 1) ++seen->reads;
                }
                if (flags & PA_IO_EVENT_OUTPUT) ++seen->writes;
            },
            &seen);
        return seen.event;
    }

    pa_mainloop* loop;
    HeldMainloopApi held;
    std::array<int, 2> fds{};
};

TEST_F(HeldMainloopApiTest, WhatTheServerSendsDuringAHoldIsReadWhenTheHoldEnds) {
    Seen seen;
    watch(fds[0], PA_IO_EVENT_INPUT, seen);
    serverSends();
    runReady();
    EXPECT_EQ(seen.reads, 1) << "no hold: read at once";

    held.holdFor(60 * PA_USEC_PER_SEC);
    serverSends();
    serverSends();
    runReady();
    EXPECT_EQ(seen.reads, 1) << "held";
    held.release();
    runReady();
    EXPECT_EQ(seen.reads, 3) << "both messages, once the hold ended";
    EXPECT_TRUE(seen.ownEvents);
}

TEST_F(HeldMainloopApiTest, AHoldEndsByItselfAndNeverHoldsBackWriting) {
    Seen reading;
    Seen writing;
    watch(fds[0], PA_IO_EVENT_INPUT, reading);
    pa_io_event* writable = watch(fds[1], PA_IO_EVENT_OUTPUT, writing);
    held.holdFor(20 * PA_USEC_PER_MSEC);
    serverSends();
    runReady();
    EXPECT_GT(writing.writes, 0) << "a writable socket is written to during a hold";
    EXPECT_EQ(reading.reads, 0);
    held.api()->io_free(writable);
    // The hold's own timer ends it: the loop sleeps until then, as for any event.
    for (int turn = 0; turn < 10 && reading.reads == 0; ++turn) pa_mainloop_iterate(loop, 1, nullptr);
    EXPECT_EQ(reading.reads, 1);
}

// libpulse frees an event and the loop ends it later: a hold that ends in between must not touch it.
TEST_F(HeldMainloopApiTest, AnEventFreedDuringAHoldIsLeftAlone) {
    Seen seen;
    pa_io_event* event = watch(fds[0], PA_IO_EVENT_INPUT, seen);
    bool destroyed = false;
    static bool* destroyedFlag = nullptr;
    destroyedFlag = &destroyed;
    held.api()->io_set_destroy(event, [](pa_mainloop_api*, pa_io_event*, void*) { *destroyedFlag = true; });
    held.holdFor(60 * PA_USEC_PER_SEC);
    serverSends();
    runReady();
    held.api()->io_free(event);
    held.release();
    runReady();
    EXPECT_EQ(seen.reads, 0);
    EXPECT_TRUE(destroyed) << "the freed event's ending reached its owner";
}

TEST_F(HeldMainloopApiTest, TimersAndDeferredCallsCarryTheHeldApi) {
    struct Calls {
        HeldMainloopApi* held;
        pa_time_event* timer = nullptr;
        pa_defer_event* deferred = nullptr;
        int timers = 0;
        int deferreds = 0;
        bool ownEvents = true;
    } calls{&held};
    timeval now{};
    calls.timer = held.api()->time_new(
        held.api(), pa_gettimeofday(&now),
        [](pa_mainloop_api* api, pa_time_event* event, const timeval*, void* data) {
            auto* calls = static_cast<Calls*>(data);
            calls->ownEvents = calls->ownEvents && api == calls->held->api() && event == calls->timer;
            ++calls->timers;
        },
        &calls);
    calls.deferred = held.api()->defer_new(
        held.api(),
        [](pa_mainloop_api* api, pa_defer_event* event, void* data) {
            auto* calls = static_cast<Calls*>(data);
            calls->ownEvents = calls->ownEvents && api == calls->held->api() && event == calls->deferred;
            ++calls->deferreds;
            api->defer_enable(event, 0);
        },
        &calls);
    held.holdFor(60 * PA_USEC_PER_SEC);
    runReady();
    EXPECT_EQ(calls.timers, 1) << "a hold holds back only reading";
    EXPECT_EQ(calls.deferreds, 1);
    EXPECT_TRUE(calls.ownEvents);
    held.api()->time_free(calls.timer);
    held.api()->defer_free(calls.deferred);
}

}  // namespace
}  // namespace tavlo::platform

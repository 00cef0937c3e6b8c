#pragma once

#include <atomic>
#include <vector>

#include "platform/DuplexAudio.h"

namespace tavlo::platform {

// Streams the test drives by hand: it plays the speaker's requests and the
// microphone's fragments on its own thread, as the sound server's thread would.
class MemoryDuplexAudio : public DuplexAudio {
public:
    std::optional<Input> defaultInput() const override { return input; }
    void open(const Request& request, DuplexAudioClient& client) override {
        if (!opens) throw AudioError(QStringLiteral("the streams do not start"));
        request_ = request;
        client_ = &client;
    }
    void dropPlayback() override { ++drops_; }
    void close() override { client_ = nullptr; }

    // The speaker, which has played `played` frames, asks for `count` more.
    std::vector<float> requestPlayback(qint64 played, qint64 count) {
        std::vector<float> out(size_t(count), 1.0f);
        if (!client_) return {};
        client_->played(played);
        client_->fill(out.data(), count);
        return out;
    }
    // The sound server dates the speaker's frame `frame` at `seconds`.
    void date(qint64 frame, double seconds) {
        if (client_) client_->heard(frame, seconds);
    }
    // The microphone hands over `samples`, having recorded `recordedSeconds`; the speaker has played `played`.
    // Returns how many frames the client wants before the next capture.
    qint64 capture(const std::vector<float>& samples, double recordedSeconds, qint64 played) {
        if (!client_) return 0;
        client_->played(played);
        return client_->captured(samples.data(), qint64(samples.size()), recordedSeconds);
    }

    bool isOpen() const { return client_ != nullptr; }
    const Request& request() const { return request_; }
    int drops() const { return drops_; }

    std::optional<Input> input = Input{QStringLiteral("Built-in Microphone"), 48000, 2};
    bool opens = true;

private:
    Request request_;
    DuplexAudioClient* client_ = nullptr;
    std::atomic<int> drops_ = 0;
};

}  // namespace tavlo::platform

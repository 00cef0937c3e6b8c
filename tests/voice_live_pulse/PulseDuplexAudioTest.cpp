#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/PulseDuplexAudio.h"

namespace tavlo::platform {
namespace {

constexpr int kSpeakerRate = 24000;
constexpr std::chrono::milliseconds kStarved{400};

struct Silence {
    qsizetype heardFrom;  // the microphone's frame where it began
    double seconds;
};
struct Dating {
    double start;         // when the speaker's first frame played, by this dating
    qsizetype heardUpTo;  // the microphone's frames by then
};

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Plays a tone while asked to and listens on the default microphone, which
// in this server is what the default speaker plays.
class ToneClient : public DuplexAudioClient {
public:
    void played(qint64 frames) override {
        const std::lock_guard guard(lock_);
        backwards_ = backwards_ || frames < played_;
        beyondFilled_ = beyondFilled_ || frames > filled_;
        played_ = frames;
    }
    void heard(qint64 frame, double seconds) override {
        const std::lock_guard guard(lock_);
        datings_.push_back({seconds - double(frame) / kSpeakerRate, qsizetype(captured_.size())});
    }
    qint64 captured(const float* samples, qint64 count, double recordedSeconds) override {
        const double now = monotonicSeconds();
        const std::lock_guard guard(lock_);
        if (recordedSeconds > 0) recorded_ = {now, recordedSeconds};
        for (qint64 i = 0; i < count; ++i) captured_.push_back(samples[i]);
        smallestDelivery_ = std::min(smallestDelivery_, count);
        return asking;
    }
    void fill(float* out, qint64 count) override {
        if (const qint64 after = starvedAfter; after >= 0 && filledFrames() >= after) {
            starvedAfter = -1;
            std::this_thread::sleep_for(kStarved);
        }
        const bool sounding = tone;
        const std::lock_guard guard(lock_);
        for (qint64 i = 0; i < count; ++i, ++filled_)
            out[i] = sounding ? float(0.5 * std::sin(2 * M_PI * 500.0 * double(filled_) / kSpeakerRate)) : 0.0f;
    }

    qint64 filledFrames() {
        const std::lock_guard guard(lock_);
        return filled_;
    }
    qsizetype capturedFrames() {
        const std::lock_guard guard(lock_);
        return captured_.size();
    }
    // The microphone's frame recorded at `seconds` on the monotonic clock, by the last capture the server dated;
    // -1 before one was.
    qsizetype frameRecordedAt(double seconds, int rate) {
        const std::lock_guard guard(lock_);
        if (recorded_.at == 0) return -1;
        return qsizetype((recorded_.seconds - (recorded_.at - seconds)) * rate);
    }
    // 10 ms windows at `rate` from `from` on whose peak passes 0.1.
    int loudWindows(int rate, qsizetype from = 0) {
        const std::lock_guard guard(lock_);
        const qsizetype window = rate / 100;
        int loud = 0;
        for (qsizetype start = from; start + window <= qsizetype(captured_.size()); start += window) {
            float peak = 0;
            for (qsizetype i = start; i < start + window; ++i) peak = std::max(peak, std::fabs(captured_[size_t(i)]));
            if (peak > 0.1f) ++loud;
        }
        return loud;
    }
    // The microphone's silences between the tone's first and last loud moment, in windows of a quarter of the
    // tone's period: a window holding a piece of the tone is loud (at least 0.35 where it spans a zero crossing),
    // so each shows an underrun up to two windows (1 ms) short, and one shorter than a window goes unseen. Whole
    // periods missed underruns of up to 4 ms, which moved the datings beyond the millisecond allowed.
    std::vector<Silence> silencesWithinTheTone(int rate) {
        const std::lock_guard guard(lock_);
        const qsizetype period = rate / 2000;
        std::vector<Silence> silences;
        qsizetype silentFrom = -1;
        bool heardTone = false;
        for (qsizetype start = 0; start + period <= qsizetype(captured_.size()); start += period) {
            float peak = 0;
            for (qsizetype i = start; i < start + period; ++i) peak = std::max(peak, std::fabs(captured_[size_t(i)]));
            if (peak <= 0.1f) {
                if (silentFrom < 0) silentFrom = start;
                continue;
            }
            if (heardTone && silentFrom >= 0) silences.push_back({silentFrom, double(start - silentFrom) / rate});
            heardTone = true;
            silentFrom = -1;
        }
        return silences;
    }
    std::vector<Dating> datings() {
        const std::lock_guard guard(lock_);
        return datings_;
    }
    bool positionsHeld() {
        const std::lock_guard guard(lock_);
        return !backwards_ && !beyondFilled_ && played_ > 0;
    }

    qint64 smallestDelivery() {
        const std::lock_guard guard(lock_);
        return smallestDelivery_;
    }

    std::atomic<bool> tone = true;
    std::atomic<qint64> asking = 0;  // what each capture asks for before the next one
    // Once this much was filled, the feeder is kept from running for longer than the speaker's 0.2 s buffer, as
    // a busy machine keeps the streams' thread.
    std::atomic<qint64> starvedAfter = -1;

private:
    std::mutex lock_;
    std::vector<float> captured_;
    // When the last dated capture came, and how much the microphone had recorded by then.
    struct {
        double at = 0;
        double seconds = 0;
    } recorded_;
    std::vector<Dating> datings_;
    qint64 smallestDelivery_ = std::numeric_limits<qint64>::max();
    qint64 played_ = 0;
    qint64 filled_ = 0;
    bool backwards_ = false;
    bool beyondFilled_ = false;
};

class PulseDuplexAudioTest : public ::testing::Test {
protected:
    void open() {
        const std::optional<DuplexAudio::Input> input = audio.defaultInput();
        ASSERT_TRUE(input);
        EXPECT_EQ(input->name, QStringLiteral("NullMic"));
        rate = input->rate;
        DuplexAudio::Request request;
        request.captureRate = rate;
        request.playbackRate = kSpeakerRate;
        audio.open(request, client);
    }
    bool waitForCapture(double seconds) {
        const qsizetype target = client.capturedFrames() + qsizetype(seconds * rate);
        return QTest::qWaitFor([&] { return client.capturedFrames() >= target; }, int(seconds * 1000) + 5000);
    }

    // The server dates the speaker a few times a second; each dating implies when the stream's first frame
    // played. A busy server stamps a dating a little after it read the stream, so a dating can only come late (by
    // up to 7 ms beside stress-ng --cpu 32, 36 ms once, half of them at times): the earliest are exact, and the
    // echo canceller keeps to them. A speaker whose thread fed nothing for longer than its buffer (a third of a
    // second beside stress-ng --cpu 32) underruns, and the server plays on where it stopped: the rest of the
    // stream starts later by the silence the microphone heard, and the earliest datings follow it (the echo
    // canceller's reference runs 20 ms ahead of the echo).
    void expectDatingsFollowTheSilenceHeard() {
        const std::vector<Dating> all = client.datings();
        ASSERT_GE(all.size(), 5u);
        const std::vector<Dating> datings(all.begin() + 1, all.end());
        // Each dating's floor: the earliest start implied from it on, which a later underrun can only raise. The
        // last dating has none after it to show whether it came late, so the floor of the one before it is where
        // the stream's start ended.
        std::vector<double> floors(datings.size());
        for (size_t i = datings.size(); i-- > 0;)
            floors[i] = i + 1 < datings.size() ? std::min(datings[i].start, floors[i + 1]) : datings[i].start;
        const size_t judged = datings.size() - 1;
        int onTime = 0;
        size_t lastMove = 0;
        std::string starts;
        for (size_t i = 0; i < datings.size(); ++i) {
            if (i < judged && datings[i].start - floors[i] < 0.001) ++onTime;
            if (i > 0 && i < judged && floors[i] - floors[i - 1] > 0.001) lastMove = i;
            starts += " " + std::to_string((datings[i].start - floors.front()) * 1000);
        }
        const double rise = floors[judged - 1] - floors.front();
        const std::vector<Silence> silences = client.silencesWithinTheTone(rate);
        double silence = 0;
        for (const Silence& each : silences) silence += each.seconds;
        // An underrun in the last moments may be dated before the microphone hears it, or heard after the last
        // dating: that one is left out on the side that has it alone.
        const qsizetype lastMoments = client.capturedFrames() - qsizetype(0.3 * rate);
        const double unheardMove =
            lastMove > 0 && datings[lastMove].heardUpTo >= lastMoments ? floors[lastMove] - floors[lastMove - 1] : 0;
        const double undatedSilence =
            !silences.empty() && silences.back().heardFrom >= lastMoments ? silences.back().seconds : 0;
        RecordProperty("dating_rise_us", int(rise * 1e6));
        RecordProperty("silence_heard_us", int(silence * 1e6));
        RecordProperty("datings_late", int(judged) - onTime);
        SCOPED_TRACE("each dating's start, in ms after the earliest:" + starts);
        EXPECT_GE(rise, silence - undatedSilence - 0.001)
            << "the start moved by " << rise * 1000 << " ms where the speaker was silent for " << silence * 1000
            << " ms";
        EXPECT_LE(rise - unheardMove, silence + 0.001 + 0.004 * double(silences.size()))
            << "the start moved by " << rise * 1000 << " ms where the speaker was silent for " << silence * 1000
            << " ms";
    }

    PulseDuplexAudio audio;
    ToneClient client;
    int rate = 0;
};

TEST_F(PulseDuplexAudioTest, TheMicrophoneHearsTheSpeakerWhoseFramesTheServerDatesSteadily) {
    open();
    ASSERT_TRUE(waitForCapture(2.0));
    audio.close();
    EXPECT_GT(client.loudWindows(rate), 100) << "the tone came back through the microphone";
    EXPECT_TRUE(client.positionsHeld()) << "the played position only grows and never passes what was filled";
    expectDatingsFollowTheSilenceHeard();
}

TEST_F(PulseDuplexAudioTest, AnUnderrunOfTheSpeakerDelaysItsDatingsByTheSilenceHeard) {
    client.starvedAfter = kSpeakerRate / 2;
    open();
    ASSERT_TRUE(waitForCapture(2.0));
    audio.close();
    const std::vector<Silence> silences = client.silencesWithinTheTone(rate);
    EXPECT_TRUE(std::any_of(silences.begin(), silences.end(), [](const Silence& each) { return each.seconds > 0.1; }))
        << "the speaker ran dry";
    expectDatingsFollowTheSilenceHeard();
}

// This server hands the microphone over in 10 ms pieces whatever fragment is asked for: the pieces
// are gathered until the client has what it asked for, while the server's messages wait, and none
// is lost on the way.
TEST_F(PulseDuplexAudioTest, TheMicrophoneComesInDeliveriesOfWhatTheClientAskedFor) {
    client.asking = 2400;
    open();
    ASSERT_TRUE(waitForCapture(0.3));
    const qsizetype from = client.capturedFrames();
    ASSERT_TRUE(waitForCapture(2.0));
    audio.close();
    EXPECT_GE(client.smallestDelivery(), 2400);
    EXPECT_GT(client.loudWindows(rate, from), 190) << "the tone came back whole, 10 ms window by 10 ms window";
}

// Without the drop the server would play out the 0.2 s it holds after the tone was stopped.
TEST_F(PulseDuplexAudioTest, DroppingThePlaybackFromAnotherThreadSilencesWhatTheServerHeld) {
    open();
    ASSERT_TRUE(waitForCapture(1.0));
    ASSERT_GT(client.loudWindows(rate), 50);
    double droppedAt = 0;
    std::thread([&] {
        droppedAt = monotonicSeconds();
        client.tone = false;
        audio.dropPlayback();
    }).join();
    ASSERT_TRUE(waitForCapture(0.6));
    audio.close();
    // The microphone hands its sound over a fragment or more after it recorded it, later on a busy machine: what
    // played before the drop may still come after it. The server's dating of the microphone tells which frame
    // was being recorded at the drop.
    const qsizetype atDrop = client.frameRecordedAt(droppedAt, rate);
    ASSERT_GE(atDrop, 0) << "the server never dated the microphone";
    const int loudAfter = client.loudWindows(rate, atDrop);
    RecordProperty("loud_ms_after_drop", loudAfter * 10);
    EXPECT_LE(loudAfter, 8) << "10 ms windows of the tone heard after the drop";
}

}  // namespace
}  // namespace tavlo::platform

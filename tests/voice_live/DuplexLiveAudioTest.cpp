#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "platform/memory/MemoryDuplexAudio.h"
#include "voice/live/AnswerPlayer.h"
#include "voice/live/DuplexLiveAudio.h"

namespace tavlo::voice::live {
namespace {

using platform::MemoryDuplexAudio;

std::vector<float> tone(int frames, int rate) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[size_t(i)] = float(0.5 * std::sin(2 * M_PI * 440.0 * i / rate));
    return samples;
}

struct Taps {
    int count = 0;
    qsizetype bytes = 0;
    bool offThread = false;
};

class DuplexLiveAudioTest : public ::testing::Test {
protected:
    LiveAudio::Started start(Taps& taps, bool voiceProcessing = true) {
        return audio.start(voiceProcessing, [this, &taps](const QByteArray& pcm16, float) {
            ++taps.count;
            taps.bytes += pcm16.size();
            taps.offThread = taps.offThread || std::this_thread::get_id() != testThread;
        });
    }

    const std::thread::id testThread = std::this_thread::get_id();
    MemoryDuplexAudio devices;
    DuplexLiveAudio audio{devices};
};

// The streams' own callbacks do the work: a fragment of the microphone becomes a tap before the
// callback returns, with no thread or timer of ours in between, and the streams are asked for
// deliveries of a tap's length rather than woken more often.
TEST_F(DuplexLiveAudioTest, EachMicrophoneFragmentBecomesATapWithinTheStreamsCallback) {
    Taps taps;
    const LiveAudio::Started started = start(taps);
    EXPECT_EQ(started.inputRate, 48000);
    EXPECT_EQ(started.inputChannels, 2u);
    EXPECT_EQ(devices.request().captureRate, 48000);
    EXPECT_EQ(devices.request().playbackRate, DuplexLiveAudio::kWireRate);
    EXPECT_EQ(std::lround(devices.request().captureFragmentSeconds * 48000), 2400) << "one tap per delivery";
    EXPECT_GE(devices.request().playbackRequestSeconds, 0.05);
    EXPECT_GT(devices.request().playbackBufferSeconds, devices.request().playbackRequestSeconds);

    const std::vector<float> fragment = tone(2400, 48000);
    for (int i = 1; i <= 20; ++i) {
        devices.capture(fragment, 0.05 * i, 0);
        EXPECT_EQ(taps.count, i) << "fragment " << i << " was handed on at once";
    }
    EXPECT_FALSE(taps.offThread);
    // A second of microphone audio is a second at the wire's rate, less what the resampler still
    // holds back (its delay, under one tap).
    EXPECT_LE(taps.bytes / 2, 24000);
    EXPECT_GT(taps.bytes / 2, 24000 - 1200);
}

// A sound server that delivers the microphone in small pieces is asked to gather them until the
// next tap is complete, so the work runs once a tap however small the pieces; the delivery that
// completes a tap is never held back for more.
TEST_F(DuplexLiveAudioTest, TheStreamsAreAskedForWhatCompletesTheNextTap) {
    struct Case {
        int rate;
        std::vector<int> deliveries;
        std::vector<qint64> wanted;  // after each delivery
        std::vector<int> taps;       // after each delivery
    };
    const std::vector<Case> cases = {
        // 10 ms frames of 480: a tap is 2,400 frames, five frames.
        {48000, {1000, 1400, 2400, 480, 1920}, {1400, 2400, 2400, 1920, 2400}, {0, 1, 2, 2, 3}},
        // 10 ms frames of 441: a tap goes out with the frame that reaches 2,400 (the sixth, at
        // 2,646); the next tap then needs five whole frames (2,205) and the one after that six.
        {44100, {2646, 2205}, {2205, 2646}, {1, 2}},
        // A frame's part left over waits for the rest of its frame.
        {48000, {500}, {1900}, {0}},
    };
    for (const Case& c : cases) {
        devices.input = MemoryDuplexAudio::Input{QStringLiteral("Built-in Microphone"), c.rate, 1};
        Taps taps;
        start(taps);
        ASSERT_EQ(devices.request().captureRate, c.rate);
        double recorded = 0;
        for (size_t i = 0; i < c.deliveries.size(); ++i) {
            recorded += double(c.deliveries[i]) / c.rate;
            EXPECT_EQ(devices.capture(tone(c.deliveries[i], c.rate), recorded, 0), c.wanted[i])
                << c.rate << " Hz, delivery " << i;
            EXPECT_EQ(taps.count, c.taps[i]) << c.rate << " Hz, delivery " << i;
        }
        audio.stop();
    }
}

TEST_F(DuplexLiveAudioTest, AnAnswerBufferIsHeardOnceTheSpeakerHasPlayedPastIt) {
    Taps taps;
    const LiveAudio::Started started = start(taps);
    int heard = 0;
    started.player->schedule(QVector<float>(3600, 0.25f), [&] { ++heard; });

    const std::vector<float> first = devices.requestPlayback(0, 2400);
    EXPECT_EQ(first.front(), 0.25f);
    EXPECT_EQ(first.back(), 0.25f);
    const std::vector<float> second = devices.requestPlayback(2400, 2400);
    EXPECT_EQ(second[1199], 0.25f);
    EXPECT_EQ(second[1200], 0.0f) << "silence after the answer: the stream runs on";
    EXPECT_EQ(heard, 0) << "handed over, not yet played";
    devices.requestPlayback(3599, 2400);
    EXPECT_EQ(heard, 0);
    devices.requestPlayback(3600, 2400);
    EXPECT_EQ(heard, 1);
}

// An interruption stops the player on the socket's thread; the speaker drops what it holds
// instead of playing it out, and the next answer plays at once.
TEST_F(DuplexLiveAudioTest, StoppingAnAnswerDropsWhatTheSpeakerHoldsUntilTheConversationEnds) {
    Taps taps;
    const LiveAudio::Started started = start(taps);
    int heard = 0;
    started.player->schedule(QVector<float>(4800, 0.25f), [&] { ++heard; });
    devices.requestPlayback(0, 2400);
    std::thread socketThread([&] { started.player->stop(); });
    socketThread.join();
    EXPECT_EQ(devices.drops(), 1);
    started.player->schedule(QVector<float>(2400, 0.5f), [&] { ++heard; });
    EXPECT_EQ(devices.requestPlayback(4800, 2400).front(), 0.5f);
    devices.requestPlayback(9600, 2400);
    EXPECT_EQ(heard, 1) << "only the new answer's buffer";

    audio.stop();
    EXPECT_FALSE(devices.isOpen());
    started.player->stop();
    EXPECT_EQ(devices.drops(), 1) << "a player left over from an ended conversation reaches no speaker";
}

TEST_F(DuplexLiveAudioTest, AStartFailsWithoutAMicrophoneOrWhenTheStreamsDoNotOpen) {
    Taps taps;
    devices.input.reset();
    EXPECT_EQ(audio.inputDeviceName(), QString());
    EXPECT_THROW(start(taps), std::exception);
    EXPECT_FALSE(devices.isOpen());

    devices.input = MemoryDuplexAudio::Input{QStringLiteral("USB Headset"), 16000, 1};
    EXPECT_EQ(audio.inputDeviceName(), QStringLiteral("USB Headset"));
    devices.opens = false;
    EXPECT_THROW(start(taps, false), platform::AudioError);
    EXPECT_FALSE(devices.isOpen());
    devices.opens = true;
    EXPECT_EQ(start(taps, false).inputRate, 16000);
    EXPECT_TRUE(devices.isOpen());
}

}  // namespace
}  // namespace tavlo::voice::live

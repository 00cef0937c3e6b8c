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

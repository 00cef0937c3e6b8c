#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

#include "voice/live/MicrophonePath.h"
#include "voice/live/PlayedTimeline.h"

namespace tavlo::voice::live {
namespace {

constexpr int kRate = 48000;
constexpr int kWireRate = MicrophonePath::kWireRate;
// The microphone stream's first frame is recorded at this monotonic time.
constexpr double kStreamStart = 100.0;
// The answer starts playing a little later and plays for eight seconds.
constexpr double kAnswerStart = 100.5;
constexpr double kAnswerSeconds = 8.0;
// What the microphone hears is the answer 10 ms after it was played, at half its level.
constexpr double kAcousticDelay = 0.010;
constexpr int kReadFrames = kRate / 50;

std::vector<float> speechLike(int count) {
    QRandomGenerator random(7);
    std::vector<float> samples(size_t(count), 0.0f);
    double smoothed = 0;
    for (float& sample : samples) {
        smoothed = 0.6 * smoothed + 0.4 * (random.generateDouble() * 2 - 1);
        sample = float(0.6 * smoothed);
    }
    return samples;
}

double rms(const QByteArray& pcm16) {
    const auto* samples = reinterpret_cast<const qint16*>(pcm16.constData());
    const qsizetype count = pcm16.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return count == 0 ? 0 : std::sqrt(sum / double(count)) / 32768.0;
}

// How late the audio thread gets to each 20 ms reading, in seconds.
using Lateness = double (*)(int reading, QRandomGenerator& random);

struct Case {
    const char* name;
    Lateness lateness;
};

// Runs eight seconds of echo through the path, read in 20 ms pieces whenever the thread
// gets to them, and returns the echo's level and what is left of it in the last three
// seconds, once the canceller has adapted.
std::pair<double, double> echoAndRest(Lateness lateness) {
    PlayedTimeline played(kWireRate);
    const std::vector<float> answer = speechLike(int(kAnswerSeconds * kWireRate));

    QByteArray sent;
    MicrophonePath cleaned(kRate, true, played, [&](const QByteArray& pcm16, float) { sent += pcm16; });
    QByteArray heard;
    MicrophonePath open(kRate, false, played, [&](const QByteArray& pcm16, float) { heard += pcm16; });

    QRandomGenerator random(11);
    std::vector<float> microphone(kReadFrames);
    const int readings = int((kAnswerStart - kStreamStart + kAnswerSeconds) * kRate) / kReadFrames;
    qsizetype adaptedFrom = 0;
    const qint64 answerStartTick = std::llround(kAnswerStart * kWireRate);
    qint64 placed = 0;  // answer samples on the timeline
    for (int reading = 0; reading < readings; ++reading) {
        // The speaker is handed the answer 100 ms ahead of the frame being recorded.
        const qint64 due =
            std::llround((kStreamStart + double(reading * kReadFrames) / kRate + 0.1) * kWireRate) - answerStartTick;
        const qint64 upTo = std::clamp<qint64>(due, 0, qint64(answer.size()));
        if (upTo > placed) {
            played.played(answer.data() + placed, upTo - placed, answerStartTick + upTo);
            placed = upTo;
        }
        for (int i = 0; i < kReadFrames; ++i) {
            const double recordedAt = kStreamStart + double(reading * kReadFrames + i) / kRate;
            const qint64 tick = std::llround((recordedAt - kAcousticDelay - kAnswerStart) * kWireRate);
            microphone[size_t(i)] = tick >= 0 && tick < qint64(answer.size()) ? 0.5f * answer[size_t(tick)] : 0.0f;
        }
        const double recordedSeconds = double((reading + 1) * kReadFrames) / kRate;
        const double readAt = kStreamStart + recordedSeconds + lateness(reading, random);
        // The sound server has recorded on while the thread waited.
        const double recordingNow = readAt - kStreamStart;
        cleaned.read(microphone.data(), kReadFrames, readAt, recordingNow);
        open.read(microphone.data(), kReadFrames, readAt, recordingNow);
        if (recordedSeconds <= kAnswerStart - kStreamStart + kAnswerSeconds - 3) adaptedFrom = sent.size();
    }
    return {rms(heard.mid(adaptedFrom)), rms(sent.mid(adaptedFrom))};
}

// However late the thread reads, the capture position the sound server reports dates each
// frame, so the canceller gets the answer that was playing when the frame was recorded.
TEST(MicrophonePathTest, TakesTheEchoOutWhateverTheThreadsLateness) {
    const std::vector<Case> cases = {
        {"a thread on time", [](int, QRandomGenerator&) { return 0.001; }},
        {"a thread up to 60 ms late at random",
         [](int, QRandomGenerator& random) { return 0.060 * random.generateDouble(); }},
        {"a load that comes and goes each second",
         [](int reading, QRandomGenerator& random) {
             return (reading / 50) % 2 == 0 ? 0.002 : 0.040 + 0.040 * random.generateDouble();
         }},
        {"late 100-200 ms for two seconds, on time for one",
         [](int reading, QRandomGenerator& random) {
             return (reading / 50) % 3 == 2 ? 0.002 : 0.100 + 0.100 * random.generateDouble();
         }},
        {"late 100-200 ms from the start",
         [](int reading, QRandomGenerator& random) {
             return reading < 200 ? 0.100 + 0.100 * random.generateDouble() : 0.002;
         }},
        {"a thread that stalls for 300 ms every two seconds",
         [](int reading, QRandomGenerator&) { return 0.300 - 0.020 * (reading % 100 < 15 ? reading % 100 : 15); }},
    };
    for (const Case& c : cases) {
        const auto [echo, rest] = echoAndRest(c.lateness);
        ASSERT_GT(echo, 0.05) << c.name << ": the microphone hears the answer";
        EXPECT_GE(20 * std::log10(echo / std::max(rest, 1e-6)), 30) << c.name << ": echo " << echo << ", left " << rest;
    }
}

}  // namespace
}  // namespace tavlo::voice::live

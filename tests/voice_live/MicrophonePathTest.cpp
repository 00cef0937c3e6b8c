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

// A conversation's answers of one second each, starting at these seconds of its microphone stream, heard
// `acousticDelay` after they were played: what the path sent and what the microphone heard, at 24 kHz.
std::pair<QByteArray, QByteArray> answersThroughAFreshPath(const std::vector<double>& starts, double acousticDelay) {
    PlayedTimeline played(kWireRate);
    const std::vector<float> answer = speechLike(kWireRate);
    QByteArray sent;
    MicrophonePath cleaned(kRate, true, played, [&](const QByteArray& pcm16, float) { sent += pcm16; });
    QByteArray heard;
    MicrophonePath open(kRate, false, played, [&](const QByteArray& pcm16, float) { heard += pcm16; });
    std::vector<float> microphone(kReadFrames);
    const int readings = int((starts.back() + 1.5) * kRate) / kReadFrames;
    for (int reading = 0; reading < readings; ++reading) {
        const double recordedSeconds = double((reading + 1) * kReadFrames) / kRate;
        for (const double start : starts) {
            // The speaker is handed each answer 100 ms ahead of the frame being recorded.
            const qint64 startTick = std::llround((kStreamStart + start) * kWireRate);
            const qint64 due = std::llround((kStreamStart + recordedSeconds + 0.1) * kWireRate) - startTick;
            const qint64 given = std::llround((kStreamStart + recordedSeconds + 0.08) * kWireRate) - startTick;
            const qint64 from = std::clamp<qint64>(given, 0, qint64(answer.size()));
            const qint64 upTo = std::clamp<qint64>(due, 0, qint64(answer.size()));
            if (upTo > from) played.played(answer.data() + from, upTo - from, startTick + upTo);
        }
        for (int i = 0; i < kReadFrames; ++i) {
            const double at = double(reading * kReadFrames + i) / kRate - acousticDelay;
            microphone[size_t(i)] = 0.0f;
            for (const double start : starts) {
                const qint64 tick = std::llround((at - start) * kWireRate);
                if (tick >= 0 && tick < qint64(answer.size())) microphone[size_t(i)] = 0.5f * answer[size_t(tick)];
            }
        }
        const double readAt = kStreamStart + recordedSeconds + 0.001;
        cleaned.read(microphone.data(), kReadFrames, readAt, readAt - kStreamStart);
        open.read(microphone.data(), kReadFrames, readAt, readAt - kStreamStart);
    }
    return {sent, heard};
}

// The server takes an echo only a few dB down for the user's speech and cuts the answer off: the
// opening of a fresh conversation's first answer, before the canceller has learned the room, must
// reach it as weak as the answers after it do.
TEST(MicrophonePathTest, TheFirstAnswersOpeningIsTakenOutLikeTheLaterOnes) {
    const std::vector<double> starts = {1.0, 3.0};
    for (const double acousticDelay : {0.0, 0.010, 0.030}) {
        const auto [sent, heard] = answersThroughAFreshPath(starts, acousticDelay);
        for (const double start : starts) {
            // The answer's first 120 ms as the microphone heard them (with the 10 ms around them the
            // resampler's delay may move), then the rest of its first half second.
            const auto stretch = [&](const QByteArray& audio, double from, double to) {
                const qsizetype first = qsizetype((start + acousticDelay + from) * kWireRate) * 2;
                return audio.mid(first, qsizetype((to - from) * kWireRate) * 2);
            };
            for (const auto& [from, to] : {std::pair{-0.01, 0.13}, std::pair{0.13, 0.5}}) {
                const double echo = rms(stretch(heard, from, to));
                const double left = rms(stretch(sent, from, to));
                ASSERT_GT(echo, 0.05) << "the microphone hears the answer at " << start << " s";
                EXPECT_GE(20 * std::log10(echo / std::max(left, 1e-6)), 29)
                    << "answer at " << start << " s, " << from << "–" << to << " s of it, heard "
                    << acousticDelay * 1000 << " ms late: echo " << echo << ", left " << left;
            }
        }
    }
}

}  // namespace
}  // namespace tavlo::voice::live

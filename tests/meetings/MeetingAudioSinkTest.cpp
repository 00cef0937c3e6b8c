#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "meetings/AudioFileProbe.h"
#include "meetings/MeetingAudioSink.h"
#include "meetings/MeetingError.h"
#include "support/AwaitTask.h"

namespace tavlo::test {
namespace {

using meetings::MeetingAudioSink;
using platform::AudioBuffer;

AudioBuffer floatBuffer(qint64 frames, float value) {
    std::vector<float> samples(static_cast<size_t>(frames), value);
    AudioBuffer buffer;
    buffer.data = QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(frames * sizeof(float)));
    return buffer;
}

AudioBuffer int16Buffer(qint64 frames, qint16 value) {
    std::vector<qint16> samples(static_cast<size_t>(frames), value);
    AudioBuffer buffer;
    buffer.format = AudioBuffer::Format::Int16;
    buffer.data = QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(frames * sizeof(qint16)));
    return buffer;
}

QString failureOf(MeetingAudioSink& sink) {
    try {
        await(sink.finish());
    } catch (const meetings::MeetingError& failure) {
        return failure.message();
    }
    return QStringLiteral("(no failure)");
}

class MeetingAudioSinkTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("meeting.m4a")); }
    QTemporaryDir folder;
};

TEST_F(MeetingAudioSinkTest, BuffersApartInTimeFollowEachOtherInTheFile) {
    MeetingAudioSink sink(path());
    sink.append(floatBuffer(1024, 0.5f));
    // The second buffer comes two seconds later; the file keeps no gap for it.
    sink.append(floatBuffer(1024, 0.5f));
    EXPECT_TRUE(await(sink.finish()));
    EXPECT_EQ(sink.samples(), 2048);
    const auto facts = probeAudioFile(path());
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->codec, "aac");
    EXPECT_EQ(facts->sampleRate, 48000);
    EXPECT_EQ(facts->channels, 1);
    EXPECT_DOUBLE_EQ(facts->seconds, 2048.0 / 48000.0);
}

TEST_F(MeetingAudioSinkTest, OnlyFloatSamplesAboveTheThresholdCountAsSound) {
    struct Case {
        const char* name;
        AudioBuffer buffer;
        bool sound;
    };
    const std::vector<Case> cases{
        {"silence", floatBuffer(4800, 0.0f), false},
        {"exactly the threshold", floatBuffer(4800, 0.008f), false},
        {"negative threshold", floatBuffer(4800, -0.008f), false},
        {"just above", floatBuffer(4800, 0.0081f), true},
        {"loud 16-bit", int16Buffer(4800, 20000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        MeetingAudioSink sink(path());
        sink.append(c.buffer);
        EXPECT_EQ(await(sink.finish()), c.sound);
        // Written in every case: the answer only says whether it is worth transcribing.
        const auto facts = probeAudioFile(path());
        ASSERT_TRUE(facts);
        EXPECT_DOUBLE_EQ(facts->seconds, 0.1);
    }
}

TEST_F(MeetingAudioSinkTest, NoBufferLeavesNoFile) {
    MeetingAudioSink sink(path());
    EXPECT_FALSE(await(sink.finish()));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(MeetingAudioSinkTest, BuffersNotReadyAreDropped) {
    MeetingAudioSink sink(path());
    AudioBuffer notReady = floatBuffer(1024, 0.5f);
    notReady.ready = false;
    sink.append(notReady);
    sink.append(floatBuffer(1024, 0.0f));
    EXPECT_FALSE(await(sink.finish()));
    EXPECT_EQ(sink.samples(), 1024);
}

TEST_F(MeetingAudioSinkTest, AFileThatCannotBeMadeFailsAtOnce) {
    try {
        MeetingAudioSink sink(folder.filePath(QStringLiteral("missing/meeting.m4a")));
        FAIL() << "made a sink in a folder that does not exist";
    } catch (const meetings::MeetingError& failure) {
        EXPECT_EQ(failure.message(), "Toplantı ses dosyası hazırlanamadı.");
    }
}

TEST_F(MeetingAudioSinkTest, AWorkerThatFallsBehindLosesTheRestAndSaysSo) {
    // Nothing may wait: the first buffer already finds the worker too far behind.
    MeetingAudioSink sink(path(), 48000, 0);
    sink.append(floatBuffer(1024, 0.5f));
    sink.append(floatBuffer(1024, 0.5f));
    EXPECT_EQ(failureOf(sink), "Toplantı sesi diske yetiştirilemedi. Kayıt eksik olabilir.");
    EXPECT_EQ(sink.samples(), 0);
}

}  // namespace
}  // namespace tavlo::test

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "meetings/AacFileWriter.h"
#include "meetings/AudioFileProbe.h"
#include "meetings/MeetingAudioSink.h"
#include "meetings/MeetingError.h"
#include "platform/memory/MemoryFileSync.h"
#include "support/AwaitTask.h"
#include "support/FileSizeLimit.h"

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
    platform::MemoryFileSync sync;
};

TEST_F(MeetingAudioSinkTest, BuffersApartInTimeFollowEachOtherInTheFile) {
    MeetingAudioSink sink(path(), sync);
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
        MeetingAudioSink sink(path(), sync);
        sink.append(c.buffer);
        EXPECT_EQ(await(sink.finish()), c.sound);
        // Written in every case: the answer only says whether it is worth transcribing.
        const auto facts = probeAudioFile(path());
        ASSERT_TRUE(facts);
        EXPECT_DOUBLE_EQ(facts->seconds, 0.1);
    }
}

TEST_F(MeetingAudioSinkTest, NoBufferLeavesNoFile) {
    MeetingAudioSink sink(path(), sync);
    EXPECT_FALSE(await(sink.finish()));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(MeetingAudioSinkTest, BuffersNotReadyAreDropped) {
    MeetingAudioSink sink(path(), sync);
    AudioBuffer notReady = floatBuffer(1024, 0.5f);
    notReady.ready = false;
    sink.append(notReady);
    sink.append(floatBuffer(1024, 0.0f));
    EXPECT_FALSE(await(sink.finish()));
    EXPECT_EQ(sink.samples(), 1024);
}

// What is synced survives a power loss: every fragment as it reaches the file, the file's
// entry in its folder when it is made and again when the closed file takes its place.
TEST_F(MeetingAudioSinkTest, EachFragmentIsSyncedToTheDiskAsItIsWrittenAndTheClosedFileWithItsFolder) {
    MeetingAudioSink sink(path(), sync, 48000, 48000 * 60);
    for (int i = 0; i < 100; ++i) sink.append(floatBuffer(4800, 0.25f));  // ten seconds
    EXPECT_TRUE(await(sink.finish()));
    const QList<platform::MemoryFileSync::Synced> synced = sync.synced();
    ASSERT_GE(synced.size(), 4);
    // Made: its header, then its entry.
    EXPECT_EQ(synced[0].path, path());
    EXPECT_EQ(synced[1].path, folder.path());
    // Closed: laid out whole under a new entry, the last two.
    EXPECT_EQ(synced[synced.size() - 2].path, path());
    EXPECT_EQ(synced[synced.size() - 2].size, QFileInfo(path()).size());
    EXPECT_EQ(synced.last().path, folder.path());
    // Between them one sync for each fragment of about a second, each when the file had grown by it.
    const QList<qint64> sizes = sync.sizesSynced(path());
    const QList<qint64> fragments = sizes.mid(1, sizes.size() - 2);
    EXPECT_GE(fragments.size(), 9);
    EXPECT_LE(fragments.size(), 10);
    qint64 previous = sizes.first();
    for (const qint64 size : fragments) {
        EXPECT_GT(size, previous);
        previous = size;
    }
}

TEST_F(MeetingAudioSinkTest, ADiskThatCannotSyncEndsTheRecordingAndSaysSo) {
    sync.setFailure(QStringLiteral("Input/output error"));
    MeetingAudioSink sink(path(), sync);
    sink.append(floatBuffer(4800, 0.25f));
    EXPECT_EQ(failureOf(sink), "Toplantı sesi diske yazılamadı. Kayıt eksik olabilir.");
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(MeetingAudioSinkTest, AFileThatCannotBeMadeFailsAtOnce) {
    try {
        MeetingAudioSink sink(folder.filePath(QStringLiteral("missing/meeting.m4a")), sync);
        FAIL() << "made a sink in a folder that does not exist";
    } catch (const meetings::MeetingError& failure) {
        EXPECT_EQ(failure.message(), "Toplantı ses dosyası hazırlanamadı.");
    }
}

TEST_F(MeetingAudioSinkTest, AWorkerThatFallsBehindLosesTheRestAndSaysSo) {
    // Nothing may wait: the first buffer already finds the worker too far behind.
    MeetingAudioSink sink(path(), sync, 48000, 0);
    sink.append(floatBuffer(1024, 0.5f));
    sink.append(floatBuffer(1024, 0.5f));
    EXPECT_EQ(failureOf(sink), "Toplantı sesi diske yetiştirilemedi. Kayıt eksik olabilir.");
    EXPECT_EQ(sink.samples(), 0);
}

TEST_F(MeetingAudioSinkTest, AFileNeverFinishedPlaysUpToItsLastSecond) {
    meetings::AacFileWriter writer(path(), 48000, MeetingAudioSink::kBitRate);
    writer.begin();
    const std::vector<float> second(48000, 0.25f);
    for (int i = 0; i < 10; ++i) writer.write(second.data(), qint64(second.size()));

    // What a program killed now leaves: the bytes the system already holds.
    const QString killed = folder.filePath(QStringLiteral("killed.m4a"));
    ASSERT_TRUE(QFile::copy(path(), killed));
    const auto cut = probeAudioFile(killed);
    ASSERT_TRUE(cut) << "a file cut off while recording does not play";
    EXPECT_GE(cut->seconds, 9.0);
    EXPECT_LE(cut->seconds, 10.0);
    EXPECT_GE(writer.keptSamples(), 9 * 48000);

    // Finished, it is laid out whole again, to the sample.
    writer.finish();
    const auto whole = probeAudioFile(path());
    ASSERT_TRUE(whole);
    EXPECT_DOUBLE_EQ(whole->seconds, 10.0);
    EXPECT_DOUBLE_EQ(meetings::AacFileWriter::makeWhole(killed).value_or(0), cut->seconds);
}

TEST_F(MeetingAudioSinkTest, AFullDiskKeepsWhatWasWrittenAndSaysSoOnce) {
    QStringList told;
    // Ten seconds at once may wait for the worker: only the disk may fail here.
    MeetingAudioSink sink(path(), sync, 48000, 48000 * 60);
    sink.onFailure([&](const QString& description) { told << description; });
    bool heard = false;
    {
        // About four seconds of audio fit before the file may grow no further.
        const FileSizeLimit limit(20000);
        for (int i = 0; i < 100; ++i) sink.append(floatBuffer(4800, 0.25f));
        heard = await(sink.finish());
    }
    EXPECT_TRUE(heard);
    EXPECT_EQ(told, QStringList{"Toplantı sesi yazılamadı."});
    const auto kept = probeAudioFile(path());
    ASSERT_TRUE(kept) << "what fitted on the disk was lost";
    EXPECT_GT(kept->seconds, 2.0);
    EXPECT_LT(kept->seconds, 5.0);
}

}  // namespace
}  // namespace tavlo::test

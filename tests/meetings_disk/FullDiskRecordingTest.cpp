#include <QLabel>
#include <QTemporaryDir>
#include <memory>

#include "meetings/AudioFileProbe.h"
#include "meetings/MeetingDetailView.h"
#include "meetings/MeetingFixture.h"
#include "meetings/MeetingPlayback.h"
#include "meetings/ToneBuffer.h"
#include "support/FileSizeLimit.h"

namespace tavlo::test {
namespace {

using Phase = meetings::MokuMeeting::Phase;
using namespace std::chrono_literals;

// Records into the 64 KiB tmpfs of with-small-disk, or under a lowered file
// size limit where the wrapper could not mount one.
class FullDiskRecordingTest : public MeetingTest {
protected:
    FullDiskRecordingTest() {
        const QString smallDisk = qEnvironmentVariable("TAVLO_TEST_SMALL_DISK");
        if (smallDisk.isEmpty()) {
            limit = std::make_unique<FileSizeLimit>(40000);
        } else {
            recordingsFolder = smallDisk;
        }
        meeting = std::make_unique<meetings::MokuMeeting>(services());
        server.route("POST", "/api/meetings/transcription", [this](const RecordedRequest& request) {
            transcribed.append(request.body);
            return Response::json(200, QJsonObject{{"text", QStringLiteral("uygulama metni")}});
        });
        server.route("POST", "/api/meetings/summary", [](const RecordedRequest& request) {
            const QString id = request.json().object().value("id").toString();
            return Response::json(200, QJsonObject{{"note", note(id).toJson()}});
        });
    }
    ~FullDiskRecordingTest() override { limit.reset(); }

    std::unique_ptr<meetings::MeetingPlayback> playback() {
        return std::make_unique<meetings::MeetingPlayback>(
            services().request, [] { return std::nullopt; }, clock, activity,
            [](const QByteArray&) { return nullptr; });
    }

    meetings::MeetingServices services() {
        meetings::MeetingServices made = MeetingTest::services();
        if (!recordingsFolder.isEmpty()) made.recordingDirectory = recordingsFolder;
        return made;
    }

    static server::MokuNote note(const QString& id) {
        return server::MokuNote(QStringLiteral("N-") + id.left(8), QStringLiteral("Özet"), QStringLiteral("içerik"),
                                QStringLiteral("inbox"), QStringLiteral("meeting"), 1,
                                QStringLiteral("2024-05-01T12:00:00Z"), 3, QStringList{QStringLiteral("app")});
    }

    QStringList recordingFolders() const {
        return QDir(recordingsFolder.isEmpty() ? recordingDirectory() : recordingsFolder)
            .entryList({QStringLiteral("zibo-meeting-*")}, QDir::Dirs);
    }

    QString recordingsFolder;
    std::unique_ptr<FileSizeLimit> limit;
    QList<QByteArray> transcribed;
};

TEST_F(FullDiskRecordingTest, AFullDiskEndsTheRecordingWithWhatWasWrittenAndMakesItsNote) {
    startRecording();
    server.route("PUT", "/api/meetings/" + meeting->requestID() + "/audio/app", [this](const RecordedRequest&) {
        return Response::json(200, QJsonObject{{"note", note(meeting->requestID()).toJson()}});
    });
    const QString file = QDir(*meeting->directory()).filePath(QStringLiteral("meeting.m4a"));
    // A second of sound at a time, each once the file has taken the one before;
    // the disk fills long before a minute.
    int delivered = 0;
    for (int second = 0; second < 60 && meeting->phase() == Phase::Recording; ++second) {
        const qint64 before = QFileInfo(file).size();
        for (int i = 0; i < 10; ++i) capture.last()->deliver(toneBuffer(4800 * delivered++, 4800));
        clock.advance(1s);
        const auto taken = [&] { return QFileInfo(file).size() > before || meeting->phase() != Phase::Recording; };
        ASSERT_TRUE(QTest::qWaitFor(taken, 20'000)) << "second " << second << " of sound never reached the file";
    }
    ASSERT_NE(meeting->phase(), Phase::Recording) << "the disk never filled";
    EXPECT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Complete; }, 20'000))
        << meeting->message().toStdString();
    // Saved, the meeting still says why it ended early: on the recorder, in the reply and beside its recordings.
    ASSERT_TRUE(meeting->stopReason());
    const QString stopped = "Kayıt durdu: " + *meeting->stopReason();
    EXPECT_EQ(meeting->message(), stopped + " Toplantı kaydedildi.");
    ASSERT_FALSE(replies.isEmpty());
    EXPECT_TRUE(replies.last().startsWith(stopped)) << replies.last().toStdString();
    ASSERT_EQ(notes.notes().size(), 1);
    meetings::MeetingDetailView detail(notes.notes().first(), *meeting, notes, playback());
    detail.show();
    const auto* cutShort = detail.findChild<QLabel*>("cutShort");
    ASSERT_TRUE(cutShort);
    EXPECT_TRUE(cutShort->isVisible());
    EXPECT_EQ(cutShort->text(), stopped);

    // What reached the server is the part that fitted, and it plays.
    ASSERT_EQ(transcribed.size(), 1);
    const QTemporaryDir elsewhere;
    const QString sent = elsewhere.filePath(QStringLiteral("sent.m4a"));
    limit.reset();
    QFile copy(sent);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(transcribed.first());
    copy.close();
    const auto facts = probeAudioFile(sent);
    ASSERT_TRUE(facts) << "the recording that fitted on the disk does not play";
    EXPECT_GT(facts->seconds, 3.0);
    EXPECT_LE(facts->seconds, delivered / 10.0);
    EXPECT_TRUE(recordingFolders().isEmpty());
}

TEST_F(FullDiskRecordingTest, TheUserIsToldAtOnceWhyTheRecordingStopped) {
    server.route("POST", "/api/meetings/summary", [](const RecordedRequest&) {
        Response reply = Response::json(503, QJsonObject{});
        return reply;
    });
    startRecording();
    QStringList messages;
    QObject::connect(meeting.get(), &meetings::MokuMeeting::changed, meeting.get(),
                     [&] { messages.append(meeting->message()); });
    const QString file = QDir(*meeting->directory()).filePath(QStringLiteral("meeting.m4a"));
    int delivered = 0;
    for (int second = 0; second < 60 && meeting->phase() == Phase::Recording; ++second) {
        const qint64 before = QFileInfo(file).size();
        for (int i = 0; i < 10; ++i) capture.last()->deliver(toneBuffer(4800 * delivered++, 4800));
        const auto taken = [&] { return QFileInfo(file).size() > before || meeting->phase() != Phase::Recording; };
        ASSERT_TRUE(QTest::qWaitFor(taken, 20'000)) << "second " << second << " of sound never reached the file";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return meeting->phase() == Phase::Failed; }, 20'000));
    EXPECT_TRUE(messages.contains(
        "Kayıt durdu: Toplantı sesi yazılamadı: diskte yer kalmadı. O ana kadar kaydedilen sesi notuna "
        "dönüştürüyorum…"))
        << messages.join('\n').toStdString();
    // The note could not be made now, and the recording waits for another try.
    EXPECT_TRUE(meeting->canRetry());
    EXPECT_EQ(recordingFolders().size(), 1);
}

}  // namespace
}  // namespace tavlo::test

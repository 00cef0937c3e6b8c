#include <QJsonArray>
#include <filesystem>

#include "meetings/AudioFileProbe.h"
#include "meetings/MeetingFixture.h"
#include "server/MokuNote.h"
#include "support/Unremovable.h"
#include "support/WithoutModules.h"

namespace tavlo::test {
namespace {

using Phase = meetings::MokuMeeting::Phase;
using namespace std::chrono_literals;

const QString kFailurePrefix = QStringLiteral(
    "Not oluşturulamadı. Kaydı saklıyorum, Zibo’yu yeniden başlatsan da kalır; yeniden deneyebilirsin. ");

platform::AudioBuffer loudBuffer() {
    std::vector<float> samples(4800, 0.25f);
    platform::AudioBuffer buffer;
    buffer.data = QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * 4));
    return buffer;
}

class MeetingProcessingTest : public MeetingTest {
protected:
    MeetingProcessingTest() {
        server.route("POST", "/api/meetings/transcription", [](const RecordedRequest& request) {
            return Response::json(
                200, QJsonObject{{"text", request.body.startsWith("microphone") ? QStringLiteral("mikrofon metni")
                                                                                : QStringLiteral("uygulama metni")}});
        });
        answerSummaries();
    }

    // The summary's note, after `delay`; finishing waits in the summary request meanwhile.
    void answerSummaries(std::chrono::milliseconds delay = 0ms) {
        server.route("POST", "/api/meetings/summary", [this, delay](const RecordedRequest& request) {
            summaryId = request.json().object().value("id").toString();
            Response reply = Response::json(200, QJsonObject{{"note", note(summaryId, {}).toJson()}});
            reply.delay = delay;
            return reply;
        });
    }
    QCoro::Task<> finishUntilTheSummaryIsAsked() {
        auto finishing = meeting->finish();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !requests("POST", "/api/meetings/summary").isEmpty(); }, 20'000));
        return finishing;
    }

    static server::MokuNote note(const QString& id, const QStringList& sources) {
        return server::MokuNote(QStringLiteral("N-") + id.left(8), QStringLiteral("Özet"), QStringLiteral("içerik"),
                                QStringLiteral("inbox"), QStringLiteral("meeting"), sources.size() + 1,
                                QStringLiteral("2024-05-01T12:00:00Z"), 3, sources);
    }

    void routeUpload(const QString& source, int status = 200) {
        server.route("PUT", "/api/meetings/" + meeting->requestID() + "/audio/" + source,
                     [this, source, status](const RecordedRequest&) {
                         if (status != 200)
                             return Response::json(status, QJsonObject{{"message", "Yükleme reddedildi"}});
                         uploaded << source;
                         return Response::json(200, QJsonObject{{"note", note(summaryId, uploaded).toJson()}});
                     });
    }

    // Records with the application heard when `application`, the microphone when `loudMicrophone`.
    void record(bool application, bool loudMicrophone, int seconds = 3) {
        startRecording();
        if (application) capture.last()->deliver(loudBuffer());
        if (loudMicrophone) microphone.last()->peak = -20.0f;
        clock.advance(std::chrono::seconds(seconds));
        routeUpload("app");
        routeUpload("microphone");
    }

    QList<RecordedRequest> requests(const QByteArray& method, const QString& path) const {
        return server.requests(method, path);
    }
    QJsonObject summaryBody(int index = 0) const {
        return requests("POST", "/api/meetings/summary").at(index).json().object();
    }

    QString summaryId;
    QStringList uploaded;
};

TEST_F(MeetingProcessingTest, BothSourcesBecomeANoteWithBothRecordings) {
    meeting->setTitle(QStringLiteral("Haftalık"));
    record(true, true);
    ASSERT_TRUE(meeting->appendNote(QStringLiteral("karar: yayına al")));
    await(meeting->finish());

    ASSERT_EQ(meeting->phase(), Phase::Complete) << meeting->message().toStdString();
    EXPECT_EQ(meeting->message(), "Toplantı kaydedildi.");
    const auto transcriptions = requests("POST", "/api/meetings/transcription");
    ASSERT_EQ(transcriptions.size(), 2);
    EXPECT_EQ(transcriptions[0].header("Content-Type"), "audio/mp4");
    EXPECT_EQ(transcriptions[1].body, "microphone-audio");
    const QJsonObject body = summaryBody();
    EXPECT_EQ(body.value("id").toString(), meeting->requestID());
    EXPECT_EQ(body.value("title").toString(), "Haftalık");
    EXPECT_EQ(body.value("drawerId").toString(), "inbox");
    EXPECT_EQ(body.value("durationSeconds").toInt(), 3);
    EXPECT_EQ(body.value("transcript").toString(),
              "Toplantı uygulaması:\nuygulama metni\n\nBenim mikrofonum:\nmikrofon metni\n\nBenim notlarım:\n"
              "karar: yayına al");
    EXPECT_EQ(uploaded, QStringList({"app", "microphone"}));
    EXPECT_EQ(usageRefreshes, 1);
    ASSERT_EQ(notes.notes().size(), 1);
    EXPECT_EQ(notes.notes().first().audioSources, QStringList({"app", "microphone"}));
    EXPECT_EQ(meeting->selectedMeetingID(), notes.notes().first().id);
    EXPECT_FALSE(meeting->showingRecorder());
    EXPECT_EQ(meeting->transcript(), "");
    EXPECT_EQ(entriesOf(recordingDirectory()), QStringList());
    EXPECT_EQ(replies,
              QStringList({"Toplantın hazır. Ses kaydını, özeti ve yapılacakları Zibo Meet’ten açabilirsin."}));
    EXPECT_FALSE(activity.isActive());
}

TEST_F(MeetingProcessingTest, OnlyTheMicrophoneHeard) {
    record(false, true);
    await(meeting->finish());
    ASSERT_EQ(meeting->phase(), Phase::Complete) << meeting->message().toStdString();
    EXPECT_EQ(summaryBody().value("transcript").toString(), "Benim mikrofonum:\nmikrofon metni");
    EXPECT_EQ(uploaded, QStringList({"microphone"}));
    EXPECT_EQ(meeting->message(), "Yalnızca mikrofon sesi kaydedildi.");
}

TEST_F(MeetingProcessingTest, NothingHeardSendsNothingAndFailsAgainOnRetry) {
    record(false, false);
    await(meeting->finish());
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(meeting->message(), kFailurePrefix + "Anlaşılır konuşma alınamadı.");
    await(meeting->process());
    EXPECT_EQ(meeting->message(), kFailurePrefix + "Anlaşılır konuşma alınamadı.");
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(meeting->canRetry());
}

TEST_F(MeetingProcessingTest, TitleIsCutOrDefaulted) {
    const QString longTitle = QString(130, QChar(u'ş'));
    for (const QString& title : {longTitle, QString()}) {
        meeting->reset();
        meeting->setTitle(title);
        record(false, true);
        await(meeting->finish());
        ASSERT_EQ(meeting->phase(), Phase::Complete);
    }
    EXPECT_EQ(summaryBody(0).value("title").toString(), longTitle.left(120));
    EXPECT_EQ(summaryBody(1).value("title").toString(), "Yeni toplantı");
}

TEST_F(MeetingProcessingTest, AFailedUploadIsRetriedWithTheSameIdWithoutTranscribingAgain) {
    record(true, true);
    routeUpload("microphone", 500);
    await(meeting->finish());
    ASSERT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(meeting->message(), kFailurePrefix + "Yükleme reddedildi");
    EXPECT_TRUE(meeting->canRetry());
    EXPECT_EQ(notes.notes().size(), 1);
    EXPECT_EQ(recordingFolders().size(), 1);

    routeUpload("microphone");
    await(meeting->process());
    ASSERT_EQ(meeting->phase(), Phase::Complete);
    EXPECT_EQ(requests("POST", "/api/meetings/transcription").size(), 2);
    ASSERT_EQ(requests("POST", "/api/meetings/summary").size(), 2);
    EXPECT_EQ(summaryBody(1).value("id"), summaryBody(0).value("id"));
    EXPECT_EQ(summaryBody(1).value("transcript"), summaryBody(0).value("transcript"));
    EXPECT_EQ(requests("PUT", "/api/meetings/" + summaryId + "/audio/app").size(), 2);
}

TEST_F(MeetingProcessingTest, ASecondRunWhileOneIsUnderWayDoesNothing) {
    record(true, false);
    answerSummaries(300ms);
    auto finishing = finishUntilTheSummaryIsAsked();
    await(meeting->process());
    await(std::move(finishing));
    EXPECT_EQ(meeting->phase(), Phase::Complete);
    EXPECT_EQ(requests("POST", "/api/meetings/summary").size(), 1);
    EXPECT_EQ(requests("PUT", "/api/meetings/" + summaryId + "/audio/app").size(), 1);
}

TEST_F(MeetingProcessingTest, AResetDuringARequestDropsItsAnswer) {
    record(true, false);
    answerSummaries(200ms);
    auto finishing = finishUntilTheSummaryIsAsked();
    meeting->reset();
    await(std::move(finishing));
    EXPECT_EQ(meeting->phase(), Phase::Idle);
    EXPECT_EQ(meeting->message(), "");
    EXPECT_TRUE(notes.notes().isEmpty());
    // The allowance is read again even for a dropped summary.
    EXPECT_EQ(usageRefreshes, 1);
    EXPECT_TRUE(uploaded.isEmpty());
}

// The strip's Meet panel has no "Kaydı iptal et": the offer names the window that has it.
const QString kLeftBehindOffer = QStringLiteral(
    "Önceki oturumdan kalan bir toplantı kaydı bulundu. Notuna dönüştürmek için “Kaydı tamamla”ya bas; silmek için "
    "sistem tepsisindeki Zibo menüsünden Zibo Meet penceresini açıp “Kaydı iptal et”e bas.");

TEST_F(MeetingProcessingTest, ARecordingRunningAtQuitIsOfferedAtTheNextStartAndBecomesItsNote) {
    meeting->setTitle(QStringLiteral("Bütçe"));
    record(true, false);
    for (int i = 0; i < 20; ++i) capture.last()->deliver(loudBuffer());
    ASSERT_TRUE(meeting->appendNote(QStringLiteral("karar: ertele")));
    const QString requestID = meeting->requestID();
    clock.advance(1s);

    meeting->closeForQuit();
    EXPECT_TRUE(microphone.last()->finishedNow);
    ASSERT_EQ(recordingFolders().size(), 1);
    const QString folder = QDir(recordingDirectory()).filePath(recordingFolders().first());
    const auto facts = probeAudioFile(QDir(folder).filePath(QStringLiteral("meeting.m4a")));
    ASSERT_TRUE(facts) << "the recording closed at quit does not play";
    EXPECT_DOUBLE_EQ(facts->seconds, 2.1);

    // The next start.
    meeting = std::make_unique<meetings::MokuMeeting>(services());
    await(meeting->offerLeftBehind());
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_TRUE(meeting->canRetry());
    EXPECT_FALSE(activity.isActive());
    EXPECT_EQ(meeting->message(), kLeftBehindOffer);
    EXPECT_EQ(meeting->title(), "Bütçe");
    EXPECT_EQ(meeting->manualNotes(), "karar: ertele");
    EXPECT_EQ(meeting->elapsed(), 2);
    EXPECT_EQ(meeting->requestID(), requestID);
    EXPECT_TRUE(meeting->capturedAudio());

    await(meeting->process());
    ASSERT_EQ(meeting->phase(), Phase::Complete) << meeting->message().toStdString();
    const auto transcriptions = requests("POST", "/api/meetings/transcription");
    ASSERT_EQ(transcriptions.size(), 1);
    const QJsonObject body = summaryBody();
    EXPECT_EQ(body.value("id").toString(), requestID);
    EXPECT_EQ(body.value("title").toString(), "Bütçe");
    EXPECT_EQ(body.value("transcript").toString(),
              "Toplantı uygulaması:\nuygulama metni\n\nBenim notlarım:\nkarar: ertele");
    EXPECT_EQ(uploaded, QStringList({"app"}));
    EXPECT_TRUE(recordingFolders().isEmpty());
}

TEST_F(MeetingProcessingTest, ALeftBehindRecordingOutlivesAnAccountChangeUntilItIsDiscarded) {
    record(true, false);
    for (int i = 0; i < 20; ++i) capture.last()->deliver(loudBuffer());
    meeting->closeForQuit();

    // A recorder holding a recording of its own offers nothing.
    meeting = std::make_unique<meetings::MokuMeeting>(services());
    startRecording();
    const auto held = meeting->directory();
    await(meeting->offerLeftBehind());
    EXPECT_EQ(meeting->phase(), Phase::Recording);
    EXPECT_EQ(meeting->directory(), held);
    // This run's own recording goes with the account, as ever.
    meeting->accountChanged();
    EXPECT_EQ(meeting->phase(), Phase::Idle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recordingFolders().size() == 1; }, 20'000));

    await(meeting->offerLeftBehind());
    ASSERT_EQ(meeting->phase(), Phase::Failed);
    // An account signed in at the start does not take it away.
    meeting->accountChanged();
    EXPECT_TRUE(QTest::qWaitFor([&] { return meeting->canRetry(); }, 20'000));
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(meeting->message(), kLeftBehindOffer);
    meeting->reset();
    EXPECT_EQ(meeting->phase(), Phase::Idle);
    EXPECT_TRUE(QTest::qWaitFor([&] { return entriesOf(recordingDirectory()).isEmpty(); }, 20'000));
    EXPECT_TRUE(server.requests().isEmpty());
}

// An earlier version recorded into the temporary folder: what it left there is offered as
// ever, and discarded, it leaves nothing behind.
TEST_F(MeetingProcessingTest, ARecordingLeftInTheTemporaryFolderByAnEarlierVersionIsStillOffered) {
    meeting->setTitle(QStringLiteral("Eski"));
    record(true, false);
    for (int i = 0; i < 20; ++i) capture.last()->deliver(loudBuffer());
    meeting->closeForQuit();
    ASSERT_EQ(recordingFolders().size(), 1);
    ASSERT_TRUE(QDir().mkpath(earlierRecordingDirectory()));
    const QString moved = QDir(earlierRecordingDirectory()).filePath(recordingFolders().first());
    ASSERT_TRUE(QDir().rename(QDir(recordingDirectory()).filePath(recordingFolders().first()), moved));

    meeting = std::make_unique<meetings::MokuMeeting>(services());
    await(meeting->offerLeftBehind());
    ASSERT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_EQ(meeting->message(), kLeftBehindOffer);
    EXPECT_EQ(meeting->directory(), moved);
    EXPECT_EQ(meeting->title(), "Eski");
    meeting->reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return entriesOf(earlierRecordingDirectory()).isEmpty(); }, 20'000));
    EXPECT_EQ(entriesOf(recordingDirectory()), QStringList());
}

// A folder an earlier run left behind, with its record and, under each of `undecodable`, bytes that are no audio.
QString leaveUnreadableRecording(const QString& parent, const QStringList& undecodable,
                                 const meetings::RecordingRecord& record = {QStringLiteral("Bütçe"),
                                                                            QStringLiteral("karar: ertele"),
                                                                            QStringLiteral("R-1"), true, true}) {
    const QString folder = QDir(parent).filePath(QStringLiteral("zibo-meeting-bozuk"));
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(meetings::saveRecordingRecord(folder, record));
    for (const QString& name : undecodable) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("ftyp-but-not-audio-").repeated(50) + name.toUtf8());
    }
    return folder;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Audio that does not decode is set aside next to its folder, byte for byte, and the user is told once where; the
// title and notes stay, and the recording is offered with what still reads, whose note leaves what was set aside.
TEST_F(MeetingProcessingTest, AudioLeftBehindThatDoesNotDecodeIsSetAsideAndToldOnceWithTheNotesKept) {
    for (const bool microphoneReads : {false, true}) {
        SCOPED_TRACE(microphoneReads ? "the application's sound reads" : "nothing reads");
        QDir(recordingDirectory()).removeRecursively();
        setAsideNotices.clear();
        QString folder;
        QString unreadable;
        if (microphoneReads) {
            // A whole application file beside a microphone file that is no audio.
            record(true, false);
            for (int i = 0; i < 20; ++i) capture.last()->deliver(loudBuffer());
            meeting->closeForQuit();
            ASSERT_EQ(recordingFolders().size(), 1);
            folder = QDir(recordingDirectory()).filePath(recordingFolders().first());
            unreadable = QStringLiteral("microphone.m4a");
            QFile file(QDir(folder).filePath(unreadable));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("no audio here");
        } else {
            folder = leaveUnreadableRecording(recordingDirectory(), {QStringLiteral("meeting.m4a")});
            unreadable = QStringLiteral("meeting.m4a");
        }
        const QByteArray bytes = contentOf(QDir(folder).filePath(unreadable));
        const QByteArray record = contentOf(QDir(folder).filePath(QStringLiteral("recording.json")));

        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            meeting = std::make_unique<meetings::MokuMeeting>(services());
            await(meeting->offerLeftBehind());
            ASSERT_TRUE(QFileInfo::exists(folder));
            const QString aside = folder + u'-' + unreadable + QStringLiteral(".damaged");
            EXPECT_EQ(contentOf(aside), bytes);
            EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(unreadable)));
            ASSERT_EQ(setAsideNotices.size(), 1) << "told once";
            EXPECT_TRUE(setAsideNotices.first().startsWith(
                QStringLiteral("Önceki oturumdan kalan toplantı kaydının sesi okunamadı; silinmedi, ")));
            EXPECT_TRUE(setAsideNotices.first().contains(aside));
            if (microphoneReads) {
                EXPECT_EQ(meeting->phase(), Phase::Failed);
                EXPECT_EQ(meeting->message(), kLeftBehindOffer);
                EXPECT_TRUE(meeting->capturedAudio());
                EXPECT_FALSE(meeting->microphoneHasSound());
                EXPECT_FALSE(setAsideNotices.first().contains(QStringLiteral("recording.json")));
            } else {
                EXPECT_EQ(contentOf(QDir(folder).filePath(QStringLiteral("recording.json"))), record);
                EXPECT_EQ(meeting->phase(), Phase::Idle);
                EXPECT_TRUE(setAsideNotices.first().endsWith(
                    QStringLiteral("Başlığı ve notların %1 dosyasında duruyor.")
                        .arg(QDir(folder).filePath(QStringLiteral("recording.json")))));
            }
        }
        // The offered recording becomes its note with the sound that reads, and takes its folder with it.
        if (microphoneReads) {
            await(meeting->process());
            EXPECT_EQ(meeting->phase(), Phase::Complete) << meeting->message().toStdString();
            EXPECT_EQ(uploaded, QStringList{"app"});
            EXPECT_FALSE(QFileInfo::exists(folder));
            EXPECT_EQ(contentOf(folder + QStringLiteral("-microphone.m4a.damaged")), bytes);
        }
        meeting = std::make_unique<meetings::MokuMeeting>(services());
    }
}

// A title the user typed is theirs as notes are: with every audio file set aside, the folder stays with its record
// and the user is told where the title is; only the title every recording starts with counts as nothing.
TEST_F(MeetingProcessingTest, ATypedTitleStaysAndIsToldWhenNoAudioOfItReads) {
    const QStringList bothAudioFiles{QStringLiteral("meeting.m4a"), QStringLiteral("microphone.m4a")};
    const struct {
        QString title;
        bool kept;
    } cases[] = {
        {QStringLiteral("Yönetim kurulu – 2027 bütçesi"), true},
        {QStringLiteral("Yeni toplantı"), false},
        {QString(), false},
    };
    for (const auto& kind : cases) {
        SCOPED_TRACE(kind.title.toStdString());
        QDir(recordingDirectory()).removeRecursively();
        setAsideNotices.clear();
        const QString folder = leaveUnreadableRecording(recordingDirectory(), bothAudioFiles,
                                                        {kind.title, QString(), QStringLiteral("R-3"), true, true});
        const QString record = QDir(folder).filePath(QStringLiteral("recording.json"));
        const QByteArray recordBytes = contentOf(record);
        const QByteArray audio = contentOf(QDir(folder).filePath(QStringLiteral("meeting.m4a")));

        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            meeting = std::make_unique<meetings::MokuMeeting>(services());
            await(meeting->offerLeftBehind());
            EXPECT_EQ(meeting->phase(), Phase::Idle);
            EXPECT_EQ(QFileInfo::exists(folder), kind.kept);
            if (kind.kept) {
                EXPECT_EQ(contentOf(record), recordBytes);
            }
            EXPECT_EQ(contentOf(folder + QStringLiteral("-meeting.m4a.damaged")), audio);
            ASSERT_EQ(setAsideNotices.size(), 1) << "told once";
            EXPECT_TRUE(setAsideNotices.first().contains(folder + QStringLiteral("-microphone.m4a.damaged")));
            if (kind.kept) {
                EXPECT_TRUE(setAsideNotices.first().endsWith(
                    QStringLiteral("Başlığı (“%1”) %2 dosyasında duruyor.").arg(kind.title, record)))
                    << setAsideNotices.first().toStdString();
            } else {
                EXPECT_FALSE(setAsideNotices.first().contains(QStringLiteral("recording.json")));
            }
        }
    }
}

// A record that does not read whole is set aside next to its folder byte for byte and named to the user; the
// recording is offered with what of it still reads, and neither its note nor its discard takes the set-aside copy.
TEST_F(MeetingProcessingTest, ARecordThatDoesNotReadIsSetAsideToldAndOutlivesTheRecording) {
    const struct {
        const char* kind;
        std::function<QByteArray(const QByteArray&)> damage;
        QString notes;
    } damages[] = {
        {"cut short", [](const QByteArray& whole) { return whole.left(150); }, QStringLiteral("karar: ertele")},
        {"not JSON", [](const QByteArray&) { return QByteArray("başlık = Bütçe\n"); }, QString()},
    };
    for (const auto& damaged : damages) {
        for (const bool completed : {true, false}) {
            SCOPED_TRACE(std::string(damaged.kind) + (completed ? ", completed" : ", cancelled"));
            QDir(recordingDirectory()).removeRecursively();
            setAsideNotices.clear();
            meeting->setTitle(QStringLiteral("Bütçe"));
            record(true, false);
            for (int i = 0; i < 20; ++i) capture.last()->deliver(loudBuffer());
            ASSERT_TRUE(meeting->appendNote(QStringLiteral("karar: ertele")));
            clock.advance(1s);
            meeting->closeForQuit();
            ASSERT_EQ(recordingFolders().size(), 1);
            const QString folder = QDir(recordingDirectory()).filePath(recordingFolders().first());
            const QString recordPath = QDir(folder).filePath(QStringLiteral("recording.json"));
            const QByteArray bytes = damaged.damage(contentOf(recordPath));
            if (!damaged.notes.isEmpty()) {
                ASSERT_TRUE(bytes.contains("\"karar: ertele\","));
            }
            {
                QFile file(recordPath);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(file.write(bytes), bytes.size());
            }

            meeting = std::make_unique<meetings::MokuMeeting>(services());
            await(meeting->offerLeftBehind());
            const QString aside = folder + QStringLiteral("-recording.json.damaged");
            EXPECT_EQ(contentOf(aside), bytes);
            ASSERT_EQ(setAsideNotices.size(), 1);
            EXPECT_TRUE(setAsideNotices.first().startsWith(
                QStringLiteral(
                    "Önceki oturumdan kalan toplantı kaydının başlık ve not dosyası okunamadı; silinmedi, %1 olarak "
                    "saklandı.")
                    .arg(aside)))
                << setAsideNotices.first().toStdString();
            ASSERT_EQ(meeting->phase(), Phase::Failed);
            EXPECT_EQ(meeting->message(), kLeftBehindOffer);
            EXPECT_EQ(meeting->title(), "Yeni toplantı");
            EXPECT_EQ(meeting->manualNotes(), damaged.notes);
            EXPECT_TRUE(meeting->capturedAudio());

            // A second start reads what was kept of it and tells nothing again.
            meeting = std::make_unique<meetings::MokuMeeting>(services());
            await(meeting->offerLeftBehind());
            ASSERT_EQ(meeting->phase(), Phase::Failed);
            EXPECT_EQ(meeting->manualNotes(), damaged.notes);
            EXPECT_EQ(setAsideNotices.size(), 1);

            if (completed) {
                // The request id did not read either: the note is made under a new one.
                routeUpload("app");
                await(meeting->process());
                EXPECT_EQ(meeting->phase(), Phase::Complete) << meeting->message().toStdString();
                EXPECT_FALSE(QFileInfo::exists(folder));
            } else {
                meeting->reset();
                EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(folder); }, 20'000));
            }
            EXPECT_EQ(contentOf(aside), bytes);
            QFile::remove(aside);
            meeting = std::make_unique<meetings::MokuMeeting>(services());
        }
    }
}

// A record that does not read and cannot be set aside keeps its folder waiting untouched for a later start; the
// user is told once which folder that is, and not again at the next look.
TEST_F(MeetingProcessingTest, ARecordThatCanNeitherBeReadNorSetAsideIsToldOnceNamingItsFolder) {
    record(true, false);
    for (int i = 0; i < 20; ++i) capture.last()->deliver(loudBuffer());
    clock.advance(1s);
    meeting->closeForQuit();
    ASSERT_EQ(recordingFolders().size(), 1);
    const QString folder = QDir(recordingDirectory()).filePath(recordingFolders().first());
    const QString recordPath = QDir(folder).filePath(QStringLiteral("recording.json"));
    {
        QFile file(recordPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray notJson("başlık = Bütçe\n");
        ASSERT_EQ(file.write(notJson), notJson.size());
    }
    const Unremovable stuck(recordPath, Unremovable::Scope::wholeFolder);
    if (!stuck.held()) GTEST_SKIP() << stuck.refusal().toStdString();

    meeting = std::make_unique<meetings::MokuMeeting>(services());
    await(meeting->offerLeftBehind());
    EXPECT_EQ(meeting->phase(), Phase::Idle);
    ASSERT_EQ(setAsideNotices.size(), 1);
    EXPECT_EQ(setAsideNotices.first(),
              QStringLiteral("Önceki oturumdan kalan toplantı kaydının başlık ve not dosyası okunamadı ve kenara "
                             "alınamadı; %1 klasörü olduğu gibi bırakıldı. Bulunduğu klasöre yazma izni verilirse "
                             "bir sonraki açılışta yeniden denenir.")
                  .arg(folder));
    await(meeting->offerLeftBehind());
    EXPECT_EQ(setAsideNotices.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(recordPath));
}

// A folder that holds nothing of the user's (a recording that ended before its first second reached the disk) is
// removed, and one left behind beside it is offered.
TEST_F(MeetingProcessingTest, AnEmptyFolderLeftBehindIsRemovedAndAnOlderRecordingOffered) {
    record(true, false);
    for (int i = 0; i < 20; ++i) capture.last()->deliver(loudBuffer());
    meeting->closeForQuit();
    ASSERT_EQ(recordingFolders().size(), 1);
    const QString older = QDir(recordingDirectory()).filePath(recordingFolders().first());
    const std::filesystem::path olderPath = QFile::encodeName(older).toStdString();
    std::filesystem::last_write_time(olderPath, std::filesystem::last_write_time(olderPath) - std::chrono::hours(24));
    const QString empty = QDir(recordingDirectory()).filePath(QStringLiteral("zibo-meeting-bos"));
    ASSERT_TRUE(QDir().mkpath(empty));
    // The title every recording starts with: nothing the user typed.
    ASSERT_TRUE(meetings::saveRecordingRecord(
        empty, {QStringLiteral("Yeni toplantı"), QString(), QStringLiteral("R-2"), false, false}));

    meeting = std::make_unique<meetings::MokuMeeting>(services());
    await(meeting->offerLeftBehind());
    EXPECT_FALSE(QFileInfo::exists(empty));
    EXPECT_EQ(meeting->directory(), older);
    EXPECT_EQ(meeting->phase(), Phase::Failed);
    EXPECT_TRUE(setAsideNotices.isEmpty());
}

// While the audio codecs cannot load, nothing left behind can be read: it stays as it is, untouched and untold,
// for a start that can read it.
TEST_F(MeetingProcessingTest, ARecordingLeftBehindStaysUntouchedWhileTheCodecsCannotLoad) {
    if (!runsWithoutModules("MeetingProcessingTest.ARecordingLeftBehindStaysUntouchedWhileTheCodecsCannotLoad")) return;
    const QString folder = leaveUnreadableRecording(recordingDirectory(), {QStringLiteral("meeting.m4a")});
    const QStringList files = entriesOf(folder);
    const QByteArray audio = contentOf(QDir(folder).filePath(QStringLiteral("meeting.m4a")));
    await(meeting->offerLeftBehind());
    EXPECT_EQ(meeting->phase(), Phase::Idle);
    EXPECT_EQ(entriesOf(folder), files);
    EXPECT_EQ(contentOf(QDir(folder).filePath(QStringLiteral("meeting.m4a"))), audio);
    EXPECT_TRUE(setAsideNotices.isEmpty());
}

TEST_F(MeetingProcessingTest, ProcessWithoutARecordingDoesNothing) {
    await(meeting->process());
    EXPECT_EQ(meeting->phase(), Phase::Idle);
    EXPECT_TRUE(server.requests().isEmpty());
}

}  // namespace
}  // namespace tavlo::test

#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>

#include "meetings/MeetingFixture.h"
#include "support/BuildPaths.h"

namespace tavlo::test {
namespace {

using Phase = meetings::MokuMeeting::Phase;

// The length ffprobe reads from the file; nothing when it cannot read it.
std::optional<double> probedSeconds(const QString& path) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0) return std::nullopt;
    bool number = false;
    const double seconds = probe.readAllStandardOutput().trimmed().toDouble(&number);
    return number ? std::optional(seconds) : std::nullopt;
}

// ffmpeg decodes the whole file without a complaint.
bool playsThrough(const QString& path) {
    QProcess player;
    player.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                            QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    if (!player.waitForFinished(60000)) return false;
    const QByteArray complaints = player.readAllStandardError().trimmed();
    EXPECT_TRUE(complaints.isEmpty()) << complaints.constData();
    return player.exitCode() == 0 && complaints.isEmpty();
}

class RecordingKilledTest : public MeetingTest {
protected:
    RecordingKilledTest() {
        server.route("POST", "/api/meetings/transcription", [](const RecordedRequest&) {
            return Response::json(200, QJsonObject{{"text", QStringLiteral("metin")}});
        });
        server.route("POST", "/api/meetings/summary", [](const RecordedRequest& request) {
            return Response::json(200, QJsonObject{{"note", note(request.json().object().value("id").toString())}});
        });
    }

    static QJsonObject note(const QString& id) {
        return server::MokuNote(QStringLiteral("N-") + id.left(8), QStringLiteral("Özet"), QStringLiteral("içerik"),
                                QStringLiteral("inbox"), QStringLiteral("meeting"), 1,
                                QStringLiteral("2024-05-01T12:00:00Z"), 3, QStringList())
            .toJson();
    }

    // Runs the recording program until it has been fed `killAt` seconds of
    // sound, kills it there and answers the seconds it was fed before it died.
    static int recordUntilKilled(const QString& folder, int killAt) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        int fed = 0;
        bool killed = false;
        const auto readLines = [&] {
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                if (!line.startsWith("fed ")) continue;
                fed = line.mid(4).toInt();
                if (fed >= killAt && !killed) {
                    ::kill(pid_t(child.processId()), SIGKILL);
                    killed = true;
                }
            }
        };
        QObject::connect(&child, &QProcess::readyReadStandardOutput, readLines);
        child.start(QString::fromUtf8(tavlo::build_paths::kRecordingChild),
                    {folder, QStringLiteral("Kesilen toplantı")});
        EXPECT_TRUE(child.waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 120000));
        readLines();
        EXPECT_TRUE(killed) << "the recording program ended before it was killed";
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        return fed;
    }
};

TEST_F(RecordingKilledTest, AKilledRecordingPlaysToWithinTwoSecondsOfTheKillAndIsOfferedAtTheNextStart) {
    for (const int killAt : {5, 60}) {
        SCOPED_TRACE(killAt);
        server.clearRequests();
        const QTemporaryDir left;
        const int fed = recordUntilKilled(left.path(), killAt);
        EXPECT_GE(fed, killAt);
        const QStringList folders = QDir(left.path()).entryList({QStringLiteral("zibo-meeting-*")}, QDir::Dirs);
        ASSERT_EQ(folders.size(), 1);
        const QDir folder(QDir(left.path()).filePath(folders.first()));
        for (const QString& name : {QStringLiteral("meeting.m4a"), QStringLiteral("microphone.m4a")}) {
            SCOPED_TRACE(name.toStdString());
            const std::optional<double> seconds = probedSeconds(folder.filePath(name));
            ASSERT_TRUE(seconds) << "ffprobe cannot read the file of a killed recording";
            EXPECT_NEAR(*seconds, fed, 2.0);
            EXPECT_TRUE(playsThrough(folder.filePath(name)));
        }

        // The next start offers it, and it becomes its note.
        meetings::MeetingServices next = services();
        next.recordingDirectory = left.path();
        meetings::MokuMeeting offered(next);
        await(offered.offerLeftBehind());
        ASSERT_EQ(offered.phase(), Phase::Failed) << offered.message().toStdString();
        EXPECT_TRUE(offered.canRetry());
        EXPECT_EQ(offered.title(), "Kesilen toplantı");
        EXPECT_NEAR(offered.elapsed(), fed, 2);
        EXPECT_TRUE(offered.capturedAudio());
        EXPECT_TRUE(offered.microphoneHasSound());
        QStringList uploaded;
        for (const QString& source : {QStringLiteral("app"), QStringLiteral("microphone")}) {
            server.route("PUT", "/api/meetings/" + offered.requestID() + "/audio/" + source,
                         [&, source](const RecordedRequest&) {
                             uploaded << source;
                             return Response::json(200, QJsonObject{{"note", note(offered.requestID())}});
                         });
        }
        await(offered.process());
        EXPECT_EQ(offered.phase(), Phase::Complete) << offered.message().toStdString();
        EXPECT_EQ(server.requests("POST", "/api/meetings/transcription").size(), 2);
        EXPECT_EQ(uploaded, QStringList({"app", "microphone"}));
        EXPECT_FALSE(QFileInfo::exists(folder.path()));
    }
}

// The program's own start finds a recording that a killed run left and offers it: in the
// data folder, where it records, and in the temporary folder, where an earlier version did;
// quitting leaves it there for later.
TEST_F(RecordingKilledTest, TheProgramOffersWhatAKilledRunLeftBehindAtItsStart) {
    for (const QString& place : {QStringLiteral("data/meeting-recordings"), QStringLiteral("tmp")}) {
        SCOPED_TRACE(place.toStdString());
        const QTemporaryDir home;
        const QString temporary = home.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkpath(temporary));
        const QString recordings = home.filePath(place);
        ASSERT_TRUE(QDir().mkpath(recordings));
        recordUntilKilled(recordings, 3);
        const QStringList left = QDir(recordings).entryList({QStringLiteral("zibo-meeting-*")}, QDir::Dirs);
        ASSERT_EQ(left.size(), 1);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("TAVLO_DATA_DIR"), home.filePath(QStringLiteral("data")));
        for (const char* xdg :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
            environment.insert(QString::fromLatin1(xdg), home.filePath(QString::fromLatin1(xdg).toLower()));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.domren.tavlo.app.info=true"));
        QProcess tavlo;
        tavlo.setProcessEnvironment(environment);
        tavlo.setReadChannel(QProcess::StandardError);
        tavlo.start(QString::fromUtf8(tavlo::build_paths::kTavloProgram), {});
        QByteArray log;
        const QByteArray offered = "Offering the meeting recording left behind in \"" +
                                   QFile::encodeName(QDir(recordings).filePath(left.first()));
        while (!log.contains(offered)) {
            ASSERT_TRUE(tavlo.waitForReadyRead(60000)) << log.toStdString();
            log += tavlo.readAllStandardError();
        }
        tavlo.terminate();
        ASSERT_TRUE(tavlo.waitForFinished(60000));
        EXPECT_EQ(tavlo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(QDir(recordings).entryList({QStringLiteral("zibo-meeting-*")}, QDir::Dirs), left);
    }
}

}  // namespace
}  // namespace tavlo::test

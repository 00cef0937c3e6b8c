#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include "core/Clock.h"
#include "support/TemporaryEnvironment.h"
#include "voice/live/trace/ZiboLiveTrace.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;

class TraceTest : public ::testing::Test {
protected:
    QString folder() const { return environment.path() + QStringLiteral("/state/tavlo"); }

    std::unique_ptr<ZiboLiveTrace> trace(bool enabled = true) {
        return std::make_unique<ZiboLiveTrace>(ZiboLiveTrace::Setup{enabled, folder(), clock});
    }

    QList<QJsonObject> lines(const QString& day) const {
        QFile file(folder() + QStringLiteral("/live-") + day + QStringLiteral(".jsonl"));
        QList<QJsonObject> result;
        if (!file.open(QIODevice::ReadOnly)) return result;
        const QList<QByteArray> raw = file.readAll().split('\n');
        EXPECT_TRUE(raw.last().isEmpty()) << "every line ends with a line feed";
        for (const QByteArray& line : raw.mid(0, raw.size() - 1)) result.append(QJsonDocument::fromJson(line).object());
        return result;
    }

    static int mode(const QString& path) {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return int(info.st_mode & 0777);
    }

    test::TemporaryEnvironment environment;
    core::FakeClock clock{QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 89), Qt::UTC)};
};

TEST_F(TraceTest, OnlyALocalBuildTraces) {
    EXPECT_TRUE(ZiboLiveTrace::enabledFor(QStringLiteral("com.domren.velnar.local")));
    EXPECT_FALSE(ZiboLiveTrace::enabledFor(QStringLiteral("com.domren.tavlo")));
    EXPECT_FALSE(ZiboLiveTrace::enabledFor(QStringLiteral("com.domren.local.tavlo")));

    auto disabled = trace(false);
    disabled->note(QStringLiteral("session_start"), {{QStringLiteral("model"), QStringLiteral("m")}});
    disabled->event(QStringLiteral("response.created"), {});
    disabled->screenshot(QStringLiteral("/9j/"), QStringLiteral("Editor"));
    disabled->waitForWrites();
    EXPECT_FALSE(QDir(environment.path() + QStringLiteral("/state")).exists());
}

TEST_F(TraceTest, ALineKeepsItsFieldsWithTheKindAndTheCallTimeInPrivateFiles) {
    auto writer = trace();
    writer->note(QStringLiteral("tool_result"), {{QStringLiteral("kind"), QStringLiteral("other")},
                                                 {QStringLiteral("t"), 1},
                                                 {QStringLiteral("seconds"), 0.5}});
    writer->waitForWrites();
    QFile file(folder() + QStringLiteral("/live-2025-03-04.jsonl"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compact, with the keys sorted.
    EXPECT_EQ(file.readAll(), "{\"kind\":\"tool_result\",\"seconds\":0.5,\"t\":\"2025-03-04T05:06:07.089Z\"}\n");
    EXPECT_EQ(mode(folder()), 0700);
    EXPECT_EQ(mode(file.fileName()), 0600);
}

TEST_F(TraceTest, EachLineGoesToTheFileOfItsUtcDay) {
    auto writer = trace();
    clock.setNow(QDateTime(QDate(2025, 3, 4), QTime(23, 59, 59, 999), Qt::UTC));
    writer->note(QStringLiteral("a"));
    clock.setNow(QDateTime(QDate(2025, 3, 5), QTime(0, 0), Qt::UTC));
    writer->note(QStringLiteral("b"));
    writer->note(QStringLiteral("c"));
    writer->waitForWrites();
    const QList<QJsonObject> first = lines(QStringLiteral("2025-03-04"));
    const QList<QJsonObject> second = lines(QStringLiteral("2025-03-05"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0]["kind"], "a");
    EXPECT_EQ(first[0]["t"], "2025-03-04T23:59:59.999Z");
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0]["kind"], "b");
    EXPECT_EQ(second[1]["kind"], "c");
}

TEST_F(TraceTest, ServerEventsKeepTheFieldsTheirTypeNames) {
    const QString longArguments(1000, QLatin1Char('x'));
    const QJsonObject session{
        {QStringLiteral("session"), QJsonObject{{QStringLiteral("model"), QStringLiteral("rt")}}}};
    const QJsonObject details{{QStringLiteral("type"), QStringLiteral("cancelled")}};
    struct Case {
        QString type;
        QJsonObject event;
        std::optional<QJsonObject> fields;  // nothing: no line
    };
    const QList<Case> cases{
        {"session.created", session, QJsonObject{{"model", "rt"}}},
        {"session.updated", {}, QJsonObject{{"model", ""}}},
        {"response.done",
         {{"response", QJsonObject{{"status", "cancelled"}, {"status_details", details}}}},
         QJsonObject{{"status", "cancelled"}, {"details", details}}},
        {"response.done", {{"response", QJsonObject{{"status_details", "x"}}}}, QJsonObject{{"status", ""}}},
        {"response.function_call_arguments.done",
         {{"name", "read_ui"}, {"arguments", longArguments}},
         QJsonObject{{"name", "read_ui"}, {"arguments", longArguments.left(600)}}},
        {"response.output_audio_transcript.done", {{"transcript", "Merhaba"}}, QJsonObject{{"zibo", "Merhaba"}}},
        {"response.audio_transcript.done", {}, QJsonObject{{"zibo", ""}}},
        {"conversation.item.input_audio_transcription.completed",
         {{"transcript", "Selam"}},
         QJsonObject{{"user", "Selam"}}},
        {"x.input_audio_transcription.completed", {{"transcript", 3}}, QJsonObject{{"user", ""}}},
        {"error", {{"error", QJsonObject{{"message", "kötü"}}}}, QJsonObject{{"message", "kötü"}}},
        {"input_audio_buffer.speech_started", {{"audio_start_ms", 5}}, QJsonObject{}},
        {"conversation.item.truncated", {}, QJsonObject{}},
        {"response.output_audio.done", {}, QJsonObject{}},
        {"response.output_audio.delta", {}, std::nullopt},
        {"rate_limits.updated", {}, std::nullopt},
    };
    auto writer = trace();
    for (const Case& c : cases) writer->event(c.type, c.event);
    writer->waitForWrites();
    QList<QJsonObject> expected;
    for (const Case& c : cases) {
        if (!c.fields) continue;
        QJsonObject line = *c.fields;
        line.insert("kind", c.type);
        line.insert("t", "2025-03-04T05:06:07.089Z");
        expected.append(line);
    }
    EXPECT_EQ(lines(QStringLiteral("2025-03-04")), expected);
}

TEST_F(TraceTest, AScreenshotIsSavedPrivatelyAndNamedInALineAfterTheEarlierLines) {
    auto writer = trace();
    const QByteArray jpeg("\xff\xd8\xff\xe0picture", 11);
    writer->note(QStringLiteral("before"));
    writer->screenshot(QString::fromLatin1(jpeg.toBase64()), QString(300, QLatin1Char('w')));
    writer->screenshot(QStringLiteral("not base64 !"), QStringLiteral("Editor"));
    writer->waitForWrites();
    const QList<QJsonObject> written = lines(QStringLiteral("2025-03-04"));
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0]["kind"], "before");
    EXPECT_EQ(written[1]["kind"], "screenshot");
    EXPECT_EQ(written[1]["file"], "2025-03-04T05-06-07.089Z.jpg");
    EXPECT_EQ(written[1]["window"].toString(), QString(120, QLatin1Char('w')));
    const QString shots = folder() + QStringLiteral("/shots");
    QFile picture(shots + QStringLiteral("/2025-03-04T05-06-07.089Z.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll(), jpeg);
    EXPECT_EQ(QDir(shots).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(mode(shots), 0700);
    EXPECT_EQ(mode(picture.fileName()), 0600);
}

TEST_F(TraceTest, TheDefaultFolderIsTheStateHome) {
    environment.set("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(ZiboLiveTrace::defaultFolder(), QStringLiteral("/somewhere/state/tavlo"));
    environment.unset("XDG_STATE_HOME");
    EXPECT_EQ(ZiboLiveTrace::defaultFolder(), QDir::homePath() + QStringLiteral("/.local/state/tavlo"));
}

}  // namespace
}  // namespace tavlo::voice::live

#include <QThread>
#include <thread>

#include "AssistantFixture.h"
#include "core/Uuid.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;
const QString kLimitText = QStringLiteral("İşlem sınırına ulaştım. Devam etmek için yeni bir mesaj yazabilirsin.");

TEST_F(AssistantTest, AFinalAnswerCarriesItsSourcesAndSendsNoStep) {
    const QJsonArray sources{QJsonObject{{"title", "A"}, {"url", "u1"}}, QJsonObject{{"title", "B"}, {"url", "u2"}}};
    script(reply(1, {}, QStringLiteral("Yanıt"), sources));
    QStringList statuses;
    QObject::connect(assistant.get(), &assistant::ZiboAssistant::statusChanged,
                     [&](const QString& status) { statuses.append(status); });
    start(QStringLiteral("Hava nasıl?"), {}, true);
    ASSERT_TRUE(waitForEnd());

    EXPECT_EQ(completions, QStringList{QStringLiteral("Yanıt\n\nKaynaklar:\n[A](u1)\n[B](u2)")});
    EXPECT_EQ(server.requests("POST", "/api/assistant/step").size(), 0);
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("İsteğini inceliyorum"), QString()}));
    EXPECT_FALSE(assistant->isRunning());

    const QJsonObject body = startBody();
    EXPECT_EQ(body.keys(), (QStringList{"attachments", "computer", "message", "requestId", "timeZone", "voice"}));
    EXPECT_EQ(body["requestId"].toString(), *assistant->runID());
    EXPECT_TRUE(core::parseUuid(body["requestId"].toString()).has_value());
    EXPECT_EQ(body["requestId"].toString(), body["requestId"].toString().toUpper());
    EXPECT_EQ(body["message"].toString(), "Hava nasıl?");
    EXPECT_EQ(body["timeZone"].toString(), "Europe/Istanbul");
    EXPECT_EQ(body["attachments"], QJsonArray());
    EXPECT_EQ(body["computer"], false);
    EXPECT_EQ(body["voice"], true);
}

TEST_F(AssistantTest, AServerThatAlwaysCallsGetsFourteenStepsAndTheLimitText) {
    // Step replies count down to a final answer that arrives one reply too late.
    script(reply(7, {call("c0", "read_ui")}), [](int request) {
        if (request == 14) return reply(100 + request, {}, QStringLiteral("çok geç"));
        return reply(100 + request, {call(QStringLiteral("c%1").arg(request), "read_ui")});
    });
    start();
    ASSERT_TRUE(waitForEnd());

    EXPECT_EQ(completions, QStringList{kLimitText});
    const QList<QJsonObject> steps = stepBodies();
    ASSERT_EQ(steps.size(), 14);
    const QString requestId = startBody()["requestId"].toString();
    EXPECT_EQ(steps[0]["step"].toInteger(), 7);
    for (int i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i]["runId"].toString(), requestId) << "step " << i;  // never the server's "srv-run"
        if (i > 0) {
            EXPECT_EQ(steps[i]["step"].toInteger(), 100 + i);
        }
        EXPECT_EQ(steps[i].keys(), (QStringList{"outputs", "runId", "step"}));
    }
    EXPECT_EQ(tools.readLimits.size(), 14);
    EXPECT_EQ(assistant->status(), QString());
    EXPECT_EQ(*assistant->runID(), requestId);  // kept after the run until the next cancel()
}

TEST_F(AssistantTest, AFailingMiddleCallStillYieldsItsOutputInCallOrder) {
    tools.mailResult = QString(1000, QLatin1Char('m')) + QStringLiteral("%1");
    script(reply(1, {call("a", "search_mail", json({{"query", "fatura"}})), call("b", "Read_file"),
                     call("a", "search_files", QStringLiteral("not json"))}),
           [](int) { return reply(2, {}, QStringLiteral("bitti")); });
    start();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(completions, QStringList{QStringLiteral("bitti")});

    const QJsonArray outputs = stepBodies().value(0)["outputs"].toArray();
    ASSERT_EQ(outputs.size(), 3);
    EXPECT_EQ(outputs[0].toObject(), (QJsonObject{{"callId", "a"}, {"text", QString(1000, 'm') + "fatura"}}));
    EXPECT_EQ(outputs[1].toObject(), (QJsonObject{{"callId", "b"}, {"text", "Tool failed: Unsupported tool."}}));
    // Text that is no JSON object runs the tool with its defaults: the empty query lists the roots.
    EXPECT_EQ(outputs[2].toObject(), (QJsonObject{{"callId", "a"}, {"text", "folder hits"}}));
    EXPECT_EQ(tools.searches, QStringList{QStringLiteral("|all|-|-|1")});

    const QList<TraceNote> notes = trace.of(QStringLiteral("task_step"));
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes[0].fields["tool"].toString(), "search_mail");
    EXPECT_EQ(notes[0].fields["result"].toString(), QString(400, 'm'));
    EXPECT_EQ(notes[0].fields["actions"].toString(), QString());
    EXPECT_EQ(notes[1].fields["result"].toString(), "Tool failed: Unsupported tool.");
    EXPECT_TRUE(trace.of(QStringLiteral("task_failed")).isEmpty());
}

TEST_F(AssistantTest, AFailedStartGivesTheAttachmentsBackAndCompletesWithTheServerMessage) {
    server.route("POST", "/api/assistant/start", Response::json(500, QJsonObject{{"message", "Sunucu meşgul."}}));
    assistant::ZiboAssistantAttachment note{QUuid::createUuid(), "not.txt", "text/plain", "YQ=="};
    assistant->setAttachments({note});
    start();
    EXPECT_TRUE(assistant->attachments().isEmpty());
    ASSERT_TRUE(waitForEnd());

    EXPECT_EQ(completions, QStringList{QStringLiteral("Sunucu meşgul.")});
    ASSERT_EQ(assistant->attachments().size(), 1);
    EXPECT_EQ(assistant->attachments()[0].name, "not.txt");
    EXPECT_EQ(startBody()["attachments"], QJsonArray{note.body()});
    EXPECT_EQ(trace.of(QStringLiteral("task_failed")).size(), 1);
    EXPECT_EQ(assistant->status(), QString());
}

TEST_F(AssistantTest, AReplyThatDoesNotDecodeFailsTheRun) {
    QJsonObject broken = reply(1, {});
    broken.remove("sources");
    script(broken);
    start();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(completions, QStringList{QStringLiteral("Sunucunun yanıtı okunamadı.")});
    const QList<TraceNote> failed = trace.of(QStringLiteral("task_failed"));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].fields["error"].toString().contains("sources"))
        << failed[0].fields["error"].toString().toStdString();
}

TEST_F(AssistantTest, CancelInFlightCallsOnlyCancelledAndDeletesTheRun) {
    server.route("POST", "/api/assistant/start", hanging());
    assistant->setAttachments({{QUuid::createUuid(), "a.txt", "text/plain", "YQ=="}});
    start();
    ASSERT_TRUE(server.waitForRequests(1));
    const QString requestId = *assistant->runID();

    assistant->cancel();
    ASSERT_TRUE(waitForEnd());
    QTest::qWait(50);  // nothing further may arrive
    EXPECT_EQ(cancelledCalls, 1);
    EXPECT_TRUE(completions.isEmpty());
    EXPECT_TRUE(assistant->attachments().isEmpty());
    EXPECT_TRUE(trace.notes.isEmpty());
    EXPECT_FALSE(assistant->runID().has_value());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !server.requests("DELETE", "/api/assistant/" + requestId).isEmpty(); }, 20'000));
    EXPECT_TRUE(server.requests("DELETE", "/api/assistant/" + requestId).first().body.isEmpty());
}

TEST_F(AssistantTest, ANewRunFirstCancelsTheFinishedOne) {
    script(reply(1, {}));
    start();
    ASSERT_TRUE(waitForEnd());
    const QString first = *assistant->runID();
    start();
    EXPECT_NE(*assistant->runID(), first);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !server.requests("DELETE", "/api/assistant/" + first).isEmpty(); }, 20'000));
}

TEST_F(AssistantTest, CancellingWhileAnApprovalWaitsRecordsTheDeclineAndSendsNoStep) {
    searchWillFind("a.txt");
    script(reply(1, {call("s", "search_files", json({{"query", "a"}})), call("r", "read_file", json({{"id", "F1"}}))}),
           [](int) { return reply(2, {}); });
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return assistant->approval().has_value(); }, 20'000));
    EXPECT_EQ(assistant->status(), QStringLiteral("Onayını bekliyorum"));
    EXPECT_EQ(assistant->approval()->title, QStringLiteral("Dosyayı incele"));
    EXPECT_EQ(assistant->approval()->detail, QStringLiteral("a.txt içeriği AI’a gönderilecek."));

    assistant->cancel();
    EXPECT_FALSE(assistant->approval().has_value());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(cancelledCalls, 1);
    EXPECT_TRUE(completions.isEmpty());
    EXPECT_EQ(server.requests("POST", "/api/assistant/step").size(), 0);
    const QList<TraceNote> notes = trace.of(QStringLiteral("task_step"));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[1].fields["result"].toString(), "User denied reading this file.");
}

TEST_F(AssistantTest, AnOldRunsEndLeavesTheNewerRunAlone) {
    searchWillFind("a.txt");
    script(reply(1, {call("s", "search_files"), call("r", "read_file", json({{"id", "F1"}}))}));
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return assistant->approval().has_value(); }, 20'000));

    // The newer run's start request stays out while the old run winds down.
    server.route("POST", "/api/assistant/start", delayed(10s, Response::json(200, reply(1, {}))));
    start(QStringLiteral("ikinci"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelledCalls == 1; }, 20'000));
    ASSERT_TRUE(server.waitForRequests(2));
    QTest::qWait(20);
    EXPECT_EQ(assistant->status(), QStringLiteral("İsteğini inceliyorum"));
    EXPECT_TRUE(assistant->isRunning());
}

TEST_F(AssistantTest, ALocalCommandWaitsForItsOneReplyFromAnyThread) {
    script(reply(1, {call("l", "local_command", json({{"action", "timer"}, {"minutes", 5}, {"title", "yok"}}))}),
           [](int) { return reply(2, {}); });
    QList<QJsonObject> performed;
    start(QStringLiteral("5 dakika"), [&](const assistant::LocalCommand& command, std::function<void(QString)> answer) {
        performed.append(command.fields);
        std::thread([answer] {
            answer(QStringLiteral("Süre başladı."));
            answer(QStringLiteral("ikinci yanıt sayılmaz"));
        }).detach();
    });
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(performed.size(), 1);
    EXPECT_EQ(performed[0],
              (QJsonObject{{"action", "timer"}, {"reply", ""}, {"target", ""}, {"minutes", 5}, {"enabled", false}}));
    EXPECT_EQ(stepBodies()[0]["outputs"].toArray()[0].toObject()["text"].toString(), "Süre başladı.");
}

TEST_F(AssistantTest, CancelStopsTheWaitForALocalCommandThatNeverAnswers) {
    script(reply(1, {call("l", "local_command", json({{"action", "notifications"}}))}));
    bool performed = false;
    start(QStringLiteral("bildirimler"), [&](const assistant::LocalCommand&, std::function<void(QString)>) {
        performed = true;  // never answers
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return performed; }, 20'000));
    assistant->cancel();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(cancelledCalls, 1);
    const QList<TraceNote> notes = trace.of(QStringLiteral("task_step"));
    ASSERT_EQ(notes.size(), 1);
    // In English, as every tool answer the model reads, whatever the interface's language.
    EXPECT_EQ(notes[0].fields["result"].toString(), "Tool failed: The operation was cancelled.");
}

TEST_F(AssistantTest, LocalCommandArgumentsReachTheParserAsTheyCame) {
    script(reply(1, {call("1", "local_command", json({{"action", "timer"}, {"minutes", "5"}})),
                     call("2", "local_command",
                          json({{"action", "create_event"}, {"title", "Toplantı"}, {"start", "2025-01-01T10:00"}})),
                     call("3", "local_command", json({{"action", "open"}, {"target", "   "}}))}),
           [](int) { return reply(2, {}); });
    start(QStringLiteral("x"),
          [](const assistant::LocalCommand&, std::function<void(QString)> answer) { answer(QStringLiteral("tamam")); });
    ASSERT_TRUE(waitForEnd());
    const QJsonArray outputs = stepBodies()[0]["outputs"].toArray();
    EXPECT_TRUE(outputs[0].toObject()["text"].toString().startsWith("Tool failed: minutes"));
    EXPECT_EQ(outputs[1].toObject()["text"].toString(), "tamam");
    EXPECT_EQ(outputs[2].toObject()["text"].toString(), "Tool failed: The local command is not valid.");
    EXPECT_EQ(parser.parsed[1]["schedule"].toObject(),
              (QJsonObject{{"title", "Toplantı"}, {"start", "2025-01-01T10:00"}, {"end", QJsonValue::Null}}));
    EXPECT_FALSE(parser.parsed[1].contains("turnId"));
}

TEST_F(AssistantTest, WithoutAHandlerLocalCommandsAreNotReady) {
    script(reply(1, {call("1", "local_command", json({{"action", "timer"}, {"minutes", 5}}))}),
           [](int) { return reply(2, {}); });
    start();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(stepBodies()[0]["outputs"].toArray()[0].toObject()["text"].toString(),
              "Tool failed: Local tools aren't ready.");
}

TEST_F(AssistantTest, TheInstalledHandlerServesRunsThatBringNone) {
    script(reply(1, {call("1", "local_command", json({{"action", "timer"}, {"minutes", 5}}))}),
           [](int) { return reply(2, {}); });
    int installedCalls = 0;
    assistant->setLocalCommands([&](const assistant::LocalCommand&, std::function<void(QString)> answer) {
        ++installedCalls;
        answer(QStringLiteral("kurulu"));
    });
    start();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(installedCalls, 1);
    EXPECT_EQ(stepBodies()[0]["outputs"].toArray()[0].toObject()["text"].toString(), "kurulu");
}

}  // namespace
}  // namespace tavlo::test

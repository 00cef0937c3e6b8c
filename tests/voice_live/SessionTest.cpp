#include <gtest/gtest.h>

#include "assistant/tools/TextLanguage.h"
#include "core/Localization.h"
#include "core/OptionalModule.h"
#include "server/MokuVoiceError.h"
#include "voice/live/RealtimeEvents.h"
#include "voice/live/VoiceProcessing.h"
#include "voice_live/LiveSessionFixture.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;
using test::LiveSessionTest;

QJsonObject utterance(const QString& text) {
    return {{"type", "conversation.item.input_audio_transcription.completed"}, {"transcript", text}};
}
QJsonObject reply(const QString& text) {
    return {{"type", "response.output_audio_transcript.done"}, {"transcript", text}};
}

TEST_F(LiveSessionTest, StartingAsksForTheSecretAndOpensTheSocketWithIt) {
    neighbours.recentLanguage = "en";
    connectSession();
    EXPECT_EQ(session->phase(), Phase::connecting);
    EXPECT_TRUE(session->isActive());
    EXPECT_EQ(audio.attempts, QList<bool>{true});
    EXPECT_TRUE(session->echoCancellation());
    const auto starts = server.requests("POST", "/api/ai/live/start");
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].json().object(), (QJsonObject{{"timeZone", "Europe/Istanbul"}}));
    const test::RecordedRequest handshake = script.handshakes().first();
    EXPECT_EQ(handshake.path, "/v1/realtime");
    EXPECT_EQ(handshake.query.queryItemValue("model"), "gpt-rt");
    EXPECT_EQ(handshake.header("Authorization"), QByteArray("Bearer ") + kSecret);
    // The configuration is the first message, in the chat's recent language.
    EXPECT_EQ(received().first(), events::sessionConfiguration(QStringLiteral("en")));
    EXPECT_EQ(traceLinesOf("session_start").first()["model"], "gpt-rt");
    // A second start while connecting does nothing.
    session->start();
    settle();
    EXPECT_EQ(server.requests("POST", "/api/ai/live/start").size(), 1);
}

TEST_F(LiveSessionTest, TheServersToolsAndInstructionsComeBackWithTheAppsOwn) {
    readySession({{"tools", QJsonArray{QJsonObject{{"name", "A"}}, QJsonObject{{"name", "B"}}}},
                  {"instructions", "Kısa konuş."}});
    ASSERT_TRUE(waitForEvent("conversation.item.create"));
    const QList<QJsonObject> updates = eventsOf("session.update");
    ASSERT_EQ(updates.size(), 3);
    EXPECT_EQ(updates[1], events::toolsUpdate({QJsonObject{{"name", "A"}}, QJsonObject{{"name", "B"}}}));
    EXPECT_EQ(updates[2], events::instructionsUpdate("Kısa konuş."));
    // Readiness: the screen is not watched, and the model is told so.
    EXPECT_EQ(eventsOf("conversation.item.create").first(),
              events::screenOffNote("screen help is switched off in Zibo's settings"));
}

TEST_F(LiveSessionTest, WithoutToolsOrInstructionsNothingIsAdded) {
    readySession({{"tools", QJsonArray{QJsonObject{{"name", "A"}}, 3}}});
    ASSERT_TRUE(waitForEvent("conversation.item.create"));
    EXPECT_EQ(eventsOf("session.update").size(), 1);
}

TEST_F(LiveSessionTest, ReadinessFlushesTheEarlyAudioAndStartsTheClockOnce) {
    connectSession();
    audio.speak(QByteArray(20000, '\x02'));
    audio.speak(QByteArray(20000, '\x02'));
    settle();
    EXPECT_TRUE(eventsOf("input_audio_buffer.append").isEmpty());
    serverSends({{"type", "session.updated"}});
    ASSERT_TRUE(waitForEvent("input_audio_buffer.append"));
    EXPECT_EQ(eventsOf("input_audio_buffer.append").first()["audio"].toString().size(), 40000 / 3 * 4 + 4);
    EXPECT_EQ(session->phase(), Phase::listening);
    clock.advance(1s);
    EXPECT_EQ(session->elapsed(), 1);
    // A second "session.updated" neither flushes nor starts a second clock.
    serverSends({{"type", "session.updated"}});
    settle();
    clock.advance(1s);
    EXPECT_EQ(session->elapsed(), 2);
    // Live from now on: one event per tap.
    audio.speak(QByteArray(2400, '\x03'));
    ASSERT_TRUE(waitForEvent("input_audio_buffer.append", 2));
}

TEST_F(LiveSessionTest, NoReadinessWithinTwentySecondsEndsTheConversationAndStillReports) {
    connectSession();
    clock.advance(19999ms);
    EXPECT_EQ(session->phase(), Phase::connecting);
    clock.advance(1ms);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_EQ(session->error(),
              core::localized("Canlı ses bağlantısı 20 saniyede hazır olmadı. Bağlantını kontrol edip yeniden dene."));
    ASSERT_TRUE(waitUntil([&] { return endReports().size() == 1; }));
    EXPECT_EQ(endReports()[0].json().object(),
              (QJsonObject{{"sessionId", "s1"}, {"seconds", 0}, {"transcript", QJsonArray()}}));
    EXPECT_EQ(traceLinesOf("connection_timeout").size(), 1);
    EXPECT_EQ(traceLinesOf("session_end").first()["reason"], session->errorText());
    ASSERT_TRUE(script.waitForNoConnection());
    // The late "session.updated" belongs to nobody.
    EXPECT_EQ(audio.stops, 1);
}

// Fires one-shot timers early by a fiftieth of their delay, as Qt's coarse timers may.
class EarlyScheduler : public core::Scheduler {
public:
    explicit EarlyScheduler(core::FakeClock& clock) : clock_(clock) {}
    using core::Scheduler::nextTurn;
    using core::Scheduler::repeating;
    using core::Scheduler::singleShot;
    core::TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override {
        return clock_.singleShot(delay - delay / 50, std::move(callback));
    }
    core::TimerHandle repeating(std::chrono::milliseconds interval, std::function<void()> callback) override {
        return clock_.repeating(interval, std::move(callback));
    }
    void nextTurn(std::function<void()> callback) override { clock_.nextTurn(std::move(callback)); }

private:
    core::FakeClock& clock_;
};

TEST_F(LiveSessionTest, TheReadinessLimitHoldsToTheMillisecondWhenTimersFireEarly) {
    EarlyScheduler early(clock);
    const LiveEnvironment env = environmentFor(script.url());
    session = std::make_unique<ZiboLiveSession>(LiveEnvironment{env.clock, early, env.request, env.realtimeOrigin,
                                                                env.neighbours, env.audio, env.trace, env.tools,
                                                                env.applications});
    connectSession();
    clock.advance(19999ms);
    EXPECT_EQ(session->phase(), Phase::connecting);
    clock.advance(1ms);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_EQ(traceLinesOf("connection_timeout").size(), 1);
}

TEST_F(LiveSessionTest, TheTimeLimitCountsConnectedSecondsAndTheReportKeepsTheLast160Lines) {
    readySession();
    for (int i = 0; i < 200; ++i)
        serverSends(i % 2 ? reply(QString("yanıt %1").arg(i)) : utterance(QString("soru %1").arg(i)));
    ASSERT_TRUE(waitUntil([&] { return neighbours.lines.size() == 200; }));
    EXPECT_EQ(neighbours.lines.first(), std::make_pair(QStringLiteral("soru 0"), true));
    EXPECT_EQ(neighbours.lines.last(), std::make_pair(QStringLiteral("yanıt 199"), false));
    clock.advance(45s);
    session->stop();
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(session->error());
    ASSERT_TRUE(waitUntil([&] { return endReports().size() == 1; }));
    const QJsonObject report = endReports()[0].json().object();
    EXPECT_EQ(report["seconds"], 45);
    const QJsonArray transcript = report["transcript"].toArray();
    ASSERT_EQ(transcript.size(), 160);
    EXPECT_EQ(transcript.first().toObject(), (QJsonObject{{"role", "user"}, {"text", "soru 40"}}));
    EXPECT_EQ(transcript.last().toObject(), (QJsonObject{{"role", "assistant"}, {"text", "yanıt 199"}}));
}

TEST_F(LiveSessionTest, ALimitOfZeroEndsOnTheFirstTick) {
    startReply({{"secret", kSecret}, {"model", "gpt-rt"}, {"sessionId", "s1"}, {"maxSeconds", 0}});
    readySession();
    serverSends(reply(QString(2000, QChar(u'ş'))));
    ASSERT_TRUE(waitUntil([&] { return neighbours.lines.size() == 1; }));
    clock.advance(1s);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_EQ(session->error(), core::localized("Canlı sohbet süresi doldu. Yeniden başlatmak için mikrofona dokun."));
    ASSERT_TRUE(waitUntil([&] { return endReports().size() == 1; }));
    const QJsonObject report = endReports()[0].json().object();
    EXPECT_EQ(report["seconds"], 0);
    EXPECT_EQ(report["transcript"].toArray().first().toObject().value("text").toString(), QString(1500, QChar(u'ş')));
}

TEST_F(LiveSessionTest, AStartReplyWithoutItsThreeStringsEndsWithTheInvalidText) {
    const QList<QJsonObject> replies{
        {{"secret", kSecret}, {"model", "m"}},
        {{"secret", kSecret}, {"sessionId", "s"}},
        {{"model", "m"}, {"sessionId", "s"}, {"secret", 5}},
    };
    for (const QJsonObject& bad : replies) {
        startReply(bad);
        session->start();
        ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::idle; }));
        EXPECT_EQ(session->error(), server::MokuVoiceError::invalid().userText());
    }
    settle();
    EXPECT_TRUE(endReports().isEmpty());
    EXPECT_EQ(script.handshakes().size(), 0);
}

TEST_F(LiveSessionTest, AMissingLimitIsSixHundredSeconds) {
    startReply({{"secret", kSecret}, {"model", "gpt-rt"}, {"sessionId", "s1"}, {"maxSeconds", 12.5}});
    connectSession();
    EXPECT_EQ(session->maxSeconds(), 600);
}

// Mend: a start request that fails after stop() belongs to the ended
// conversation, so neither an error nor an end of the newer one follows.
TEST_F(LiveSessionTest, AStartFailureAfterStopIsDroppedBeforeItCanEndANewerConversation) {
    int calls = 0;
    server.route("POST", "/api/ai/live/start", [&](const test::RecordedRequest&) {
        ++calls;
        if (calls == 1) return test::delayed(300ms, test::answer(500, R"({"message":"Sunucu düştü"})"));
        return test::Response::json(200, QJsonObject{{"secret", kSecret}, {"model", "gpt-rt"}, {"sessionId", "s2"}});
    });
    session->start();
    ASSERT_TRUE(server.waitForRequests(1));
    session->stop();
    connectSession();
    // The failed request's answer has come back once nothing is in flight.
    ASSERT_TRUE(waitUntil([&] { return inFlight == 0; }));
    EXPECT_EQ(session->phase(), Phase::connecting);
    EXPECT_FALSE(session->error());
}

TEST_F(LiveSessionTest, AServerMessageOfAFailedStartIsShown) {
    server.route("POST", "/api/ai/live/start", test::answer(429, R"({"message":"Kullanım sınırına ulaştın."})"));
    session->start();
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::idle; }));
    EXPECT_EQ(session->error(), "Kullanım sınırına ulaştın.");
}

TEST_F(LiveSessionTest, AnUtteranceReplacesTheContextItemAndAsksForTheAnswer) {
    readySession();
    serverSends(utterance("  Dikteyi başlat \n"));
    ASSERT_TRUE(waitForEvent("response.create"));
    EXPECT_EQ(neighbours.lines.last(), std::make_pair(QStringLiteral("Dikteyi başlat"), true));
    EXPECT_EQ(session->taskContext().mode, ZiboVoiceTaskContext::Mode::awaitingDictation);
    EXPECT_EQ(session->taskContext().target, "Notlar");
    const QJsonObject context = eventsOf("conversation.item.create").last();
    EXPECT_EQ(context, events::contextItem(context["item"].toObject().value("id").toString(),
                                           session->taskContext().guidance()));
    EXPECT_TRUE(eventsOf("conversation.item.delete").isEmpty());

    // The model is still answering: the old item goes, the answer is cancelled and asked again once.
    serverSends({{"type", "response.created"}});
    serverSends(utterance("Toplantı saat üçte"));
    ASSERT_TRUE(waitForEvent("response.cancel"));
    EXPECT_EQ(eventsOf("conversation.item.delete").first()["item_id"], context["item"].toObject().value("id"));
    EXPECT_TRUE(session->needsFollowUp());
    EXPECT_EQ(eventsOf("response.create").size(), 1);
    serverSends({{"type", "response.done"}});
    ASSERT_TRUE(waitForEvent("response.create", 2));
    settle();
    EXPECT_EQ(eventsOf("response.create").size(), 2);
    EXPECT_FALSE(session->needsFollowUp());
    // An empty transcription only ends the wait for it.
    serverSends({{"type", "input_audio_buffer.committed"}});
    ASSERT_TRUE(waitUntil([&] { return session->awaitingUserTranscript(); }));
    serverSends(utterance(" "));
    ASSERT_TRUE(waitUntil([&] { return !session->awaitingUserTranscript(); }));
    settle();
    EXPECT_EQ(eventsOf("response.create").size(), 2);
}

TEST_F(LiveSessionTest, TwoQueuedCallsAreDeliveredInOrderWithOneFollowUpAfterTheResponse) {
    readySession();
    serverSends({{"type", "response.created"}});
    serverSends({{"type", "response.function_call_arguments.done"},
                 {"call_id", "c1"},
                 {"name", "begin_dictation"},
                 {"arguments", R"({"target":"Mesajlar","send":true})"}});
    serverSends({{"type", "response.function_call_arguments.done"}, {"call_id", "c2"}, {"name", "fly_to_moon"}});
    ASSERT_TRUE(waitUntil([&] { return eventsOf("conversation.item.create").size() == 3; }));
    const QList<QJsonObject> outputs = eventsOf("conversation.item.create").mid(1);
    EXPECT_EQ(outputs[0], events::functionCallOutput(
                              "c1", "Dictation target saved for this conversation. Ask only what to write."));
    EXPECT_EQ(outputs[1], events::functionCallOutput("c2", "Bu araç desteklenmiyor."));
    EXPECT_EQ(session->taskContext().mode, ZiboVoiceTaskContext::Mode::awaitingDictation);
    EXPECT_EQ(session->taskContext().target, "Mesajlar");
    EXPECT_TRUE(session->taskContext().sendRequested);
    EXPECT_EQ(session->runningTools(), 0);
    settle();
    EXPECT_TRUE(eventsOf("response.create").isEmpty()) << "the model's response is still running";
    serverSends({{"type", "response.done"}});
    ASSERT_TRUE(waitForEvent("response.create"));
    settle();
    EXPECT_EQ(eventsOf("response.create").size(), 1);
    // Malformed arguments read as none: the front application is the target.
    serverSends({{"type", "response.function_call_arguments.done"},
                 {"call_id", "c3"},
                 {"name", "begin_dictation"},
                 {"arguments", "[1,"}});
    ASSERT_TRUE(waitForEvent("response.create", 2));
    EXPECT_EQ(session->taskContext().target, "Notlar");
    EXPECT_FALSE(session->taskContext().sendRequested);
    const QList<QJsonObject> traced = traceLinesOf("tool_result");
    ASSERT_EQ(traced.size(), 3);
    EXPECT_EQ(traced[1]["name"], "fly_to_moon");
    EXPECT_EQ(traced[1]["output"], "Bu araç desteklenmiyor.");
}

// Mend: "İptal" and "IPTAL" stop the tools as "iptal" does, and reset the dictation too.
TEST_F(LiveSessionTest, StopPhrasesUnderEitherLoweringAbandonTheToolsButTheUtteranceStillGoesOn) {
    for (const QString phrase : {" Vazgeç ", "İptal", "IPTAL"}) {
        readySession();
        const int cancels = int(eventsOf("response.cancel").size());
        const int items = int(eventsOf("conversation.item.create").size());
        const quint64 tools = session->toolGeneration();
        serverSends(utterance("Dikteyi başlat"));
        serverSends({{"type", "response.created"}});
        serverSends(utterance(phrase));
        ASSERT_TRUE(waitForEvent("response.cancel", cancels + 1)) << phrase.toStdString();
        EXPECT_EQ(session->taskContext().mode, ZiboVoiceTaskContext::Mode::conversation) << phrase.toStdString();
        EXPECT_EQ(session->toolGeneration(), tools + 1) << phrase.toStdString();
        // The utterance still reaches the model: the running answer is cancelled and asked again.
        EXPECT_TRUE(session->needsFollowUp()) << phrase.toStdString();
        EXPECT_EQ(eventsOf("conversation.item.create").size(), items + 2) << "the context item still goes in";
        session->stop();
        ASSERT_TRUE(script.waitForNoConnection());
    }
}

TEST_F(LiveSessionTest, ServerErrorsEndTheSetUpButNotAReadyConversation) {
    connectSession();
    serverSends({{"type", "error"}, {"error", QJsonObject{{"message", "bad key"}}}});
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::idle; }));
    EXPECT_EQ(session->error(), core::localized("Canlı ses bağlantısı hazırlanamadı: ") + "bad key");
}

TEST_F(LiveSessionTest, ServerErrorsAfterReadinessAreShownAndTheConversationGoesOn) {
    readySession();
    serverSends({{"type", "error"}});
    ASSERT_TRUE(waitUntil([&] { return session->error().has_value(); }));
    EXPECT_EQ(session->error(), core::localized("Canlı görüşme hatası: ") + core::localized("bilinmeyen hata"));
    EXPECT_EQ(session->phase(), Phase::listening);
    serverSends({{"type", "error"},
                 {"error", QJsonObject{{"code", "conversation_already_has_active_response"}, {"message", "busy"}}}});
    ASSERT_TRUE(waitUntil([&] { return session->needsFollowUp(); }));
    serverSends({{"type", "response.done"}});
    ASSERT_TRUE(waitForEvent("response.create"));
}

TEST_F(LiveSessionTest, TheReplyLanguageSetsTheTranscriptionLanguage) {
    readySession();
    serverSends(reply("I like the rain."));  // 16 characters, English
    ASSERT_TRUE(waitUntil([&] { return session->transcriptLanguage() == "en"; }));
    ASSERT_TRUE(waitForEvent("session.update", 2));
    EXPECT_EQ(eventsOf("session.update").last(), events::transcriptionUpdate("en"));
    serverSends(reply("Yes, the one"));  // 12: judged, already English
    serverSends(reply("Ok the end"));    // 10: too short
    settle();
    EXPECT_EQ(eventsOf("session.update").size(), 2);
}

// Answers as the model gives them, judged by the guess the shell serves: a short
// answer never takes the user's speech out of their language, and only a plain
// guess changes it.
TEST_F(LiveSessionTest, OnlyAPlainAnswerOfASentencesLengthChangesTheTranscriptionLanguage) {
    neighbours.languageGuess = [](const QString& text) { return assistant::plainLanguage(text); };
    ASSERT_EQ(assistant::dominantLanguage("Bugün hava çok güzel, akşam birlikte dışarı çıkalım mı?"), "tr")
        << "the language guess is not loaded";
    readySession();
    ASSERT_EQ(session->transcriptLanguage(), "tr");
    const struct {
        const char* answer;
        const char* language;  // the transcription's language after it
    } answers[] = {
        {"Saat on iki.", "tr"},                      // 12 characters that read a little more English
        {"Evet, hallettim.", "tr"},                  // Turkish read as English, narrowly
        {"Tabii, hemen açıyorum.", "tr"},            // Turkish letters: never English
        {"Which file?", "tr"},                       // too short to judge at all
        {"Of course, I can help with that.", "en"},  // a plain English sentence
        {"Saat on iki otuz.", "en"},                 // unsure: no change back either
        {"Yarın saat üçte toplantın var.", "tr"},    // Turkish letters: Turkish, though it reads as English
        {"Yes, of course.", "tr"},                   // plainly English, but short
        {"I opened the file for you.", "en"},
    };
    int updates = int(eventsOf("session.update").size());
    for (const auto& [answer, language] : answers) {
        // The user's next words come in after the answer, so its update, if any, has gone out before them.
        const int lines = int(neighbours.lines.size());
        serverSends(reply(QString::fromUtf8(answer)));
        serverSends(utterance("tamam"));
        ASSERT_TRUE(waitUntil([&] { return neighbours.lines.size() >= lines + 2; })) << answer;
        EXPECT_EQ(session->transcriptLanguage(), QString::fromUtf8(language)) << answer;
        const QList<QJsonObject> sent = eventsOf("session.update");
        if (sent.size() > updates) {
            EXPECT_EQ(sent.last(), events::transcriptionUpdate(language)) << answer;
        }
        updates = int(sent.size());
    }
}

TEST_F(LiveSessionTest, AnswerAudioSpeaksAndTheUserInterruptsIt) {
    readySession();
    serverSends({{"type", "response.created"}});
    const QByteArray tone(19200, '\x10');
    serverSends({{"type", "response.output_audio.delta"}, {"item_id", "item_9"}, {"delta", QString(tone.toBase64())}});
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::speaking; }));
    ASSERT_EQ(audio.player->queuedFrames(), QList<int>{9600});
    audio.player->finishOne();
    serverSends({{"type", "response.output_audio.delta"}, {"item_id", "item_9"}, {"delta", QString(tone.toBase64())}});
    ASSERT_TRUE(waitUntil([&] { return audio.player->queuedFrames().size() == 1; }));
    session->interrupt();
    EXPECT_EQ(session->phase(), Phase::listening);
    EXPECT_TRUE(session->responseDone());
    ASSERT_TRUE(waitForEvent("conversation.item.truncate"));
    EXPECT_EQ(types().mid(types().size() - 2), (QStringList{"response.cancel", "conversation.item.truncate"}));
    EXPECT_EQ(eventsOf("conversation.item.truncate").first()["audio_end_ms"], 400);
    // Listening with nothing queued: nothing to interrupt.
    settle();
    const int sent = received().size();
    session->interrupt();
    settle();
    EXPECT_EQ(received().size(), sent) << types().join(' ').toStdString();
}

TEST_F(LiveSessionTest, SpeechStartStopsTheAnswerOnTheSocketsThread) {
    readySession();
    const QByteArray tone(19200, '\x10');
    serverSends({{"type", "response.output_audio.delta"}, {"item_id", "it"}, {"delta", QString(tone.toBase64())}});
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::speaking; }));
    serverSends({{"type", "input_audio_buffer.speech_started"}});
    // The truncation goes out from the socket's thread; the phase follows on the main thread.
    ASSERT_TRUE(waitForEvent("conversation.item.truncate"));
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::listening; }));
    EXPECT_TRUE(eventsOf("response.cancel").isEmpty()) << "the server cancels a voice barge-in itself";
}

TEST_F(LiveSessionTest, AHandshakeRefusedWith401IsALostConnection) {
    test::LoopbackHttpServer realtime;
    realtime.route("GET", "/v1/realtime", test::answer(401, R"({"error":"bad"})"));
    QUrl origin = realtime.origin();
    origin.setScheme("ws");
    session = std::make_unique<ZiboLiveSession>(environmentFor(origin));
    session->start();
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::idle; }));
    EXPECT_EQ(session->error(),
              core::localized("Canlı sohbet bağlantısı koptu. Yeniden başlatmak için mikrofona dokun."));
    const QList<QJsonObject> failed = traceLinesOf("connection_failed");
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed[0]["httpStatus"], 401);
    ASSERT_TRUE(waitUntil([&] { return endReports().size() == 1; }));
}

TEST_F(LiveSessionTest, TheServerClosingTheSocketEndsTheConversation) {
    readySession();
    script.close(QWebSocketProtocol::CloseCodeGoingAway, "bye");
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::idle; }));
    EXPECT_EQ(session->error(),
              core::localized("Canlı sohbet bağlantısı koptu. Yeniden başlatmak için mikrofona dokun."));
    ASSERT_TRUE(waitUntil([&] { return endReports().size() == 1; }));
    // Stopping an idle session tears down harmlessly: no trace, no report, the error stays.
    const int reports = int(endReports().size());
    session->stop();
    settle();
    EXPECT_EQ(endReports().size(), reports);
    EXPECT_TRUE(session->error().has_value());
    EXPECT_EQ(traceLinesOf("session_end").size(), 1);
}

TEST_F(LiveSessionTest, WithoutEchoCancellationTheMicrophoneIsMutedWhileTheModelSpeaks) {
    audio.failVoiceProcessing = true;
    readySession();
    EXPECT_EQ(audio.attempts, (QList<bool>{true, false}));
    EXPECT_FALSE(session->echoCancellation());
    const QByteArray tone(19200, '\x10');
    serverSends({{"type", "response.output_audio.delta"}, {"item_id", "it"}, {"delta", QString(tone.toBase64())}});
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::speaking; }));
    EXPECT_TRUE(session->wire().micMuted());
    const int appends = int(eventsOf("input_audio_buffer.append").size());
    audio.speak(QByteArray(2400, '\x01'));
    settle();
    EXPECT_EQ(eventsOf("input_audio_buffer.append").size(), appends);
    session->interrupt();
    EXPECT_FALSE(session->wire().micMuted());
}

TEST_F(LiveSessionTest, AudioStartRulesByDevice) {
    struct Case {
        QString device;
        bool failVoiceProcessing;
        bool failPlain;
        QList<bool> attempts;
        bool echoCancellation;
        bool fails;
    };
    const QList<Case> cases{
        {"Dahili Mikrofon", false, false, {true}, true, false},
        {"USB Kulaklık", false, false, {false}, true, false},
        {"Bluetooth Headset", false, true, {false}, true, true},
        {"Dahili Mikrofon", true, false, {true, false}, false, false},
        {"Dahili Mikrofon", true, true, {true, false}, false, true},
    };
    for (const Case& c : cases) {
        audio.device = c.device;
        audio.failVoiceProcessing = c.failVoiceProcessing;
        audio.failPlain = c.failPlain;
        audio.attempts.clear();
        session->start();
        EXPECT_EQ(audio.attempts, c.attempts) << c.device.toStdString();
        if (c.fails) {
            ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::idle; }));
            const QString expected =
                c.attempts.size() == 2
                    ? core::localized(
                          "Mikrofon veya hoparlör başlatılamadı. Ses ayarlarında giriş ve çıkış aygıtını "
                          "kontrol edip yeniden dene.")
                    : core::localized("Canlı sohbet başlatılamadı. Bağlantını ve mikrofonu kontrol edip yeniden dene.");
            EXPECT_EQ(session->error(), expected) << c.device.toStdString();
        } else {
            EXPECT_EQ(session->echoCancellation(), c.echoCancellation) << c.device.toStdString();
        }
        session->stop();
    }
}

// Without echo cancellation the microphone would still need the missing part: the user reads which part it is.
TEST_F(LiveSessionTest, AMissingPartOfTheProgramIsNamedWithoutASecondAttempt) {
    audio.missingPart = core::missingModuleText(voice::live::VoiceProcessing::moduleName);
    session->start();
    ASSERT_TRUE(waitUntil([&] { return session->phase() == Phase::idle; }));
    EXPECT_EQ(audio.attempts, QList<bool>{true});
    EXPECT_EQ(session->error(), *audio.missingPart);
}

TEST_F(LiveSessionTest, MicrophoneLevelsAndTheSilenceWarning) {
    readySession();
    clock.advance(8s);
    EXPECT_FALSE(session->microphoneSilent()) << "eight seconds are not more than eight";
    clock.advance(1s);
    EXPECT_TRUE(session->microphoneSilent());
    audio.speak(QByteArray(2400, '\x01'), 0.3f);
    ASSERT_TRUE(waitUntil([&] { return session->level() == 0.3f; }));
    EXPECT_FALSE(session->microphoneSilent());
    EXPECT_EQ(traceLinesOf("microphone_level").first()["bytes"], 2400);
    session->stop();
    EXPECT_EQ(session->level(), 0.0f);
}

TEST_F(LiveSessionTest, ToggleStartsAndStops) {
    session->toggle();
    EXPECT_TRUE(session->isActive());
    session->toggle();
    EXPECT_FALSE(session->isActive());
}

}  // namespace
}  // namespace tavlo::voice::live

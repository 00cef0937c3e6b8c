#include <gtest/gtest.h>

#include "support/AwaitTask.h"
#include "voice/live/RealtimeEvents.h"
#include "voice_live/LiveSessionFixture.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;
using test::LiveSessionTest;

const QString kStopped = "Görev durduruldu.";
const QString kResultLead =
    "Görev sonucu. Kullanıcıya kısaca, doğal bir dille ve dürüstçe aktar; görev bitmediyse ya da sonuç "
    "bulunamadıysa bunu açıkça söyle, asla “bitirdim” deme. Bağlantı ve kaynak okuma: ";
const QString kWordsLead = "\n\nThe user's own spoken words (speech-to-text, most recent last): ";
const QString kWordsTail =
    "\nPrefer names and message text from these words over the request above. Names heard by voice can still be "
    "misspelled: on screen, pick the person whose name is closest to what was said; if several people are "
    "similarly close, ask which one.";

QJsonObject said(const QString& text) {
    return {{"type", "conversation.item.input_audio_transcription.completed"}, {"transcript", text}};
}
QJsonObject answered(const QString& text) {
    return {{"type", "response.output_audio_transcript.done"}, {"transcript", text}};
}
QJsonObject call(const QString& id, const QString& name, const QJsonObject& arguments = {}) {
    return {{"type", "response.function_call_arguments.done"},
            {"call_id", id},
            {"name", name},
            {"arguments", test::jsonText(arguments)}};
}

class DelegationTest : public LiveSessionTest {
protected:
    DelegationTest() {
        // As the assistant does: a new run, or cancel(), ends the running one with its cancelled callback.
        neighbours.onCancel = [this] { cancelRunning(); };
    }
    void cancelRunning() {
        for (auto& run : tools.runs)
            if (run.cancelled) std::exchange(run.cancelled, nullptr)();
    }
    void say(const QStringList& lines) {
        const int count = int(neighbours.lines.size()) + int(lines.size());
        for (const QString& line : lines) serverSends(line.startsWith("A:") ? answered(line.mid(2)) : said(line));
        ASSERT_TRUE(waitUntil([&] { return neighbours.lines.size() == count; }));
    }
    QList<QJsonObject> outputs() const {
        QList<QJsonObject> found;
        for (const QJsonObject& event : eventsOf("conversation.item.create"))
            if (event["item"]["type"] == "function_call_output") found.append(event);
        return found;
    }
};

TEST_F(DelegationTest, TheRequestCarriesTheLastTwoUserLinesOfTheLastSix) {
    readySession();
    say({"ilk", "A:tamam", "Ayşe'ye yaz", "A:ne yazayım", "yarın gelmiyorum", "de ki üzgünüm", "A:peki"});
    EXPECT_EQ(test::await(session->withSpokenWords("Mesaj gönder")),
              "Mesaj gönder" + kWordsLead + "«yarın gelmiyorum» «de ki üzgünüm»" + kWordsTail);
    say({"A:bir", "A:iki", "A:üç", "A:dört", "A:beş", "A:altı"});
    EXPECT_EQ(test::await(session->withSpokenWords("Mesaj gönder")), "Mesaj gönder");
}

TEST_F(DelegationTest, TheRequestWaitsUpToTwoSecondsForTheUtteranceBeingTranscribed) {
    readySession();
    serverSends({{"type", "input_audio_buffer.committed"}});
    ASSERT_TRUE(waitUntil([&] { return session->awaitingUserTranscript(); }));
    const auto started = clock.uptime();
    bool sent = false;
    const QString message = test::await(session->withSpokenWords("Ara"), [&] {
        // At 1 s the transcript comes; the clock waits for it to land.
        if (clock.uptime() - started < 1s || !session->awaitingUserTranscript()) {
            clock.advance(100ms);
        } else if (!sent) {
            sent = true;
            serverSends(said("Mehmet'i ara"));
        }
    });
    EXPECT_EQ(message, "Ara" + kWordsLead + "«Mehmet'i ara»" + kWordsTail);
    EXPECT_LT(clock.uptime() - started, 1500ms);
    // A transcript that never comes ends the wait after 2 s.
    serverSends({{"type", "input_audio_buffer.committed"}});
    ASSERT_TRUE(waitUntil([&] { return session->awaitingUserTranscript(); }));
    const auto second = clock.uptime();
    test::await(session->withSpokenWords("Ara"), [&] { clock.advance(100ms); });
    EXPECT_NEAR(double((clock.uptime() - second).count()) / 1000, 2.0, 0.15);
}

TEST_F(DelegationTest, TheResultIsCutTo4000CharactersAfterTheInstructions) {
    readySession();
    serverSends(call("c1", "zibo_task", {{"request", " Raporu hazırla "}}));
    ASSERT_TRUE(waitUntil([&] { return tools.runs.size() == 1; }));
    EXPECT_TRUE(session->delegating());
    EXPECT_EQ(tools.runs.first().message, "Raporu hazırla");
    EXPECT_EQ(traceLinesOf("task_request").last()["request"], "Raporu hazırla");
    tools.runs.first().completion(QString(5000, u'r'));
    ASSERT_TRUE(waitUntil([&] { return outputs().size() == 1; }));
    EXPECT_EQ(outputs().first(), events::functionCallOutput("c1", kResultLead + QString(4000, u'r')));
    EXPECT_FALSE(session->delegating());
    ASSERT_TRUE(waitForEvent("response.create"));
}

TEST_F(DelegationTest, StopTaskGivesTwoOutputs) {
    readySession();
    serverSends(call("c1", "zibo_task", {{"request", "Uzun iş"}}));
    ASSERT_TRUE(waitUntil([&] { return tools.runs.size() == 1; }));
    serverSends(call("c2", "stop_task"));
    ASSERT_TRUE(waitUntil([&] { return outputs().size() == 2; }));
    const QList<QJsonObject> delivered = outputs();
    EXPECT_TRUE(
        delivered.contains(events::functionCallOutput("c2", "The task was stopped. Confirm it in a few words.")));
    EXPECT_TRUE(delivered.contains(events::functionCallOutput("c1", kStopped)));
    EXPECT_EQ(neighbours.assistantCancels, 1);
    EXPECT_FALSE(session->delegating());
    ASSERT_TRUE(waitForEvent("response.create"));
    // Nothing runs now: nothing is cancelled.
    serverSends(call("c3", "stop_task"));
    ASSERT_TRUE(waitUntil([&] { return outputs().size() == 3; }));
    EXPECT_EQ(outputs().last(), events::functionCallOutput("c3", "No task is running."));
    EXPECT_EQ(neighbours.assistantCancels, 1);
}

// Two delegations overlap: the newer run supersedes the older, which still
// answers its call; the newer one stays counted, so stop_task and the end of
// the conversation still reach it.
TEST_F(DelegationTest, ASupersededRunNeverClearsTheRunningOne) {
    readySession();
    serverSends(call("c1", "zibo_task", {{"request", "Birinci"}}));
    ASSERT_TRUE(waitUntil([&] { return tools.runs.size() == 1; }));
    cancelRunning();  // the assistant cancels the running request when the second one starts
    serverSends(call("c2", "zibo_task", {{"request", "İkinci"}}));
    ASSERT_TRUE(waitUntil([&] { return tools.runs.size() == 2 && outputs().size() == 1; }));
    EXPECT_EQ(outputs().first(), events::functionCallOutput("c1", kStopped));
    EXPECT_TRUE(session->delegating());
    // The first run's completion arriving late changes nothing.
    tools.runs.first().completion("geç kalan");
    serverSends(call("c3", "stop_task"));
    ASSERT_TRUE(waitUntil([&] { return outputs().size() == 3; }));
    EXPECT_TRUE(
        outputs().contains(events::functionCallOutput("c3", "The task was stopped. Confirm it in a few words.")));
    EXPECT_TRUE(outputs().contains(events::functionCallOutput("c2", kStopped)));
    EXPECT_FALSE(session->delegating());
    // The end of the conversation cancels a running delegation; its text is no longer delivered.
    serverSends(call("c4", "zibo_task", {{"request", "Üçüncü"}}));
    ASSERT_TRUE(waitUntil([&] { return tools.runs.size() == 3; }));
    session->stop();
    EXPECT_EQ(neighbours.assistantCancels, 2);
    ASSERT_TRUE(waitUntil([&] { return !session->delegating(); }));
}

TEST_F(DelegationTest, AStopPhraseDuringAnApprovalDropsThatToolWhateverTheUserDecides) {
    readySession();
    tools.holdApprovals = true;
    serverSends({{"type", "response.created"}});
    serverSends(call("c1", "open_folder", {{"folder", "downloads"}}));
    ASSERT_TRUE(waitUntil([&] { return tools.pendingApproval.has_value(); }));
    serverSends(said("vazgeç"));
    // The question is withdrawn with the abandoned tools.
    ASSERT_TRUE(waitUntil([&] { return tools.pendingApproval->isResolved(); }));
    tools.pendingApproval->resolve(true);
    serverSends({{"type", "response.done"}});
    settle();
    EXPECT_TRUE(outputs().isEmpty());
    EXPECT_FALSE(tools.calls.contains("openFolder /home/ada/İndirilenler"));
    EXPECT_EQ(session->runningTools(), 0);
}

}  // namespace
}  // namespace tavlo::voice::live

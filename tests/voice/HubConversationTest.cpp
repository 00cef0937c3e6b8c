#include <QSignalSpy>

#include "voice/HubFixture.h"

namespace tavlo::test {
namespace {

using voice::MokuVoice;
using Phase = voice::MokuVoice::Phase;

const QString stopped = QStringLiteral("Yanıt beklemeyi durdurdum.");

TEST_F(HubTest, TheConversationKeepsTheNewest260InOrder) {
    for (int i = 0; i < 261; ++i) hub->recordLive(QString::number(i), i % 2 == 0);
    ASSERT_EQ(hub->messages().size(), 260);
    EXPECT_EQ(hub->messages().first().text, "1");
    EXPECT_EQ(hub->messages().last().text, "260");
    EXPECT_TRUE(hub->messages().last().isUser);
}

TEST_F(HubTest, NotificationsStayUniqueOldestFirstAndAtMost200) {
    hub->publishLocal("first", "a");
    clock.advance(std::chrono::seconds(5));
    hub->publishLocal("again", "a");
    ASSERT_EQ(hub->notificationMessages().size(), 1);
    EXPECT_EQ(hub->notificationMessages().first().text, "first") << "the older message with the id survives";
    EXPECT_TRUE(hub->messages().isEmpty());

    for (int i = 1; i < 200; ++i) {
        clock.advance(std::chrono::seconds(1));
        hub->publishLocal("n", QString::number(i));
    }
    ASSERT_EQ(hub->notificationMessages().size(), 200);
    clock.advance(std::chrono::seconds(1));
    hub->publishLocal("newest", "z");
    ASSERT_EQ(hub->notificationMessages().size(), 200);
    EXPECT_EQ(notificationIds().first(), "1");
    EXPECT_EQ(notificationIds().last(), "z");
}

TEST_F(HubTest, VisibleMessagesAreTheLastSevenDaysUnlessOlderAreShown) {
    hub->recordLive("old", false);
    clock.setNow(clock.now().addSecs(MokuVoice::kRecentWindowSeconds));
    ASSERT_EQ(hub->visibleMessages().size(), 1) << "exactly seven days old is still visible";
    clock.setNow(clock.now().addSecs(1));
    EXPECT_TRUE(hub->visibleMessages().isEmpty());
    EXPECT_TRUE(hub->canLoadOlderHistory());
    hub->loadOlderHistory();
    EXPECT_EQ(hub->visibleMessages().size(), 1);
    EXPECT_FALSE(hub->canLoadOlderHistory());
    hub->showRecentHistory();
    EXPECT_TRUE(hub->visibleMessages().isEmpty());
}

TEST_F(HubTest, CancelWhileThinkingSaysSoOnceAndIdleCancelAddsNothing) {
    hub->cancel();
    EXPECT_TRUE(hub->messages().isEmpty());
    EXPECT_EQ(hub->phase(), Phase::idle);
    EXPECT_FALSE(hub->message());
    EXPECT_TRUE(hub->transcript().isEmpty());

    ASSERT_TRUE(hub->submitText("merhaba"));
    EXPECT_EQ(hub->phase(), Phase::thinking);
    hub->dismissReplyBubble();
    EXPECT_EQ(hub->message(), "Bir düşüneyim…") << "a busy bubble stays";
    hub->cancel();
    hub->cancel();
    EXPECT_EQ(texts(), (QStringList{"merhaba", stopped}));
    EXPECT_EQ(hub->phase(), Phase::idle);
    EXPECT_FALSE(hub->message());
}

TEST_F(HubTest, LockSleepAndEscapeInASessionStopEverything) {
    const std::vector<std::pair<const char*, std::function<void()>>> stops{
        {"lock", [&] { sleepAndLock.emitScreenLocked(); }},
        {"sleep", [&] { sleepAndLock.emitWillSleep(); }},
    };
    for (const auto& [name, stop] : stops) {
        ASSERT_TRUE(hub->submitText(QStringLiteral("soru ") + name));
        const int cancels = assistant.cancels;
        stop();
        EXPECT_EQ(hub->phase(), Phase::idle) << name;
        EXPECT_EQ(texts().last(), stopped) << name;
        EXPECT_GT(assistant.cancels, cancels) << name;
    }

    ASSERT_TRUE(escapeKey.started());
    ASSERT_TRUE(hub->submitText("escape"));
    escapeKey.press();
    EXPECT_EQ(hub->phase(), Phase::thinking) << "Escape without a session does nothing";

    hub->cancel();
    hub->toggleSession();
    ASSERT_TRUE(hub->sessionActive());
    ASSERT_EQ(hub->phase(), Phase::listening);
    escapeKey.press();
    EXPECT_FALSE(hub->sessionActive());
    EXPECT_EQ(hub->phase(), Phase::idle);
    EXPECT_TRUE(recordingFolders().isEmpty());
}

TEST_F(HubTest, PublishedStateAnnouncesRealChangesOnly) {
    QSignalSpy phases(hub.get(), &MokuVoice::phaseChanged);
    QSignalSpy bubbles(hub.get(), &MokuVoice::messageChanged);
    hub->cancel();
    hub->dismissReplyBubble();
    EXPECT_EQ(phases.count(), 0);
    EXPECT_EQ(bubbles.count(), 0);
    ASSERT_TRUE(hub->submitText("soru"));
    assistant.runs[0].completion("yanıt");
    EXPECT_EQ(phases.count(), 2);
    EXPECT_EQ(hub->property("phase").value<Phase>(), Phase::reply);
    hub->setProperty("draft", "taslak");
    EXPECT_EQ(hub->draft(), "taslak");
}

// Typed requests.

TEST_F(HubTest, EmptyBusyAndOverlongRequestsAreRefused) {
    hub->setDraft("taslak");
    for (const QString& text :
         {QString("   "), QString("\n\n"), QString(2001, QChar('a')), QString("  ") + QString(2001, QChar('b'))}) {
        EXPECT_FALSE(hub->submitText(text)) << text.size();
    }
    EXPECT_TRUE(hub->messages().isEmpty());
    EXPECT_EQ(hub->draft(), "taslak");
    EXPECT_TRUE(hub->submitText(" " + QString(2000, QChar('a')) + "\n"));
    ASSERT_EQ(assistant.runs.size(), 1);
    EXPECT_EQ(assistant.runs[0].text.size(), 2000);
    EXPECT_FALSE(hub->submitText("ikinci")) << "busy";
    EXPECT_EQ(hub->messages().size(), 1);
}

TEST_F(HubTest, SignedOutRequestsShowTheSignInNoticeAndCountNothing) {
    signedIn = false;
    ASSERT_TRUE(hub->submitText("merhaba"));
    EXPECT_EQ(hub->phase(), Phase::reply);
    EXPECT_EQ(hub->message(), server::MokuVoiceError::missingKey().errorDescription());
    EXPECT_EQ(texts().size(), 2);
    EXPECT_TRUE(assistant.runs.isEmpty());
    EXPECT_FALSE(preferences->contains(MokuVoice::requestTimes.name));
}

TEST_F(HubTest, ThirtyRequestsAnHourAreLetThrough) {
    const double now = nowSeconds();
    QList<double> times{now - 3600, now - 7200, now + 60};
    for (int i = 0; i < 28; ++i) times.append(now - 100 + i);
    storeTimes(times);
    ASSERT_TRUE(hub->submitText("yirmi dokuzuncu ve otuzuncu"));
    ASSERT_EQ(assistant.runs.size(), 1);
    QList<double> stored = storedTimes();
    ASSERT_EQ(stored.size(), 30) << "the hour-old times are dropped, the future one counts";
    EXPECT_EQ(stored.first(), now + 60);
    EXPECT_EQ(stored.last(), now);

    hub->cancel();
    ASSERT_TRUE(hub->submitText("otuz birinci"));
    EXPECT_EQ(hub->message(), "Bu saat için 30 konuşma isteği sınırına ulaştın.");
    EXPECT_EQ(assistant.runs.size(), 1);
    EXPECT_EQ(storedTimes(), stored);

    preferences->set(MokuVoice::requestTimes.name, QJsonArray{now, "bozuk"});
    hub->cancel();
    ASSERT_TRUE(hub->submitText("liste bozuk"));
    EXPECT_EQ(storedTimes(), QList<double>{nowSeconds()}) << "a list with other values counts as empty";
}

TEST_F(HubTest, RequestsReachTheirAnswerer) {
    QList<voice::MokuVoiceCommand> commands;
    hub->setPerform(
        [&](const voice::MokuVoiceCommand& command, std::function<void(QString)>) { commands.append(command); });
    neighbours.meetingRecording = true;
    const struct {
        QString input;
        QString answerer;
    } cases[] = {
        {"Gezin!", "local"},
        {"  BİRAZ GEZİN  ", "local"},
        {"tur at.", "local"},
        {"zibo, gezin", "assistant"},
        {"gezinelim", "assistant"},
        {"not al: yarın 10’da sunum", "note:yarın 10’da sunum"},
        {"Hey Zibo, bunu not et - süt al", "note:süt al"},
        {"take a note that milk", "note:milk"},
        {"not al", "assistant"},
        {"not al: birinci\nikinci satır", "assistant"},
    };
    for (const auto& c : cases) {
        hub->cancel();
        commands.clear();
        assistant.runs.clear();
        neighbours.calls.clear();
        ASSERT_TRUE(hub->submitText(c.input)) << c.input.toStdString();
        clock.runNextTurns();
        QString reached;
        if (!commands.isEmpty()) {
            reached = "local";
            EXPECT_EQ(commands[0].action, voice::MokuVoiceCommand::Action::roaming);
            EXPECT_EQ(commands[0].target, "once");
            EXPECT_TRUE(commands[0].enabled);
        } else if (!assistant.runs.isEmpty()) {
            reached = "assistant";
            EXPECT_TRUE(assistant.runs[0].hasPerform);
            EXPECT_FALSE(assistant.runs[0].voice);
        } else if (!neighbours.calls.isEmpty()) {
            reached = neighbours.calls[0];
        }
        EXPECT_EQ(reached, c.answerer) << c.input.toStdString();
    }
    EXPECT_EQ(hub->message(), "Bir düşüneyim…");
}

TEST_F(HubTest, MeetingNotesAnswerWhetherAMeetingTookThem) {
    ASSERT_TRUE(hub->submitText("not al: süt"));
    clock.runNextTurns();
    EXPECT_EQ(hub->message(), "Notlar toplantının içinde tutuluyor. Zibo Meet’ten bir kayıt başlatabilirsin.");
    neighbours.meetingRecording = true;
    ASSERT_TRUE(hub->submitText("not al: ekmek"));
    clock.runNextTurns();
    EXPECT_EQ(hub->message(), "Toplantı notlarına ekledim.");
    EXPECT_FALSE(hub->messages().last().action);
    EXPECT_FALSE(hub->messages().last().includeInContext);

    ASSERT_TRUE(hub->submitText("not al: geç kaldı"));
    hub->cancel();
    clock.runNextTurns();
    EXPECT_EQ(neighbours.calls.size(), 2) << "a cancelled note step does nothing";
}

TEST_F(HubTest, AnOpenAgendaDraftAnswersFirst) {
    neighbours.agendaWords = {"gezin"};
    bool performed = false;
    hub->setPerform([&](const voice::MokuVoiceCommand&, std::function<void(QString)>) { performed = true; });
    ASSERT_TRUE(hub->submitText("gezin"));
    EXPECT_FALSE(performed);
    EXPECT_TRUE(assistant.runs.isEmpty());
    neighbours.agendaCompletion("Etkinliği kaydettim.");
    EXPECT_EQ(hub->message(), "Etkinliği kaydettim.");

    ASSERT_TRUE(hub->submitText("gezin"));
    hub->cancel();
    neighbours.agendaCompletion("geç");
    EXPECT_NE(texts().last(), "geç") << "a late draft answer is dropped";
}

TEST_F(HubTest, AssistantAnswersAreRepliesInContextAndLateOnesAreDropped) {
    ASSERT_TRUE(hub->submitText("soru"));
    assistant.runs[0].completion(QString(10000, QChar('x')));
    EXPECT_EQ(hub->phase(), Phase::reply);
    EXPECT_EQ(hub->message()->size(), 9000);
    const voice::MokuChatMessage reply = hub->messages().last();
    EXPECT_EQ(reply.text.size(), 9000);
    EXPECT_EQ(reply.action, voice::MokuVoiceCommand::Action::reply);
    EXPECT_TRUE(reply.includeInContext);
    EXPECT_TRUE(assistant.spoken.isEmpty()) << "a typed answer is not spoken";

    ASSERT_TRUE(hub->submitText("ikinci"));
    hub->cancel();
    const int count = hub->messages().size();
    assistant.runs[1].completion("geç yanıt");
    EXPECT_EQ(hub->messages().size(), count);
    EXPECT_EQ(hub->phase(), Phase::idle);
}

TEST_F(HubTest, LocalRepliesAreShownEvenAfterANewerRequest) {
    std::function<void(QString)> reply;
    hub->setPerform([&](const voice::MokuVoiceCommand&, std::function<void(QString)> answer) { reply = answer; });
    ASSERT_TRUE(hub->submitText("gezin"));
    hub->cancel();
    ASSERT_TRUE(hub->submitText("başka soru"));
    reply("Biraz geziniyorum.");
    EXPECT_EQ(hub->message(), "Biraz geziniyorum.");
    EXPECT_FALSE(hub->messages().last().action);
}

TEST_F(HubTest, ARoamPhraseWithoutAHandlerSaysTheToolsAreNotReady) {
    ASSERT_TRUE(hub->submitText("gezin"));
    EXPECT_EQ(hub->phase(), Phase::reply);
    EXPECT_EQ(hub->message(), "Yerel araçlar hazır değil.");
    EXPECT_TRUE(assistant.runs.isEmpty());
    EXPECT_TRUE(hub->submitText("sonraki")) << "the hub is free again";
}

TEST_F(HubTest, TheBubbleClosesTwelveSecondsAfterItsOwnReply) {
    hub->show("birinci");
    clock.advance(std::chrono::seconds(6));
    hub->show("ikinci");
    clock.advance(std::chrono::seconds(6));
    EXPECT_EQ(hub->message(), "ikinci") << "the first reply's check finds another text";
    clock.advance(std::chrono::seconds(6));
    EXPECT_FALSE(hub->message());
    EXPECT_EQ(hub->phase(), Phase::idle);
    EXPECT_EQ(texts(), (QStringList{"birinci", "ikinci"}));
}

TEST_F(HubTest, LocalActionsWhileThinkingOnlyJoinTheConversation) {
    ASSERT_TRUE(hub->submitText("soru"));
    hub->showLocalAction("Dosya kaydedildi.");
    EXPECT_EQ(hub->message(), "Bir düşüneyim…");
    EXPECT_EQ(hub->phase(), Phase::thinking);
    EXPECT_EQ(texts().last(), "Dosya kaydedildi.");
    assistant.runs[0].completion("yanıt");
    EXPECT_EQ(hub->message(), "yanıt");
    EXPECT_EQ(hub->messages().last().action, voice::MokuVoiceCommand::Action::reply);

    hub->showLocalAction("Güncelleme var.");
    EXPECT_EQ(hub->message(), "Güncelleme var.");
    EXPECT_FALSE(hub->messages().last().action);
}

TEST_F(HubTest, TheCommandPhrasesAndNotePatternStandAlone) {
    EXPECT_TRUE(MokuVoice::localCommand("ZİBO BİRAZ GEZİN?!"));
    EXPECT_FALSE(MokuVoice::localCommand("biraz gezin lütfen"));
    EXPECT_EQ(MokuVoice::noteContent("note down: buy milk  "), "buy milk");
    EXPECT_EQ(MokuVoice::noteContent("Zibo! şunu not düş yarın ara"), "yarın ara");
    EXPECT_FALSE(MokuVoice::noteContent("bir not al"));
}

}  // namespace
}  // namespace tavlo::test

#include <QSignalSpy>

#include "AssistantFixture.h"
#include "assistant/ScreenSession.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;

TEST_F(AssistantTest, SwitchesReadTheirDefaultsAndWriteEveryChange) {
    prefs->set("ziboScreenAssistanceEnabled", QStringLiteral("yes"));  // not a Bool: screen help stays on
    prefs->set("ziboComputerAssistanceEnabled", true);
    auto fresh = makeAssistant();
    EXPECT_TRUE(fresh->screenEnabled());
    EXPECT_TRUE(fresh->computerEnabled());
    EXPECT_FALSE(fresh->autoApprove());

    fresh->setScreenEnabled(false);
    fresh->setAutoApprove(true);
    EXPECT_EQ(prefs->boolean("ziboScreenAssistanceEnabled"), false);
    EXPECT_EQ(prefs->boolean("ziboComputerAutoApprove"), true);
}

TEST_F(AssistantTest, AutoApprovalNeverPublishesAQuestion) {
    assistant->setAutoApprove(true);
    QSignalSpy approvals(assistant.get(), &assistant::ZiboAssistant::approvalChanged);
    EXPECT_TRUE(await(assistant->approved("Dosyayı aç", "a.txt")));
    EXPECT_EQ(approvals.count(), 0);
    EXPECT_EQ(assistant->status(), QString());
}

TEST_F(AssistantTest, ApprovalsAreServedOneAtATime) {
    std::optional<bool> first;
    std::optional<bool> second;
    // Named, so that the coroutines' captures outlive their suspensions.
    auto askFirst = [&]() -> QCoro::Task<> { first = co_await assistant->approved("Bir", "1"); };
    auto askSecond = [&]() -> QCoro::Task<> { second = co_await assistant->confirm("İki", "2"); };
    askFirst();
    askSecond();
    ASSERT_TRUE(assistant->approval().has_value());
    EXPECT_EQ(assistant->approval()->title, "Bir");
    EXPECT_EQ(assistant->status(), QStringLiteral("Onayını bekliyorum"));
    const QUuid firstId = assistant->approval()->id;

    EXPECT_EQ(clock.pendingTimers(), 0) << "the second asker waits for its turn, it does not poll";
    clock.advance(300ms);
    EXPECT_EQ(assistant->approval()->title, "Bir");

    assistant->decide(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 20'000));
    EXPECT_TRUE(*first);
    ASSERT_TRUE(assistant->approval().has_value()) << "the next question takes the card as the first is answered";
    EXPECT_EQ(assistant->approval()->title, "İki");
    EXPECT_NE(assistant->approval()->id, firstId);
    assistant->decide(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 20'000));
    EXPECT_FALSE(*second);

    // An answer without a question only clears the card.
    QSignalSpy approvals(assistant.get(), &assistant::ZiboAssistant::approvalChanged);
    assistant->decide(true);
    EXPECT_EQ(approvals.count(), 0);
}

TEST_F(AssistantTest, ACancelledAskerIsNeverShownACard) {
    core::CancellationToken cancellation;
    cancellation.cancel();
    EXPECT_FALSE(await(assistant->confirm("Bir", "1", cancellation)));
    EXPECT_FALSE(assistant->approval().has_value());

    // A cancel() while the card is up answers it with no.
    std::optional<bool> answer;
    auto ask = [&]() -> QCoro::Task<> { answer = co_await assistant->approved("İki", "2"); };
    ask();
    ASSERT_TRUE(assistant->approval().has_value());
    assistant->cancel();
    EXPECT_FALSE(assistant->approval().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20'000));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(tools.speechStops, QList<bool>{true});
}

// A waiting asker that stops before its turn hears no and is never shown a
// card; a cancel() answers the card and passes it to the next asker.
TEST_F(AssistantTest, AWaitingAskerLeavesTheQueueWhenItStops) {
    core::CancellationToken stopped;
    std::optional<bool> first;
    std::optional<bool> second;
    std::optional<bool> third;
    auto askFirst = [&]() -> QCoro::Task<> { first = co_await assistant->confirm("Bir", "1"); };
    auto askSecond = [&]() -> QCoro::Task<> { second = co_await assistant->confirm("İki", "2", stopped); };
    auto askThird = [&]() -> QCoro::Task<> { third = co_await assistant->confirm("Üç", "3"); };
    askFirst();
    askSecond();
    askThird();
    stopped.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.has_value(); }, 20'000));
    EXPECT_FALSE(*second);
    EXPECT_EQ(assistant->approval()->title, "Bir");

    QSignalSpy approvals(assistant.get(), &assistant::ZiboAssistant::approvalChanged);
    assistant->cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 20'000));
    EXPECT_FALSE(*first);
    ASSERT_TRUE(assistant->approval().has_value());
    EXPECT_EQ(assistant->approval()->title, "Üç");
    EXPECT_EQ(assistant->status(), QStringLiteral("Onayını bekliyorum"));
    EXPECT_EQ(approvals.count(), 2) << "the card cleared once and showed the third question once";
    assistant->decide(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return third.has_value(); }, 20'000));
    EXPECT_TRUE(*third);
}

// The live conversation asks while a chat run is going; the run's end leaves
// that question on the card, answerable, and later questions are still served.
TEST_F(AssistantTest, TheEndOfARunWithdrawsOnlyItsOwnQuestion) {
    script(reply(1, {}));
    start();
    std::optional<bool> answer;
    auto ask = [&]() -> QCoro::Task<> { answer = co_await assistant->confirm("Canlı", "1"); };
    ask();
    ASSERT_TRUE(waitForEnd());
    ASSERT_TRUE(assistant->approval().has_value()) << "the run's end keeps another caller's question";
    EXPECT_EQ(assistant->approval()->title, "Canlı");
    assistant->decide(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20'000));
    EXPECT_TRUE(*answer);

    std::optional<bool> later;
    auto askLater = [&]() -> QCoro::Task<> { later = co_await assistant->confirm("Sonra", "2"); };
    askLater();
    ASSERT_TRUE(assistant->approval().has_value());
    EXPECT_EQ(assistant->approval()->title, "Sonra");
    assistant->decide(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.has_value(); }, 20'000));
}

// The screen tools ask with the run's token: a stopped run's card goes at
// once, answered no, and one that stopped before asking shows none.
TEST_F(AssistantTest, ScreenApprovalsFollowTheAskingRunsCancellation) {
    assistant::AssistantScreenSession session([this]() -> assistant::ZiboAssistant& { return *assistant; });
    core::CancellationToken run;
    core::CancellationToken other;
    std::optional<bool> answer;
    auto ask = [&]() -> QCoro::Task<> { answer = co_await session.approved("Bu adımı uygula", "press · 0", run); };
    ask();
    ASSERT_TRUE(assistant->approval().has_value());
    other.cancel();
    QCoreApplication::processEvents();
    EXPECT_TRUE(assistant->approval().has_value()) << "another run's stop leaves the card";
    run.cancel();
    EXPECT_FALSE(assistant->approval().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20'000));
    EXPECT_FALSE(*answer);

    QSignalSpy approvals(assistant.get(), &assistant::ZiboAssistant::approvalChanged);
    EXPECT_FALSE(await(session.approved("Bu adımı uygula", "press · 0", run)));
    EXPECT_EQ(approvals.count(), 0);
}

TEST_F(AssistantTest, SpeakingGoesToTheToolsAndStoppingKeepsTheCompletion) {
    int spoken = 0;
    assistant->speak("Merhaba", [&] { ++spoken; });
    EXPECT_EQ(tools.spoken, QStringList{"Merhaba"});
    assistant->stopSpeaking();
    EXPECT_EQ(tools.speechStops, QList<bool>{false});
    tools.speechCompletion();
    EXPECT_EQ(spoken, 1);
}

TEST_F(AssistantTest, ResetKeepsScreenHelpAndAutoApprovalButForgetsTheUsersChoices) {
    assistant->setAutoApprove(true);
    assistant->setComputerEnabled(true);
    QDir().mkpath(environment.path() + "/docs");
    assistant->addSearchFolder(environment.path() + "/docs");
    assistant->setAttachments({{QUuid::createUuid(), "a.txt", "text/plain", "YQ=="}});
    assistant->reset();
    EXPECT_TRUE(assistant->screenEnabled());
    EXPECT_TRUE(assistant->autoApprove());
    EXPECT_FALSE(assistant->computerEnabled());
    EXPECT_EQ(prefs->boolean("ziboComputerAssistanceEnabled"), false);
    EXPECT_TRUE(assistant->searchFolders().isEmpty());
    EXPECT_FALSE(prefs->contains("ziboAssistantSearchFolders"));
    EXPECT_TRUE(assistant->attachments().isEmpty());
    EXPECT_EQ(tools.forgets, 1);
}

TEST_F(AssistantTest, TheSharedScreenGoesAlongWithUpToTwoNonImageAttachments) {
    script(reply(1, {}));
    tools.glowActive = true;
    const assistant::ZiboAssistantAttachment captured = await(assistant->capture());
    // The development trace keeps a copy of every picture the assistant takes.
    ASSERT_EQ(trace.screenshots.size(), 1);
    EXPECT_EQ(trace.screenshots[0].first, captured.data);
    EXPECT_EQ(trace.screenshots[0].second, captured.name);
    const assistant::ZiboAssistantAttachment text{QUuid::createUuid(), "a.txt", "text/plain", "YQ=="};
    const assistant::ZiboAssistantAttachment image{QUuid::createUuid(), "b.png", "image/jpeg", "/9j/"};
    const QList<std::pair<QList<assistant::ZiboAssistantAttachment>, bool>> cases{
        {{}, true}, {{text}, true}, {{text, text}, true}, {{text, text, text}, false}, {{image}, false}};
    for (const auto& [attachments, reshared] : cases) {
        server.clearRequests();
        completions.clear();
        assistant->setAttachments(attachments);
        start();
        ASSERT_TRUE(waitForEnd());
        const QJsonArray sent = startBody()["attachments"].toArray();
        ASSERT_EQ(sent.size(), attachments.size() + (reshared ? 1 : 0)) << attachments.size();
        if (reshared) {
            EXPECT_EQ(sent.last()["name"].toString(),
                      QStringLiteral("Bu sohbette daha önce paylaşılan ekran · Editor · Ekran"));
            EXPECT_EQ(sent.last()["mime"].toString(), "image/jpeg");
        }
    }

    // Once the glow is gone the screen is forgotten, also for later runs.
    tools.glowActive = false;
    server.clearRequests();
    completions.clear();
    start();
    ASSERT_TRUE(waitForEnd());
    tools.glowActive = true;
    server.clearRequests();
    completions.clear();
    start();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(startBody()["attachments"].toArray().size(), 0);
}

}  // namespace
}  // namespace tavlo::test

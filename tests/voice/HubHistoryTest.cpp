#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "notifications/LocalNotificationEntry.h"
#include "notifications/MokuNotificationJournal.h"
#include "voice/HubFixture.h"

namespace tavlo::test {
namespace {

using voice::MokuVoice;
using Phase = voice::MokuVoice::Phase;

class HubHistoryTest : public HubTest {
protected:
    // Pages by `before`: the newest page without it.
    void servePages(const QMap<QString, std::pair<QJsonArray, bool>>& pages) {
        server.route("GET", "/api/chat/messages", [pages](const RecordedRequest& request) {
            const auto page = pages.value(request.query.queryItemValue("before"));
            return Response::json(200, QJsonObject{{"messages", page.first}, {"hasMore", page.second}});
        });
    }
    QList<RecordedRequest> historyRequests() const { return server.requests("GET", "/api/chat/messages"); }
    bool settled() {
        return waitFor([&] { return !hub->loadingOlderHistory(); });
    }
    QDateTime daysAgo(double days) const { return clock.now().addSecs(qint64(-days * 86400)); }
};

TEST_F(HubHistoryTest, PagesLoadBackToSevenDays) {
    QJsonArray newest;
    newest.append(serverMessage("p1-first", "üç gün önce", daysAgo(3)));
    for (int i = 1; i < 60; ++i) newest.append(serverMessage("p1-" + QString::number(i), "mesaj", daysAgo(2)));
    QJsonArray older{serverMessage("p2-first", "sekiz gün önce", daysAgo(8)),
                     serverMessage("p2-last", "dört gün önce", daysAgo(4))};
    servePages({{"", {newest, true}}, {"p1-first", {older, true}}});

    hub->syncHistory(false);
    EXPECT_TRUE(hub->loadingOlderHistory());
    ASSERT_TRUE(settled());
    ASSERT_EQ(historyRequests().size(), 2) << "a page older than seven days ends the paging even with more";
    EXPECT_EQ(historyRequests()[0].query.queryItemValue("limit"), "60");
    EXPECT_FALSE(historyRequests()[0].query.hasQueryItem("before"));
    EXPECT_EQ(historyRequests()[1].query.queryItemValue("before"), "p1-first");
    ASSERT_EQ(hub->messages().size(), 62);
    EXPECT_EQ(hub->messages().first().id, "p2-first") << "sorted oldest first";
    EXPECT_EQ(hub->visibleMessages().size(), 61);
    EXPECT_TRUE(hub->canLoadOlderHistory());

    hub->syncHistory(false);
    EXPECT_EQ(historyRequests().size(), 2) << "loaded once until forced";
}

TEST_F(HubHistoryTest, ASyncReplacesLocalMessagesButKeepsTheGreeting) {
    servePages({{"", {QJsonArray{serverMessage("s1", "sunucudan", daysAgo(1))}, false}}});
    hub->welcomeAfterSetup("  Ayşe Yılmaz ");
    ASSERT_TRUE(hub->submitText("soru"));
    hub->cancel();
    ASSERT_EQ(texts().size(), 3);
    hub->syncHistory(true);
    ASSERT_TRUE(settled());
    EXPECT_EQ(texts(), (QStringList{"sunucudan",
                                    "Merhaba, Ayşe! Ben Zibo, bilgisayarındaki sevimli dostun. Tanıştığımıza sevindim! "
                                    "Bugün birlikte ne yapalım?"}));
    EXPECT_FALSE(hub->canLoadOlderHistory()) << "no more pages and nothing older than seven days";
}

TEST_F(HubHistoryTest, NoSyncWhileSignedOutOrBusyAndABusyHubDropsThePage) {
    servePages({{"", {QJsonArray{serverMessage("s1", "sunucudan", daysAgo(1))}, false}}});
    signedIn = false;
    hub->syncHistory(true);
    signedIn = true;
    ASSERT_TRUE(hub->submitText("soru"));
    hub->syncHistory(true);
    QTest::qWait(100);
    EXPECT_TRUE(historyRequests().isEmpty());
    EXPECT_FALSE(hub->loadingOlderHistory());
}

TEST_F(HubHistoryTest, OlderHistoryLoadsOnDemand) {
    servePages({{"", {QJsonArray{serverMessage("n", "yeni", daysAgo(1))}, true}},
                {"n", {QJsonArray{serverMessage("o", "eski", daysAgo(1.5))}, true}},
                {"o", {QJsonArray{serverMessage("oo", "daha eski", daysAgo(20))}, true}},
                {"oo", {QJsonArray{serverMessage("ooo", "en eski", daysAgo(30))}, false}}});
    hub->syncHistory(true);
    ASSERT_TRUE(settled());
    ASSERT_EQ(historyRequests().size(), 3);
    EXPECT_TRUE(hub->canLoadOlderHistory());
    EXPECT_EQ(hub->visibleMessages().size(), 2);

    hub->loadOlderHistory();
    EXPECT_TRUE(hub->showingOlderHistory());
    ASSERT_TRUE(settled());
    ASSERT_EQ(historyRequests().size(), 4);
    EXPECT_EQ(historyRequests()[3].query.queryItemValue("before"), "oo");
    EXPECT_EQ(hub->visibleMessages().size(), 4);
    EXPECT_FALSE(hub->canLoadOlderHistory()) << "no more pages, and older history is shown";
    hub->loadOlderHistory();
    EXPECT_EQ(historyRequests().size(), 4);
}

TEST_F(HubHistoryTest, LocalNotificationsGoThroughTheJournal) {
    hub->publishLocal("özet", "morning-1");
    hub->publishLocal("özet", "morning-1");
    EXPECT_EQ(hub->notificationMessages().size(), 1) << "without a journal, one message per id";

    hub->accountDidSignIn(QStringLiteral("origin|ayse@example.com"));
    EXPECT_TRUE(hub->notificationMessages().isEmpty());
    hub->publishLocal("özet", "morning-2");
    hub->publishLocal("özet", "morning-2");
    ASSERT_EQ(hub->notificationMessages().size(), 1);
    EXPECT_TRUE(hub->notificationMessages().first().isNotification);
    EXPECT_FALSE(hub->notificationHistoryError());

    hub->accountDidSignOut();  // the journal writes what it holds before it goes; the file stays
    notifications::MokuNotificationJournal reread("origin|ayse@example.com", temporary.filePath("notification-history"),
                                                  clock, clock);
    ASSERT_EQ(reread.snapshot().entries.size(), 1);
    EXPECT_EQ(reread.snapshot().entries.first().id, "morning-2");
}

TEST_F(HubHistoryTest, CapturedNotificationsAreRecordedOldestFirst) {
    hub->accountDidSignIn(QStringLiteral("origin|ayse@example.com"));
    notifications::LocalNotificationEntry newer;
    newer.id = {"slack", notifications::kLocalSessionAccount, "2"};
    newer.sourceName = "Slack";
    newer.title = "yeni";
    newer.receivedAt = clock.now();
    notifications::LocalNotificationEntry older = newer;
    older.id.event = "1";
    older.title = "eski";
    older.receivedAt = clock.now().addSecs(-60);
    hub->recordContentNotifications({newer, older});
    ASSERT_EQ(hub->notificationMessages().size(), 2);
    EXPECT_LT(hub->notificationMessages()[0].createdAt, hub->notificationMessages()[1].createdAt);

    // An updating notification keeps one message: its latest.
    newer.title = "daha yeni";
    hub->recordContentNotifications({newer});
    ASSERT_EQ(hub->notificationMessages().size(), 2);
    EXPECT_EQ(hub->notificationMessages()[1].text, "Slack\ndaha yeni");

    hub->accountDidSignOut();
    notifications::MokuNotificationJournal reread("origin|ayse@example.com", temporary.filePath("notification-history"),
                                                  clock, clock);
    ASSERT_EQ(reread.snapshot().entries.size(), 2);
    EXPECT_EQ(reread.snapshot().entries[0].date, older.receivedAt);
    EXPECT_EQ(reread.snapshot().entries[1].text, "Slack\ndaha yeni");
}

// The journal writes off the main thread; a write that fails shows its error once it has ended.
TEST_F(HubHistoryTest, AFailedWriteShowsTheHistoryError) {
    QFile blocker(temporary.filePath("notification-history"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    hub->accountDidSignIn(QStringLiteral("origin|ayse@example.com"));
    QSignalSpy errors(hub.get(), &voice::MokuVoice::notificationHistoryErrorChanged);
    hub->publishLocal("özet", "morning-3");
    EXPECT_FALSE(hub->notificationHistoryError()) << "nothing is known before the write ends";
    clock.runNextTurns();
    ASSERT_TRUE(errors.wait(10000));
    EXPECT_EQ(hub->notificationHistoryError(), "Bildirim geçmişi bu bilgisayara kaydedilemedi.");
}

// A history that cannot be read is said once it opens, with where its copy
// lies: in place until the first save moves it aside, then the kept copy.
TEST_F(HubHistoryTest, AnUnreadableEarlierHistoryIsToldWithWhereItsCopyIs) {
    const QString account = QStringLiteral("origin|ayse@example.com");
    const QString path = QDir(temporary.filePath("notification-history"))
                             .filePath(notifications::MokuNotificationJournal::fileName(account));
    ASSERT_TRUE(QDir().mkpath(temporary.filePath("notification-history")));
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"entries\": [");
    damaged.close();
    const QString told = "Önceki bildirim geçmişi okunamadı. Hasarlı kopyası şurada saklanıyor: ";

    hub->accountDidSignIn(account);
    EXPECT_EQ(hub->notificationHistoryError(), told + path);
    QSignalSpy errors(hub.get(), &voice::MokuVoice::notificationHistoryErrorChanged);
    hub->publishLocal("özet", "morning-4");
    clock.runNextTurns();
    ASSERT_TRUE(errors.wait(10000));
    EXPECT_EQ(hub->notificationHistoryError(), told + path + ".damaged");
    EXPECT_TRUE(QFileInfo::exists(path + ".damaged"));

    // The next opening reads the new history: nothing more to tell.
    hub->accountDidSignOut();
    hub->accountDidSignIn(account);
    EXPECT_EQ(hub->notificationHistoryError(), std::nullopt);
    EXPECT_EQ(hub->notificationMessages().size(), 1);
}

TEST_F(HubHistoryTest, SigningInAgainWithTheSameKeyKeepsTheChatAndSyncsAgain) {
    servePages({{"", {QJsonArray{serverMessage("s1", "sunucudan", daysAgo(1))}, false}}});
    hub->accountDidSignIn(QStringLiteral("k"));
    ASSERT_TRUE(settled());
    hub->publishLocal("bildirim", "n1");
    hub->accountDidSignIn(QStringLiteral("k"));
    EXPECT_EQ(texts(), QStringList{"sunucudan"});
    EXPECT_EQ(hub->notificationMessages().size(), 1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(historyRequests().size(), 2);
    EXPECT_EQ(neighbours.calls.count("resetAgenda"), 1);
}

TEST_F(HubHistoryTest, SigningInWithAnotherKeyCancelsTheAnswerInFlight) {
    servePages({{"", {QJsonArray(), false}}});
    hub->accountDidSignIn(QStringLiteral("first"));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(hub->submitText("eski hesabın sorusu"));
    const int cancels = assistant.cancels;
    hub->accountDidSignIn(QStringLiteral("second"));
    EXPECT_GT(assistant.cancels, cancels);
    EXPECT_EQ(hub->phase(), Phase::idle);
    assistant.runs.last().completion("eski hesabın yanıtı");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(hub->messages().isEmpty()) << "the old account's answer never reaches the new chat";
    clock.runNextTurns();
    EXPECT_EQ(neighbours.calls.count("resetStores"), 2);
}

TEST_F(HubHistoryTest, SignOutResetsTheNeighboursInOrderAndForgetsTheAccount) {
    servePages({{"", {QJsonArray(), false}}});
    hub->accountDidSignIn(QStringLiteral("k"));
    ASSERT_TRUE(settled());
    hub->publishLocal("bildirim", "n1");
    hub->setDraft("yarım");
    ASSERT_TRUE(hub->submitText("soru"));
    neighbours.calls.clear();
    hub->accountDidSignOut();
    EXPECT_EQ(assistant.resets, 1);
    EXPECT_EQ(neighbours.calls,
              (QStringList{"resetAgenda", "closePocket", "resetSummary", "resetCapture", "resetInbox"}));
    clock.runNextTurns();
    EXPECT_EQ(neighbours.calls.last(), "resetStores");
    EXPECT_TRUE(hub->messages().isEmpty());
    EXPECT_TRUE(hub->notificationMessages().isEmpty());
    EXPECT_TRUE(hub->draft().isEmpty());
    EXPECT_FALSE(hub->notificationAccount());
    hub->synchronizeNotificationSources();
    EXPECT_FALSE(neighbours.calls.contains("syncSources"));
}

TEST_F(HubHistoryTest, TheGreetingComesOnce) {
    hub->welcomeAfterSetup("   ");
    hub->welcomeAfterSetup("Ayşe");
    EXPECT_EQ(texts(), QStringList{"Merhaba! Ben Zibo, bilgisayarındaki sevimli dostun. Tanıştığımıza sevindim! Bugün "
                                   "birlikte ne yapalım?"});
}

TEST_F(HubHistoryTest, TheConversationLanguageHintsTheTranscription) {
    EXPECT_FALSE(hub->recentConversationLanguage());
    hub->show("The weather is fine and you can go out.");
    EXPECT_EQ(hub->recentConversationLanguage(), "en");
    clock.setNow(clock.now().addSecs(660));
    EXPECT_FALSE(hub->recentConversationLanguage()) << "eleven minutes old";

    hub->show("Bugün hava çok güzel, dışarı çıkabilirsin.");
    hub->show("Tamam.");
    EXPECT_EQ(hub->recentConversationLanguage(), "tr") << "the short reply is passed over";

    server.route("POST", "/api/ai/transcription", Response::json(200, QJsonObject{{"text", "x"}}));
    hub->beginMessageRecording();
    clock.advance(std::chrono::seconds(2));
    hub->sendMessageRecording();
    ASSERT_TRUE(waitFor([&] { return !server.requests("POST", "/api/ai/transcription").isEmpty(); }));
    EXPECT_EQ(server.requests("POST", "/api/ai/transcription").first().header("X-Zibo-Speech-Language"), "tr");
}

}  // namespace
}  // namespace tavlo::test

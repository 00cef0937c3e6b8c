#include <QCryptographicHash>

#include "core/ProfileChoices.h"
#include "server/AccountFixture.h"
#include "server/MokuAccountKeychain.h"

namespace tavlo::test {
namespace {

using server::MokuAccount;
using namespace std::chrono_literals;

class AccountStateTest : public AccountTest {
protected:
    QString syncKey(const QString& accountOrigin, const QString& email) {
        return "ziboWorkspaceSyncEnabled." +
               QCryptographicHash::hash((accountOrigin + "|" + email).toUtf8(), QCryptographicHash::Sha256).toHex();
    }
};

TEST_F(AccountStateTest, StartsEmptyWithStoredChoices) {
    EXPECT_EQ(account->step(), MokuAccount::Welcome);
    EXPECT_EQ(account->tone(), "Sıcak ve doğal");
    EXPECT_EQ(account->nextSend(), QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(account->preparationStartedAt(), clock.now());
    EXPECT_EQ(account->aiRemaining(), std::nullopt);
    EXPECT_EQ(account->freeUsageLabel(), "Free · Kullanım bilgisi yükleniyor…");
    EXPECT_TRUE(account->favoriteAppPaths().isEmpty());

    preferences->set(core::profileChoices::favoriteAppPaths.name, QStringList{"/usr/share/applications/a.desktop"});
    preferences->set(core::profileChoices::notificationSources.name, QStringLiteral("not a list"));
    const auto reloaded = makeAccount();
    EXPECT_EQ(reloaded->favoriteAppPaths(), QSet<QString>{"/usr/share/applications/a.desktop"});
    EXPECT_TRUE(reloaded->notificationAppIDs().isEmpty());
}

TEST_F(AccountStateTest, EmailChangeClearsTheSuggestionOnlyWhenItDiffers) {
    account->setEmail("ali@gmial.com");
    account->sendCode();
    ASSERT_EQ(account->emailSuggestion(), "ali@gmail.com");
    account->setEmail("ali@gmial.com");
    EXPECT_EQ(account->emailSuggestion(), "ali@gmail.com");
    account->setEmail("veli@gmial.com");
    EXPECT_EQ(account->emailSuggestion(), std::nullopt);
}

TEST_F(AccountStateTest, UsageRefreshAndLabel) {
    account->refreshUsage();  // signed out: nothing is sent
    EXPECT_EQ(requestCount("GET", "/api/profile"), 0);
    signIn();
    EXPECT_EQ(account->freeUsageLabel(), "Free · 17/20 AI hakkı");

    answerProfile(QJsonObject{{"membership", QJsonObject{{"aiRemaining", 5}}}});
    await(account->refreshUsage());
    EXPECT_EQ(account->aiRemaining(), 5);
    EXPECT_EQ(account->aiLimit(), std::nullopt);
    EXPECT_EQ(account->freeUsageLabel(), "Free · 5/20 AI hakkı");

    for (const QJsonObject& unusable :
         {QJsonObject{}, QJsonObject{{"membership", QJsonObject{{"aiRemaining", "3"}, {"aiLimit", 9}}}},
          QJsonObject{{"membership", QJsonObject{{"aiRemaining", 2.5}}}}}) {
        answerProfile(unusable);
        await(account->refreshUsage());
        EXPECT_EQ(account->aiRemaining(), 5);
    }
    server.route("GET", "/api/profile", answer(500));
    await(account->refreshUsage());
    EXPECT_EQ(account->aiRemaining(), 5);
    EXPECT_EQ(account->error(), std::nullopt);

    answerProfile(QJsonObject{{"membership", QJsonObject{{"aiRemaining", 0}, {"aiLimit", 20}}}});
    await(account->refreshUsage());
    EXPECT_EQ(account->freeUsageLabel(), "Free · 0/20 AI hakkı");
}

TEST_F(AccountStateTest, AccountRequestTexts) {
    struct Case {
        const char* path;
        Response response;
        QString expected;
    };
    const QJsonObject message{{"message", "Profil kilitli"}};
    const Case cases[] = {
        {"/api/auth/sign-in/email-otp", Response::json(403, message),
         "Bilgilerini ve giriş kodunu kontrol et. Kodun süresi dolmuş olabilir."},
        {"/api/auth/sign-in/email-otp", Response::json(400, QJsonObject()),
         "Bilgilerini ve giriş kodunu kontrol et. Kodun süresi dolmuş olabilir."},
        {"/api/auth/sign-in/email-otp", Response::json(500, message),
         "Şu an bağlantı kuramadım. Biraz sonra tekrar deneyelim."},
        {"/api/auth/sign-in/email-otp", Response::json(429, QJsonObject()),
         "Biraz hızlı gittik. Bir dakika sonra yeniden deneyelim."},
        {"/api/profile", Response::json(500, message), "Profil kilitli"},
        {"/api/profile", Response::json(500, QJsonObject{{"message", ""}}),
         "Şu an bağlantı kuramadım. Biraz sonra tekrar deneyelim."},
        {"/api/profile", Response::json(403, QJsonObject()), "Bilgilerini kontrol edip yeniden deneyelim."},
        {"/api/profile", Response::redirect(302, server.url("/api/elsewhere").toString()),
         "Şu an bağlantı kuramadım. Biraz sonra tekrar deneyelim."},
        {"/api/profile", dropped(), "Bağlantı kesildi. İnternetini kontrol edip tekrar deneyelim."},
    };
    for (const Case& c : cases) {
        server.route(c.path == QStringLiteral("/api/profile") ? "GET" : "POST", c.path, c.response);
        auto fresh = makeAccount();
        fresh->setEmail("ali@example.com");
        fresh->setCode(kCode);
        fresh->verify();
        ASSERT_TRUE(waitUntil([&] { return !fresh->busy(); }));
        EXPECT_EQ(fresh->error(), c.expected) << c.path << " " << c.response.status;
        EXPECT_TRUE(server.requests("GET", "/api/elsewhere").isEmpty());
        server.route("POST", "/api/auth/sign-in/email-otp", Response::json(200, QJsonObject{{"token", kToken}}));
        answerProfile(profileReply());
    }
}

TEST_F(AccountStateTest, ExpiredSessionSignsOutLocallyAndKeepsTheChoices) {
    signIn();
    account->setName("Ali Veli");
    account->setFavoriteAppPaths({"/apps/a.desktop"});
    preferences->set(core::profileChoices::favoriteAppPaths.name, QStringList{"/apps/a.desktop"});
    neighbours.journal.clear();

    server.route("GET", "/api/profile", answer(401));
    await(account->refreshUsage());

    EXPECT_FALSE(account->signedIn());
    EXPECT_FALSE(account->hasSession());
    EXPECT_EQ(account->step(), MokuAccount::SignIn);
    EXPECT_EQ(account->aiRemaining(), std::nullopt);
    EXPECT_EQ(account->email(), "ali@example.com");
    EXPECT_EQ(account->name(), "Ali Veli");
    EXPECT_EQ(account->favoriteAppPaths(), QSet<QString>{"/apps/a.desktop"});
    EXPECT_TRUE(preferences->contains(core::profileChoices::favoriteAppPaths.name));
    EXPECT_EQ(server::MokuServerAPI::credential(origin()), std::nullopt);
    EXPECT_EQ(secrets.itemCount(), 0);
    EXPECT_TRUE(neighbours.journal.isEmpty()) << neighbours.journal.join(", ").toStdString();
}

// A reply to a request made under the previous session arrives after a sign-out
// and a new sign-in: it concerns neither the new session nor its allowance.
class LateReplyTest : public AccountStateTest {
protected:
    static inline const QString kNewToken = QStringLiteral("tok-9c21");

    // Signs in, starts an allowance refresh whose answer (for the first token
    // only) comes late, then signs out and in again with a new token.
    QCoro::Task<> refreshAcrossANewSession(const Response& late) {
        signIn();
        server.route("GET", "/api/profile", [late](const RecordedRequest& request) {
            if (request.header("Authorization") == "Bearer " + kToken.toUtf8()) return late;
            return Response::json(200, profileReply());
        });
        server.clearRequests();
        QCoro::Task<> refresh = account->refreshUsage();
        EXPECT_TRUE(server.waitForRequests(1));
        account->signOutLocally(false);
        server.route("POST", "/api/auth/sign-in/email-otp", Response::json(200, QJsonObject{{"token", kNewToken}}));
        signIn();
        return refresh;
    }
};

TEST_F(LateReplyTest, ALate401LeavesTheNewSessionSignedIn) {
    await(refreshAcrossANewSession(delayed(1500ms, answer(401))));
    EXPECT_TRUE(account->signedIn());
    EXPECT_TRUE(account->hasSession());
    EXPECT_EQ(server::MokuServerAPI::credential(origin()), kNewToken);
    EXPECT_EQ(storedToken(origin()), kNewToken);
}

TEST_F(LateReplyTest, ALateAllowanceIsNotTheNewAccounts) {
    const QJsonObject oldAllowance{{"membership", QJsonObject{{"aiRemaining", 3}, {"aiLimit", 20}}}};
    await(refreshAcrossANewSession(delayed(1500ms, Response::json(200, oldAllowance))));
    EXPECT_EQ(account->aiRemaining(), 17);
}

TEST_F(AccountStateTest, WorkspaceSyncSwitchIsPerAccountAndOrigin) {
    account->enableWorkspaceSync();  // signed out: nothing
    EXPECT_TRUE(neighbours.journal.filter("pocket").isEmpty());

    // The server spells the address with capitals; the switch belongs to the address in lower case.
    QJsonObject reply = profileReply();
    reply.insert("email", "Ali@Example.COM");
    answerProfile(reply);
    signIn("ali@example.com");
    ASSERT_EQ(account->email(), "Ali@Example.COM");
    EXPECT_FALSE(account->workspaceSyncEnabled());
    account->enableWorkspaceSync();
    EXPECT_TRUE(account->workspaceSyncEnabled());
    EXPECT_EQ(preferences->boolean(syncKey(origin(), "ali@example.com")), true);
    EXPECT_FALSE(preferences->contains(syncKey(origin(), "Ali@Example.COM")));
    EXPECT_EQ(neighbours.journal.last(), "pocket.connect " + origin() + "|ali@example.com");
    EXPECT_EQ(neighbours.pocket.transportOrigin, origin());
    EXPECT_EQ(neighbours.pocket.transportToken, kToken);

    // The same address on another server has its own switch.
    auto elsewhere = makeAccount(QStringLiteral("https://api.example.com"));
    elsewhere->setEmail("ali@example.com");
    EXPECT_FALSE(elsewhere->workspaceSyncEnabled());

    // The switch outlives the sign-out, which disconnects the drawers.
    account->logout();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(neighbours.journal.contains("pocket.synchronize"));
    EXPECT_TRUE(neighbours.journal.contains("pocket.disconnect"));
    EXPECT_EQ(preferences->boolean(syncKey(origin(), "ali@example.com")), true);

    // Signed in without an origin there is nothing to switch on.
    auto detached = makeAccount(QString());
    detached->enableWorkspaceSync();
    EXPECT_FALSE(detached->workspaceSyncEnabled());
}

}  // namespace
}  // namespace tavlo::test

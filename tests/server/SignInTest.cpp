#include <QFile>
#include <QLoggingCategory>

#include "core/ProfileChoices.h"
#include "core/ZiboLanguage.h"
#include "server/AccountFixture.h"
#include "server/MokuAccountKeychain.h"
#include "server/MokuVoiceError.h"
#include "server/MokuWorkspaceAPI.h"

namespace tavlo::test {
namespace {

using server::MokuAccount;
using namespace std::chrono_literals;

class SignInTest : public AccountTest {};

TEST_F(SignInTest, SendsTheCodeToTheNormalisedAddress) {
    account->setEmail("  Ali@Example.COM \n");
    account->sendCode();
    ASSERT_TRUE(settled());

    const RecordedRequest sent = server.requests("POST", "/api/auth/email-otp/send-verification-otp").value(0);
    EXPECT_EQ(sent.json().object(), (QJsonObject{{"email", "ali@example.com"}, {"type", "sign-in"}}));
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    EXPECT_EQ(sent.header("Origin"), origin().toUtf8());
    EXPECT_EQ(sent.header("X-Zibo-Language"), core::ZiboLanguage::code().toUtf8());
    EXPECT_FALSE(sent.hasHeader("Authorization"));
    EXPECT_EQ(account->email(), "ali@example.com");
    EXPECT_TRUE(account->sent());
    EXPECT_EQ(account->nextSend(), clock.now().addSecs(60));
    EXPECT_EQ(account->localTestCode(), kCode);
    EXPECT_EQ(account->error(), std::nullopt);

    const RecordedRequest testCode = server.requests("GET", "/api/test/latest-otp").value(0);
    EXPECT_EQ(testCode.method, "GET");
    EXPECT_FALSE(testCode.hasHeader("Content-Type"));
    EXPECT_EQ(testCode.query.queryItemValue("email", QUrl::FullyDecoded), "ali@example.com");
}

TEST_F(SignInTest, TheTestCodeQueryKeepsPlusAndAmpersandInTheAddress) {
    account->setEmail("a+b&c=d@example.com");
    account->sendCode();
    ASSERT_TRUE(settled());
    const RecordedRequest testCode = server.requests("GET", "/api/test/latest-otp").value(0);
    EXPECT_EQ(testCode.target, "/api/test/latest-otp?email=a%2Bb%26c%3Dd%40example.com");
    EXPECT_EQ(testCode.query.queryItemValue("email", QUrl::FullyDecoded), "a+b&c=d@example.com");
}

TEST_F(SignInTest, AddressChecks) {
    const std::pair<QString, bool> cases[] = {
        {"@", true},
        {"ali@", true},
        {"ali veli@example.com", false},
        {"ali.example.com", false},
        {QString(243, 'a') + "@example.com", false},  // 255 characters
        {QString(242, 'a') + "@example.com", true},   // 254 characters
    };
    for (const auto& [address, accepted] : cases) {
        auto fresh = makeAccount();
        fresh->setEmail(address);
        fresh->sendCode();
        ASSERT_TRUE(waitUntil([&] { return !fresh->busy(); }));
        EXPECT_EQ(fresh->sent(), accepted) << address.toStdString();
        if (!accepted) {
            EXPECT_EQ(fresh->error(), "Geçerli bir e-posta adresi yaz.");
        }
    }
}

TEST_F(SignInTest, ResendWaitsSixtySeconds) {
    account->setEmail("ali@example.com");
    account->sendCode();
    ASSERT_TRUE(settled());
    clock.advance(20s);
    account->sendCode();
    EXPECT_EQ(account->error(), "Yeni kod için 40 saniye bekle.");
    clock.advance(39200ms);
    account->sendCode();
    EXPECT_EQ(account->error(), "Yeni kod için 1 saniye bekle.");
    EXPECT_EQ(requestCount("POST", "/api/auth/email-otp/send-verification-otp"), 1);
    clock.advance(800ms);
    account->sendCode();
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCount("POST", "/api/auth/email-otp/send-verification-otp"), 2);
    EXPECT_EQ(account->error(), std::nullopt);
}

TEST_F(SignInTest, AFailedSendChangesOnlyTheError) {
    server.route("POST", "/api/auth/email-otp/send-verification-otp", Response::json(429, QJsonObject()));
    account->setEmail("ali@example.com");
    account->sendCode();
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->error(), "Biraz hızlı gittik. Bir dakika sonra yeniden deneyelim.");
    EXPECT_FALSE(account->sent());
    EXPECT_LT(account->nextSend(), clock.now());
}

TEST_F(SignInTest, TypoSuggestionAcceptedOrRejected) {
    account->setEmail("ali@gmial.com");
    account->sendCode();
    EXPECT_EQ(account->emailSuggestion(), "ali@gmail.com");
    EXPECT_EQ(requestCount("POST", "/api/auth/email-otp/send-verification-otp"), 0);
    account->resolveSuggestion(true);
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->email(), "ali@gmail.com");
    EXPECT_EQ(account->emailSuggestion(), std::nullopt);
    EXPECT_EQ(requestCount("POST", "/api/auth/email-otp/send-verification-otp"), 1);

    auto rejecting = makeAccount();
    rejecting->setEmail("veli@gmial.com");
    rejecting->sendCode();
    rejecting->resolveSuggestion(false);
    ASSERT_TRUE(waitUntil([&] { return !rejecting->busy(); }));
    EXPECT_EQ(server.requests("POST", "/api/auth/email-otp/send-verification-otp").last().json()["email"],
              "veli@gmial.com");
    clock.advance(61s);
    rejecting->sendCode();  // the same address is never questioned again
    ASSERT_TRUE(waitUntil([&] { return !rejecting->busy(); }));
    EXPECT_EQ(requestCount("POST", "/api/auth/email-otp/send-verification-otp"), 3);
    clock.advance(61s);
    rejecting->setEmail("veli@hotmial.com");
    rejecting->sendCode();
    EXPECT_EQ(rejecting->emailSuggestion(), "veli@hotmail.com");
}

TEST_F(SignInTest, CodeFormat) {
    for (const QString& code : {QString("12345"), QString("1234567"), QString("12 456"), QString("12a456"),
                                QString::fromUtf8("١٢٣٤٥٦"), QString(" 123456"), QString("123456\n")}) {
        account->setCode(code);
        account->verify();
        EXPECT_EQ(account->error(), "E-postandaki 6 haneli kodu yaz.") << code.toStdString();
    }
    EXPECT_EQ(requestCount("POST", "/api/auth/sign-in/email-otp"), 0);
    account->setEmail("ali@example.com");
    account->setCode("012345");
    account->verify();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requests("POST", "/api/auth/sign-in/email-otp").value(0).json().object(),
              (QJsonObject{{"email", "ali@example.com"}, {"otp", "012345"}}));
}

TEST_F(SignInTest, SignInStoresTheSessionAndReadsTheProfile) {
    account->begin();
    EXPECT_EQ(account->step(), MokuAccount::SignIn);
    signIn();
    EXPECT_TRUE(account->hasSession());
    EXPECT_EQ(storedToken(origin()), kToken);
    EXPECT_EQ(server::MokuServerAPI::credential(origin()), kToken);
    EXPECT_EQ(server.requests("GET", "/api/profile").last().header("Authorization"), "Bearer " + kToken.toUtf8());
    EXPECT_EQ(account->step(), MokuAccount::Profile);
    EXPECT_FALSE(account->saved());
    EXPECT_TRUE(account->code().isEmpty());
    EXPECT_FALSE(account->sent());
    EXPECT_EQ(account->localTestCode(), std::nullopt);
    EXPECT_EQ(account->aiRemaining(), 17);
    EXPECT_EQ(neighbours.journal, QStringList{"voice.signIn " + origin() + "|ali@example.com"});

    account->next();
    neighbours.onboarding.complete_ = true;
    account->sendCode();  // too early: a wait text
    ASSERT_TRUE(account->error().has_value());
    account->begin();
    EXPECT_EQ(account->error(), std::nullopt);
    EXPECT_EQ(account->step(), MokuAccount::Profile);  // no profile saved yet
}

TEST_F(SignInTest, ProfileReplyFillsTheAccount) {
    neighbours.onboarding.complete_ = true;
    answerProfile(profileReply(QJsonObject{{"name", "Ali Veli"},
                                           {"profession", "Mimar"},
                                           {"age", 34},
                                           {"gender", "Erkek"},
                                           {"abilities", QJsonArray{"calendar", "shortcuts"}}}));
    signIn();
    EXPECT_TRUE(account->saved());
    EXPECT_EQ(account->step(), MokuAccount::Done);
    EXPECT_EQ(account->name(), "Ali Veli");
    EXPECT_EQ(account->age(), "34");
    EXPECT_EQ(account->tone(), "Sıcak ve doğal");
    EXPECT_EQ(account->abilities(), (QSet<QString>{"calendar", "shortcuts"}));

    // A profile edit reads the profile again.
    server.route("PATCH", "/api/profile", Response::json(200, QJsonObject()));
    answerProfile(profileReply(QJsonObject{{"name", 5}, {"age", "30"}, {"tone", "Kısa ve net"}}));
    await(
        account->updateSettings(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Kısa ve net"), std::nullopt));
    EXPECT_EQ(account->name(), QString());
    EXPECT_EQ(account->age(), QString());
    EXPECT_EQ(account->tone(), "Kısa ve net");

    answerProfile(QJsonObject{{"email", "ali@example.com"}});
    await(account->updateSettings(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("x"), std::nullopt));
    EXPECT_FALSE(account->saved());
    EXPECT_EQ(account->profession(), QString());
    EXPECT_EQ(account->tone(), "Sıcak ve doğal");
    EXPECT_EQ(account->aiRemaining(), std::nullopt);
}

TEST_F(SignInTest, ASignInReplyWithoutATokenFails) {
    for (const QJsonObject& reply : {QJsonObject{}, QJsonObject{{"token", ""}}, QJsonObject{{"token", 7}}}) {
        server.route("POST", "/api/auth/sign-in/email-otp", Response::json(200, reply));
        account->setEmail("ali@example.com");
        account->setCode(kCode);
        account->verify();
        ASSERT_TRUE(settled());
        EXPECT_EQ(account->error(), "Oturum oluşturulamadı. Yeniden deneyelim.");
        EXPECT_FALSE(account->hasSession());
    }
}

// A code the server refuses, before any session exists, is told as a refused code: the address, the code and the
// step stay for the user to correct it or ask for a new one.
TEST_F(SignInTest, ARefusedCodeIsToldAsARefusedCodeAndKeepsTheCodeStep) {
    for (const int status : {400, 401, 403}) {
        server.route("POST", "/api/auth/sign-in/email-otp", Response::json(status, QJsonObject{{"message", "nope"}}));
        auto fresh = makeAccount();
        fresh->setEmail("ali@example.com");
        fresh->sendCode();
        ASSERT_TRUE(waitUntil([&] { return !fresh->busy(); }));
        ASSERT_TRUE(fresh->sent());
        fresh->setCode("111111");
        fresh->verify();
        ASSERT_TRUE(waitUntil([&] { return !fresh->busy(); }));
        EXPECT_EQ(fresh->error(), "Bilgilerini ve giriş kodunu kontrol et. Kodun süresi dolmuş olabilir.") << status;
        EXPECT_FALSE(fresh->hasSession()) << status;
        EXPECT_TRUE(fresh->sent()) << status;
        EXPECT_EQ(fresh->code(), "111111") << status;
        EXPECT_EQ(fresh->email(), "ali@example.com") << status;
        clock.advance(61s);
    }
}

TEST_F(SignInTest, AKeychainFailureLeavesASessionForThisRunOnly) {
    secrets.failNextSave();
    signIn();
    EXPECT_EQ(account->error(),
              "Giriş yaptın, ama oturumu anahtarlığa kaydedemedim. Zibo’yu yeniden açtığında tekrar giriş yapman "
              "gerekebilir.");
    EXPECT_EQ(secrets.itemCount(), 0);
    EXPECT_EQ(server::MokuServerAPI::credential(origin()), kToken);
}

TEST_F(SignInTest, AFailedProfileReadKeepsTheSessionForTheNextVerify) {
    server.route("GET", "/api/profile", answer(500));
    account->setEmail("ali@example.com");
    account->setCode(kCode);
    account->verify();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(account->signedIn());
    EXPECT_TRUE(account->hasSession());
    EXPECT_EQ(storedToken(origin()), kToken);

    answerProfile(profileReply());
    account->setCode("");
    account->verify();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(account->signedIn());
    EXPECT_EQ(requestCount("POST", "/api/auth/sign-in/email-otp"), 1);
    EXPECT_EQ(account->step(), MokuAccount::Profile);
}

TEST_F(SignInTest, ActionsAreDroppedWhileOneRuns) {
    server.route("POST", "/api/auth/email-otp/send-verification-otp", delayed(300ms));
    account->setEmail("ali@example.com");
    account->sendCode();
    EXPECT_TRUE(account->busy());
    account->changeEmail();
    account->setCode(kCode);
    account->verify();
    account->logout();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requests().size(), 2);  // the code and the local test code
    EXPECT_TRUE(account->sent());

    account->changeEmail();
    EXPECT_FALSE(account->sent());
    EXPECT_EQ(account->localTestCode(), std::nullopt);
    EXPECT_EQ(account->email(), "ali@example.com");
    EXPECT_GT(account->nextSend(), clock.now());
}

TEST_F(SignInTest, RestoreBringsTheStoredSessionBackOnce) {
    server::MokuAccountKeychain::save(kToken, origin());
    const int readsBefore = secrets.readCount();
    account->restore();
    account->restore();
    ASSERT_TRUE(settled());
    EXPECT_EQ(secrets.readCount(), readsBefore + 1);
    EXPECT_TRUE(account->signedIn());
    EXPECT_EQ(account->step(), MokuAccount::Profile);
    EXPECT_EQ(server::MokuServerAPI::credential(origin()), kToken);
    EXPECT_EQ(requestCount("GET", "/api/profile"), 1);

    // No server configured: nothing, and no second try in this run.
    auto unconfigured = makeAccount(QString());
    unconfigured->restore();
    EXPECT_FALSE(unconfigured->busy());
}

TEST_F(SignInTest, AFailedRestoreMayTryAgainUnlessTheSessionExpired) {
    server::MokuAccountKeychain::save(kToken, origin());
    server.route("GET", "/api/profile", answer(503));
    account->restore();
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->error(), "Şu an bağlantı kuramadım. Biraz sonra tekrar deneyelim.");
    account->restore();
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCount("GET", "/api/profile"), 2);

    server.route("GET", "/api/profile", answer(401));
    account->restore();
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->error(), "Oturumun sona ermiş. Yeniden giriş yapalım.");
    EXPECT_FALSE(account->hasSession());
    account->restore();
    EXPECT_EQ(requestCount("GET", "/api/profile"), 3);
}

TEST_F(SignInTest, LogoutEndsTheSessionEverywhereAndClearsTheChoices) {
    neighbours.onboarding.complete_ = true;
    signIn();
    account->setName("Ali");
    account->setFavoriteAppPaths({"/apps/a.desktop"});
    preferences->set(core::profileChoices::favoriteAppPaths.name, QStringList{"/apps/a.desktop"});
    preferences->set(core::profileChoices::notificationSources.name, QStringList{"slack"});
    neighbours.journal.clear();

    account->logout();
    ASSERT_TRUE(settled());
    const RecordedRequest signOut = server.requests("POST", "/api/auth/sign-out").value(0);
    EXPECT_EQ(signOut.json().object(), QJsonObject());
    EXPECT_EQ(signOut.header("Authorization"), "Bearer " + kToken.toUtf8());
    EXPECT_EQ(neighbours.journal, (QStringList{"notifications.cancelSelfTest", "notifications.resetContentCapture",
                                               "notifications.resetInbox", "voice.signOut", "onboarding.reset"}));
    EXPECT_FALSE(account->signedIn());
    EXPECT_EQ(account->step(), MokuAccount::SignIn);
    EXPECT_EQ(account->email(), QString());
    EXPECT_EQ(account->name(), QString());
    EXPECT_TRUE(account->favoriteAppPaths().isEmpty());
    EXPECT_FALSE(preferences->contains(core::profileChoices::favoriteAppPaths.name));
    EXPECT_FALSE(preferences->contains(core::profileChoices::notificationSources.name));
    EXPECT_EQ(secrets.itemCount(), 0);
    EXPECT_EQ(server::MokuServerAPI::credential(origin()), std::nullopt);

    // A failed sign-out request still ends the local session.
    signIn();
    server.route("POST", "/api/auth/sign-out", dropped());
    account->logout();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(account->signedIn());
    EXPECT_EQ(account->error(), std::nullopt);
}

// When the stored session cannot be deleted at sign-out, the old token must
// still never be used again: not by requests and not by a restore after a restart.
TEST_F(SignInTest, LogoutWhoseDeletionFailsStillEndsTheSession) {
    configureServer();
    signIn();
    secrets.failRemovals(true);
    account->logout();
    ASSERT_TRUE(settled());
    EXPECT_EQ(storedToken(origin()), kToken);  // the store kept it

    server.clearRequests();
    const server::MokuWorkspaceAPI api(clock);
    EXPECT_THROW(await(api.request("/api/notes")), server::MokuVoiceError);
    EXPECT_TRUE(server.requests().isEmpty());

    server::SessionVault& restarted = restartVault();
    auto nextRun = makeAccount();
    nextRun->restore();
    EXPECT_FALSE(nextRun->busy());
    EXPECT_FALSE(nextRun->hasSession());
    EXPECT_TRUE(server.requests().isEmpty());

    // Once the store lets go, a later restore deletes the item for good.
    secrets.failRemovals(false);
    makeAccount()->restore();
    EXPECT_EQ(secrets.itemCount(), 0);
    EXPECT_FALSE(restarted.removalPending(origin()));
}

TEST_F(SignInTest, TheTokenNeverReachesTheLogOrThePreferences) {
    static QStringList messages;
    messages.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    signIn();
    secrets.failRemovals(true);
    account->logout();
    ASSERT_TRUE(settled());
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    EXPECT_FALSE(messages.isEmpty());
    EXPECT_FALSE(messages.join('\n').contains(kToken));
    QFile written(preferencesPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray stored = written.readAll();
    EXPECT_TRUE(stored.contains(server::SessionVault::pendingRemoval.name.toUtf8()));
    EXPECT_FALSE(stored.contains(kToken.toUtf8()));
}

}  // namespace
}  // namespace tavlo::test

#pragma once

#include <QJsonObject>
#include <memory>

#include "server/MokuAccount.h"
#include "server/MokuServerAPI.h"
#include "server/RecordingNeighbours.h"
#include "server/ServerFixture.h"

namespace tavlo::test {

// An account on the loopback server with recording neighbours, and the
// server's sign-in endpoints answering as a local test server does.
class AccountTest : public ServerTest {
protected:
    static inline const QString kToken = QStringLiteral("tok-7f3a");
    static inline const QString kCode = QStringLiteral("482913");

    AccountTest() {
        server.route("POST", "/api/auth/email-otp/send-verification-otp", Response::json(200, QJsonObject()));
        server.route("GET", "/api/test/latest-otp", Response::json(200, QJsonObject{{"otp", kCode}}));
        server.route("POST", "/api/auth/sign-in/email-otp", Response::json(200, QJsonObject{{"token", kToken}}));
        server.route("POST", "/api/auth/sign-out", Response::json(200, QJsonObject()));
        answerProfile(profileReply());
        account = makeAccount();
    }

    std::unique_ptr<server::MokuAccount> makeAccount(std::optional<QString> accountOrigin = std::nullopt) {
        return std::make_unique<server::MokuAccount>(
            server::AccountEnvironment{clock, clock, *preferences, neighbours.neighbours()},
            accountOrigin.value_or(origin()));
    }

    static QJsonObject profileReply(const QJsonValue& profile = QJsonValue::Undefined) {
        QJsonObject reply{{"email", "ali@example.com"},
                          {"membership", QJsonObject{{"aiRemaining", 17}, {"aiLimit", 20}}}};
        if (!profile.isUndefined()) reply.insert("profile", profile);
        return reply;
    }
    void answerProfile(const QJsonObject& reply) { server.route("GET", "/api/profile", Response::json(200, reply)); }

    bool settled() {
        return waitUntil([&] { return !account->busy(); });
    }

    // Sends a code to `email` and signs in with it.
    void signIn(const QString& email = QStringLiteral("ali@example.com")) {
        account->setEmail(email);
        account->sendCode();
        ASSERT_TRUE(settled());
        ASSERT_TRUE(account->sent()) << account->error().value_or("").toStdString();
        account->setCode(kCode);
        account->verify();
        ASSERT_TRUE(settled());
        ASSERT_TRUE(account->signedIn()) << account->error().value_or("").toStdString();
    }

    int requestCount(const QByteArray& method, const QString& path) const {
        return static_cast<int>(server.requests(method, path).size());
    }

    RecordingNeighbours neighbours;
    std::unique_ptr<server::MokuAccount> account;
};

}  // namespace tavlo::test

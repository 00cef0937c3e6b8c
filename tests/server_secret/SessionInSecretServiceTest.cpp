// libsecret's GLib headers must come before Qt's, which define "signals".
#include <libsecret/secret.h>

#include <gtest/gtest.h>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonObject>
#include <QTest>

#include "base/DeploymentConfig.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/linux/LinuxSecretStore.h"
#include "server/MokuAccount.h"
#include "server/MokuServerAPI.h"
#include "server/RecordingNeighbours.h"
#include "server/SessionVault.h"
#include "support/LoopbackHttpServer.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::test {
namespace {

const char* kService = "com.domren.tavlo.server-secret-test";

// What the keyring holds for (service, account), read past tavlo's own code.
std::optional<QString> keyringItem(const QString& account) {
    static const SecretSchema anySchema = [] {
        SecretSchema schema{};
        schema.name = "com.domren.tavlo.GenericPassword";
        schema.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        schema.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        schema.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return schema;
    }();
    GError* error = nullptr;
    gchar* value = secret_password_lookup_sync(&anySchema, nullptr, &error, "service", kService, "account",
                                               account.toUtf8().constData(), nullptr);
    if (error != nullptr) g_error_free(error);
    if (value == nullptr) return std::nullopt;
    const QString text = QString::fromUtf8(value);
    secret_password_free(value);
    return text;
}

class SessionInSecretServiceTest : public ::testing::Test {
protected:
    SessionInSecretServiceTest() {
        environment.set("MOKU_KEYCHAIN_SERVICE", kService);
        environment.unset("MOKU_API_URL");
        base::DeploymentConfig::overrideForTesting(base::DeploymentConfig());
        server::SessionVault::install(vault.get());
        server.route("POST", "/api/auth/email-otp/send-verification-otp", Response::json(200, QJsonObject()));
        server.route("GET", "/api/test/latest-otp", Response::json(200, QJsonObject{{"otp", "123456"}}));
        server.route("POST", "/api/auth/sign-in/email-otp", Response::json(200, QJsonObject{{"token", "tok-real"}}));
        server.route("POST", "/api/auth/sign-out", Response::json(200, QJsonObject()));
        server.route("GET", "/api/profile", Response::json(200, QJsonObject{{"email", "ali@example.com"}}));
    }
    ~SessionInSecretServiceTest() override {
        server::SessionVault::install(nullptr);
        base::DeploymentConfig::clearOverrideForTesting();
    }

    std::unique_ptr<server::MokuAccount> makeAccount() {
        return std::make_unique<server::MokuAccount>(
            server::AccountEnvironment{clock, clock, *preferences, neighbours.neighbours()}, origin());
    }
    void restart() {
        vault = std::make_unique<server::SessionVault>(keyring, *preferences);
        server::SessionVault::install(vault.get());
    }
    static bool settled(server::MokuAccount& account) {
        return QTest::qWaitFor([&] { return !account.busy(); }, 5000);
    }
    QString origin() const { return server.origin().toString(); }

    TemporaryEnvironment environment;
    platform::LinuxSecretStore keyring;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    std::unique_ptr<server::SessionVault> vault = std::make_unique<server::SessionVault>(keyring, *preferences);
    core::FakeClock clock;
    LoopbackHttpServer server;
    RecordingNeighbours neighbours;
};

TEST_F(SessionInSecretServiceTest, SignInRestoreAndSignOut) {
    auto account = makeAccount();
    account->setEmail("ali@example.com");
    account->sendCode();
    ASSERT_TRUE(settled(*account));
    account->setCode("123456");
    account->verify();
    ASSERT_TRUE(settled(*account));
    ASSERT_TRUE(account->signedIn());
    EXPECT_EQ(account->error(), std::nullopt);
    EXPECT_EQ(keyringItem(origin()), "tok-real");
    EXPECT_EQ(keyringItem("https://api.example.com"), std::nullopt);

    // The next run finds the session in the keyring.
    restart();
    auto nextRun = makeAccount();
    EXPECT_EQ(server::MokuServerAPI::credential(origin()), "tok-real");
    nextRun->restore();
    ASSERT_TRUE(settled(*nextRun));
    EXPECT_TRUE(nextRun->signedIn());
    EXPECT_EQ(server.requests("GET", "/api/profile").last().header("Authorization"), "Bearer tok-real");

    nextRun->logout();
    ASSERT_TRUE(settled(*nextRun));
    EXPECT_EQ(keyringItem(origin()), std::nullopt);
    EXPECT_EQ(server::MokuServerAPI::credential(origin()), std::nullopt);
    EXPECT_FALSE(vault->removalPending(origin()));

    // Nothing asked the user for the keyring password.
    QFile prompts(qEnvironmentVariable("TAVLO_TEST_PROMPT_LOG"));
    EXPECT_FALSE(prompts.exists() && prompts.size() > 0);
}

}  // namespace
}  // namespace tavlo::test

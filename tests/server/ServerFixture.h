#pragma once

#include <gtest/gtest.h>
#include <QTest>
#include <functional>
#include <memory>

#include "base/DeploymentConfig.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/memory/MemorySecretStore.h"
#include "server/SessionVault.h"
#include "support/AwaitTask.h"
#include "support/LoopbackHttpServer.h"
#include "support/TemporaryEnvironment.h"

namespace tavlo::test {

// Answers of the loopback server.
inline Response answer(int status, const QByteArray& body = {}) {
    Response response;
    response.status = status;
    response.body = body;
    return response;
}
inline Response delayed(std::chrono::milliseconds delay, Response response = answer(200)) {
    response.delay = delay;
    return response;
}
inline Response dropped() {
    Response response;
    response.drop = true;
    return response;
}
inline Response hanging() {
    Response response;
    response.hang = true;
    return response;
}

// A private home, no configured server, an in-memory secret store and
// preferences behind the session vault, a fake clock and a loopback server
// playing the maker's server.
class ServerTest : public ::testing::Test {
protected:
    ServerTest() {
        environment.unset("MOKU_API_URL");
        environment.unset("MOKU_KEYCHAIN_SERVICE");
        base::DeploymentConfig::overrideForTesting(base::DeploymentConfig());
        server::SessionVault::install(vault.get());
    }
    ~ServerTest() override {
        server::SessionVault::install(nullptr);
        base::DeploymentConfig::clearOverrideForTesting();
    }

    QString origin() const { return server.origin().toString(); }
    // Makes the loopback server the configured one.
    void configureServer() { environment.set("MOKU_API_URL", origin().toUtf8()); }
    QString storedToken(const QString& forOrigin) const {
        return QString::fromUtf8(
            secrets.item(QStringLiteral("com.domren.tavlo.moku-account"), forOrigin).value_or(QByteArray()));
    }

    // For work started without a handle (account actions): spins the event
    // loop. The bound is generous: a loaded machine under the sanitizers took
    // over five seconds to see an aborted request end.
    static bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 30000); }

    TemporaryEnvironment environment;
    platform::MemorySecretStore secrets;
    std::unique_ptr<core::Preferences> preferences = std::make_unique<core::Preferences>(preferencesPath());
    std::unique_ptr<server::SessionVault> vault = std::make_unique<server::SessionVault>(secrets, *preferences);
    // A file, so that tests can check what reaches the disk.
    QString preferencesPath() const { return environment.path() + QStringLiteral("/preferences.json"); }
    // What a new run of the program would find: the same store and preferences.
    server::SessionVault& restartVault() {
        vault = std::make_unique<server::SessionVault>(secrets, *preferences);
        server::SessionVault::install(vault.get());
        return *vault;
    }
    core::FakeClock clock;
    LoopbackHttpServer server;
};

}  // namespace tavlo::test

#include "server/MokuAccountKeychain.h"
#include "server/MokuServerAPI.h"
#include "server/ServerFixture.h"

namespace tavlo::test {
namespace {

using server::MokuServerAPI;

class ServerOriginTest : public ServerTest {};

TEST_F(ServerOriginTest, OriginComesFromOverrideThenEnvironmentThenDeployment) {
    EXPECT_EQ(MokuServerAPI::origin(), QString());
    EXPECT_EQ(MokuServerAPI::credential(), std::nullopt);
    EXPECT_EQ(MokuServerAPI::endpoint("/api/profile", MokuServerAPI::origin()), std::nullopt);

    base::DeploymentConfig deployment;
    deployment.set(base::deployment_keys::kApiUrl, std::string("https://plist.example"));
    base::DeploymentConfig::overrideForTesting(deployment);
    EXPECT_EQ(MokuServerAPI::origin(), "https://plist.example");

    // Present but empty wins over the deployment value: no server.
    environment.set("MOKU_API_URL", "");
    EXPECT_EQ(MokuServerAPI::origin(), QString());
    environment.set("MOKU_API_URL", "https://env.example");
    EXPECT_EQ(MokuServerAPI::origin(), "https://env.example");
    EXPECT_EQ(MokuServerAPI::origin(QString()), QString());
    EXPECT_EQ(MokuServerAPI::origin(QStringLiteral("https://override.example")), "https://override.example");
}

TEST_F(ServerOriginTest, KeychainServiceComesFromEnvironmentThenDeploymentThenDefault) {
    EXPECT_EQ(MokuServerAPI::keychainService(), "com.domren.tavlo.moku-account");
    base::DeploymentConfig deployment;
    deployment.set(base::deployment_keys::kKeychainService, std::string("deployed.service"));
    base::DeploymentConfig::overrideForTesting(deployment);
    EXPECT_EQ(MokuServerAPI::keychainService(), "deployed.service");
    environment.set("MOKU_KEYCHAIN_SERVICE", "");
    EXPECT_EQ(MokuServerAPI::keychainService(), QString());
}

TEST_F(ServerOriginTest, EndpointRule) {
    struct Case {
        const char* origin;
        const char* path;
        const char* expected;  // nullptr: refused
    };
    const Case cases[] = {
        {"https://api.example.com", "/api/profile", "https://api.example.com/api/profile"},
        {"https://api.example.com/base/path", "/api/notes", "https://api.example.com/api/notes"},
        {"http://localhost:8080", "/api/notes", "http://localhost:8080/api/notes"},
        {"http://127.0.0.1:9", "/api/notes", "http://127.0.0.1:9/api/notes"},
        {"https://api.example.com:8443", "/api/notes?revision=7", "https://api.example.com:8443/api/notes?revision=7"},
        {"http://192.168.1.5", "/api/notes", nullptr},
        {"http://api.example.com", "/api/notes", nullptr},
        {"ftp://api.example.com", "/api/notes", nullptr},
        {"https://user@api.example.com", "/api/notes", nullptr},
        {"https://user:secret@api.example.com", "/api/notes", nullptr},
        {"https://api.example.com?x=1", "/api/notes", nullptr},
        {"https://api.example.com#top", "/api/notes", nullptr},
        {"https://", "/api/notes", nullptr},
        {"", "/api/notes", nullptr},
        {"localhost:8080", "/api/notes", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QUrl> url = MokuServerAPI::endpoint(c.path, c.origin);
        if (c.expected == nullptr) {
            EXPECT_EQ(url, std::nullopt) << c.origin;
        } else {
            ASSERT_TRUE(url.has_value()) << c.origin;
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), c.expected) << c.origin;
        }
    }
}

TEST_F(ServerOriginTest, PathSegmentKeepsTheRequestOnItsResource) {
    EXPECT_EQ(MokuServerAPI::pathSegment("9F1C-AB"), "9F1C-AB");
    EXPECT_EQ(MokuServerAPI::pathSegment("a/b"), "a%2Fb");
    EXPECT_EQ(MokuServerAPI::pathSegment("a?b#c"), "a%3Fb%23c");
    EXPECT_EQ(MokuServerAPI::pathSegment("%2E%2E"), "%252E%252E");
    EXPECT_EQ(MokuServerAPI::pathSegment("not..parent"), "not..parent");
    for (const char* unusable : {"", ".", ".."}) EXPECT_EQ(MokuServerAPI::pathSegment(unusable), std::nullopt);

    const QUrl url = *MokuServerAPI::endpoint("/api/notes/" + *MokuServerAPI::pathSegment("../../admin?x#y"),
                                              "https://api.example.com");
    EXPECT_EQ(url.path(QUrl::FullyEncoded), "/api/notes/..%2F..%2Fadmin%3Fx%23y");
    EXPECT_FALSE(url.hasQuery());
    EXPECT_FALSE(url.hasFragment());
}

TEST_F(ServerOriginTest, CredentialPrefersMemoryAndFallsBackToTheStoredItem) {
    const QString local = QStringLiteral("http://localhost:3000");
    const QString production = QStringLiteral("https://api.example.com");
    environment.set("MOKU_API_URL", local.toUtf8());

    MokuServerAPI::setSession(std::nullopt, local);  // nothing to remove: no change
    EXPECT_EQ(MokuServerAPI::credential(), std::nullopt);

    server::MokuAccountKeychain::save("stored-local", local);
    server::MokuAccountKeychain::save("stored-production", production);
    EXPECT_EQ(MokuServerAPI::credential(), "stored-local");
    EXPECT_EQ(MokuServerAPI::credential(production), "stored-production");

    MokuServerAPI::setSession(QString(), local);  // an empty token is still a token
    EXPECT_EQ(MokuServerAPI::credential(), QString());
    MokuServerAPI::setSession(QStringLiteral("memory-local"), local);
    EXPECT_EQ(MokuServerAPI::credential(), "memory-local");
    EXPECT_EQ(MokuServerAPI::credential(production), "stored-production");

    // Forgetting the in-memory token leaves the stored one in reach.
    MokuServerAPI::setSession(std::nullopt, local);
    EXPECT_EQ(MokuServerAPI::credential(), "stored-local");
    // An empty origin never touches the store.
    const int reads = secrets.readCount();
    EXPECT_EQ(MokuServerAPI::credential(QString()), std::nullopt);
    EXPECT_EQ(secrets.readCount(), reads);
}

}  // namespace
}  // namespace tavlo::test

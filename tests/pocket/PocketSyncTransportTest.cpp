#include "PocketSyncFixture.h"
#include "core/StrictJson.h"
#include "pocket/PocketSyncRecords.h"
#include "server/MokuVoiceError.h"
#include "server/ServerError.h"

namespace tavlo::pocket {
namespace {

using namespace std::chrono_literals;
using server::MokuVoiceError;

class PocketSyncTransportTest : public PocketSyncFixture {
protected:
    // The failure of one exchange, rethrown for the caller to inspect.
    static std::exception_ptr failureOf(QCoro::Task<QByteArray> task) {
        try {
            test::await(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }
    template <typename Error>
    static Error expectFailure(const std::exception_ptr& failure) {
        try {
            if (failure) std::rethrow_exception(failure);
        } catch (const Error& error) {
            return error;
        } catch (const std::exception& other) {
            ADD_FAILURE() << "another failure: " << other.what();
            throw;
        }
        ADD_FAILURE() << "no failure";
        throw std::logic_error("no failure");
    }
};

TEST_F(PocketSyncTransportTest, FetchesWithGetAndStoresWithPutReturningTheBodyAsItIs) {
    server.route("GET", "/api/workspace", answerWith(200, "{\"revision\":3}"));
    server.route("PUT", "/api/workspace", answerWith(201, "stored"));
    const PocketSyncTransport exchange = ZiboWorkspaceSyncAPI::transport(origin(), kToken, clock);
    EXPECT_EQ(test::await(exchange(std::nullopt)), "{\"revision\":3}");
    EXPECT_EQ(test::await(exchange(QByteArray("{\"revision\":3}"))), "stored");
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests().last().method, "PUT");
    EXPECT_EQ(server.requests().last().body, "{\"revision\":3}");
    EXPECT_EQ(server.requests().last().header("Content-Type"), "application/json");
}

TEST_F(PocketSyncTransportTest, StatusesOutside2xxFailAndNoRedirectIsFollowed) {
    server.route("GET", "/elsewhere", answerWith(200, "{\"revision\":9}"));
    const PocketSyncTransport exchange = ZiboWorkspaceSyncAPI::transport(origin(), kToken, clock);
    const struct {
        std::optional<QByteArray> body;  // none: a fetch
        test::Response answer;
        std::optional<int> status;  // none: the conflict
    } cases[] = {{QByteArray("{\"revision\":0}"), answerWith(409), std::nullopt},
                 // Only a store meets a layout changed elsewhere: a fetch refused so is an ordinary failure.
                 {std::nullopt, answerWith(409), 409},
                 {std::nullopt, test::Response::redirect(302, "/elsewhere"), 302},
                 {std::nullopt, answerWith(401, "{\"message\":\"oturum yok\"}"), 401},
                 {std::nullopt, answerWith(404), 404},
                 {std::nullopt, answerWith(500), 500}};
    for (const auto& entry : cases) {
        server.route(entry.body ? "PUT" : "GET", "/api/workspace", entry.answer);
        const std::exception_ptr failure = failureOf(exchange(entry.body));
        if (!entry.status) {
            EXPECT_EQ(expectFailure<PocketSyncFailure>(failure).kind(), PocketSyncFailure::Kind::Conflict);
        } else {
            EXPECT_EQ(expectFailure<MokuVoiceError>(failure), MokuVoiceError::http(*entry.status));
        }
    }
    EXPECT_TRUE(server.requests("GET", "/elsewhere").isEmpty());
}

TEST_F(PocketSyncTransportTest, AnOriginThatDoesNotQualifyFailsWithoutARequest) {
    for (const QString& bad :
         {QStringLiteral("http://example.com"), QStringLiteral("https://user:pw@example.com"), QStringLiteral("")}) {
        const PocketSyncTransport exchange = ZiboWorkspaceSyncAPI::transport(bad, kToken, clock);
        EXPECT_EQ(expectFailure<MokuVoiceError>(failureOf(exchange(std::nullopt))), MokuVoiceError::connection())
            << bad.toStdString();
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(PocketSyncTransportTest, ASilentServerTimesOutAfterTwentySecondsAndADroppedConnectionFails) {
    test::Response silent;
    silent.hang = true;
    server.route("GET", "/api/workspace", silent);
    const PocketSyncTransport exchange = ZiboWorkspaceSyncAPI::transport(origin(), kToken, clock);
    std::exception_ptr failure;
    bool done = false;
    auto waiting = [&]() -> QCoro::Task<> {
        try {
            co_await exchange(std::nullopt);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    waiting();
    ASSERT_TRUE(server.waitForRequests(1));
    clock.advance(ZiboWorkspaceSyncAPI::kTimeout - 1ms);
    EXPECT_FALSE(done);
    clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(expectFailure<server::TransportError>(failure).kind(), server::TransportError::Kind::TimedOut);

    test::Response dropped;
    dropped.drop = true;
    server.route("GET", "/api/workspace", dropped);
    EXPECT_EQ(expectFailure<server::TransportError>(failureOf(exchange(std::nullopt))).kind(),
              server::TransportError::Kind::Failed);
}

// A store whose connection closes before the answer may have been stored: it fails as a lost answer and is never
// sent again by the network stack, as a fetch may be.
TEST_F(PocketSyncTransportTest, AStoreWhoseAnswerIsLostIsSentOnceAndFails) {
    test::Response dropped;
    dropped.drop = true;
    server.route("PUT", "/api/workspace", dropped);
    const PocketSyncTransport exchange = ZiboWorkspaceSyncAPI::transport(origin(), kToken, clock);
    EXPECT_EQ(expectFailure<server::TransportError>(failureOf(exchange(QByteArray("{\"revision\":0}")))).kind(),
              server::TransportError::Kind::Failed);
    ASSERT_EQ(server.requests("PUT", "/api/workspace").size(), 1);
    EXPECT_EQ(server.requests().first().body, "{\"revision\":0}");
    EXPECT_EQ(server.requests().first().header("Content-Length"), "14");
}

TEST(PocketSyncRecordsTest, RecordsKeepTheirFieldsThroughTheirJsonForms) {
    PocketSnapshot snapshot;
    snapshot.drawers = {PocketDrawer::inbox()};
    PocketItem item = PocketItem::made(PocketItem::Kind::Url, QStringLiteral("https://example.com/a"),
                                       QDateTime::fromMSecsSinceEpoch(1714564800123, Qt::UTC));
    snapshot.items = {item};
    snapshot.importedShortcutIDs = QList<QUuid>();
    snapshot.importedFolderNames = QStringList{QStringLiteral("Genel")};
    snapshot.selectedSurface = QStringLiteral("pocket");

    const PocketCache cache{snapshot, 41, true};
    EXPECT_EQ(cacheFromBytes(cacheBytes(cache)), cache);
    const PocketSyncResponse withLayout{42, snapshot};
    EXPECT_EQ(syncResponseFromBytes(syncResponseBytes(withLayout)), withLayout);
    EXPECT_EQ(syncResponseBytes({7, std::nullopt}), "{\"revision\":7}");

    const QJsonObject upload = QJsonDocument::fromJson(uploadBytes(5, snapshot)).object();
    EXPECT_EQ(upload.value("revision"), 5);
    EXPECT_EQ(upload.value("snapshot").toObject().value("version"), 2);
    const QJsonObject backup = QJsonDocument::fromJson(conflictBackupBytes(snapshot, {9, std::nullopt})).object();
    EXPECT_EQ(backup.keys(), (QStringList{"local", "remote"}));
    EXPECT_EQ(backup.value("remote").toObject(), (QJsonObject{{"revision", 9}}));
}

TEST(PocketSyncRecordsTest, DecodingIsStrict) {
    const QByteArray snapshot = R"({"version":2,"drawers":[],"items":[]})";
    EXPECT_EQ(syncResponseFromBytes(R"({"revision":3,"snapshot":null})"), (PocketSyncResponse{3, std::nullopt}));
    EXPECT_TRUE(syncResponseFromBytes(R"({"revision":3,"snapshot":)" + snapshot + "}").snapshot);
    const QByteArray broken[] = {
        R"({"snapshot":null})",
        R"({"revision":"3"})",
        R"({"revision":3.5})",
        R"({"revision":-5})",
        R"({"revision":3,"snapshot":[]})",
        R"([])",
    };
    for (const QByteArray& bytes : broken) {
        EXPECT_THROW(syncResponseFromBytes(bytes), core::JsonDecodeError) << bytes.toStdString();
    }
    for (const QByteArray& bytes : QList<QByteArray>{R"({"snapshot":)" + snapshot + R"(,"revision":1})",
                                                     R"({"snapshot":)" + snapshot + R"(,"pending":false})",
                                                     R"({"revision":1,"pending":false})"}) {
        EXPECT_THROW(cacheFromBytes(bytes), core::JsonDecodeError) << bytes.toStdString();
    }
}

}  // namespace
}  // namespace tavlo::pocket

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include "platform/BoundedReply.h"
#include "support/LoopbackHttpServer.h"

namespace tavlo::platform {
namespace {

// A reply larger than its bound is aborted and marked; one within it is read whole.
TEST(BoundedReplyTest, ABodyOverTheBoundIsRefusedAndOneWithinItIsKept) {
    test::LoopbackHttpServer server;
    server.route("GET", "/small", test::Response{200, {}, QByteArray(1000, 'a')});
    server.route("GET", "/large", test::Response{200, {}, QByteArray(3 * 1024 * 1024, 'b')});
    QNetworkAccessManager network;
    const auto fetch = [&](const QString& path) {
        QNetworkReply* reply = network.get(QNetworkRequest(server.url(path)));
        boundReplySize(reply, 1024 * 1024);
        EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
        reply->deleteLater();
        return reply;
    };
    QNetworkReply* small = fetch("/small");
    EXPECT_FALSE(replyWasTooLarge(small));
    EXPECT_EQ(small->error(), QNetworkReply::NoError);
    EXPECT_EQ(small->readAll().size(), 1000);

    QNetworkReply* large = fetch("/large");
    EXPECT_TRUE(replyWasTooLarge(large));
    EXPECT_EQ(large->error(), QNetworkReply::OperationCanceledError);
    EXPECT_LE(large->readAll().size(), 1024 * 1024) << "refused before the rest was read";
}

}  // namespace
}  // namespace tavlo::platform

#include <gtest/gtest.h>

#include <QJsonObject>

#include "AccessibleFixture.h"
#include "ChatThroughTavlo.h"
#include "StartedProgramsEnvironment.h"

namespace tavlo::test {
namespace {

// The real tavlo, signed in against the loopback maker's server, asked in its
// chat: the server's answers make its assistant read the Qt window in front,
// click its menu bar's "Dosya", read again and click the open menu's "Yeni",
// which lives in the menu's own window over the read one. Each answer the
// model is told says what was done, and the program ran "Yeni" once.
TEST(AssistantThroughTavloTest, AMenuItemOpenedByTheAssistantIsClickedThroughTheChat) {
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", QByteArray("1")}});
    LoopbackHttpServer server;
    const QString origin = server.origin().toString();
    QStringList told;
    QString read;
    server.route("POST", QStringLiteral("/api/assistant/start"),
                 Response::json(200, assistantReply(0, toolCall(0, "read_ui"))));
    server.route("POST", QStringLiteral("/api/assistant/step"), [&](const RecordedRequest& request) {
        const QString text = toolOutput(request);
        told.append(text);
        if (text.startsWith(QStringLiteral("Window “"))) read = text;
        const int step = int(told.size());
        const auto click = [&](const QString& name) {
            return toolCall(step, QStringLiteral("ui_action"),
                            {{"id", numberIn(read, name)}, {"action", "click"}, {"name", name}});
        };
        switch (step) {
            case 1:
                return Response::json(200, assistantReply(step, click(QStringLiteral("Dosya"))));
            case 2:
                return Response::json(200, assistantReply(step, toolCall(step, QStringLiteral("read_ui"))));
            case 3:
                return Response::json(200, assistantReply(step, click(QStringLiteral("Yeni"))));
            default:
                return Response::json(200, assistantReply(step, {}));
        }
    });
    ChatThroughTavlo chat(origin);
    ASSERT_NO_FATAL_FAILURE(chat.start());
    // The window the user works in comes to the front after tavlo's own, as the assistant's target.
    AccessibleFixture fixture({QStringLiteral("--menubar")});
    ASSERT_TRUE(fixture.started());
    ASSERT_NO_FATAL_FAILURE(chat.send(QStringLiteral("Dosya menüsünden Yeni")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() >= 4; }, 40000)) << qPrintable(told.join(u'\n'));
    const QString note = QStringLiteral(" Call read_ui again to check the result before telling the user it worked.");
    EXPECT_EQ(told.at(1), QStringLiteral("Clicked “Dosya”.") + note);
    EXPECT_GE(numberIn(told.at(2), QStringLiteral("Yeni")), 0) << qPrintable(told.at(2));
    EXPECT_EQ(told.at(3), QStringLiteral("Clicked “Yeni”.") + note);
    EXPECT_TRUE(fixture.waitForLine(QStringLiteral("triggered:Yeni")));
    EXPECT_EQ(fixture.lines().filter(QStringLiteral("triggered:")), QStringList{QStringLiteral("triggered:Yeni")});
}

}  // namespace
}  // namespace tavlo::test

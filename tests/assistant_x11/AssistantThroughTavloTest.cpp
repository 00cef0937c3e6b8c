#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <functional>

#include "AccessibleFixture.h"
#include "StartedProgramsEnvironment.h"
#include "core/Clock.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/LinuxSecretStore.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "server/MokuServerAPI.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProgramHome.h"

namespace tavlo::test {
namespace {

// The first element of the program's windows, searched breadth first, that `wanted` accepts.
std::optional<platform::AccessibleElement> findElement(
    platform::Accessibility& accessibility, qint64 pid,
    const std::function<bool(const platform::AccessibleInfo&)>& wanted) {
    const auto application = accessibility.application(pid);
    if (!application) return std::nullopt;
    QList<platform::AccessibleElement> level{*application};
    for (int depth = 0; depth < 25 && !level.isEmpty(); ++depth) {
        QList<platform::AccessibleElement> below;
        const auto infos = accessibility.read(level);
        for (qsizetype i = 0; i < infos.size(); ++i) {
            if (!infos.at(i)) continue;
            if (depth > 0 && wanted(*infos.at(i))) return level.at(i);
            below += infos.at(i)->children;
        }
        level = below;
    }
    return std::nullopt;
}

// The number a read_ui answer gave the element `name`, or -1.
int numberIn(const QString& read, const QString& name) {
    const QRegularExpression line(
        QStringLiteral("^(\\d+) [^\"\\n]*\"") + QRegularExpression::escape(name) + QStringLiteral("\"$"),
        QRegularExpression::MultilineOption);
    const auto match = line.match(read);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QJsonObject reply(int step, const QJsonArray& calls) {
    return QJsonObject{{"runId", "run"},
                       {"step", step},
                       {"reply", calls.isEmpty() ? "tamam" : ""},
                       {"calls", calls},
                       {"sources", QJsonArray()}};
}

QJsonArray call(int step, const QString& name, const QJsonObject& arguments = {}) {
    return QJsonArray{
        QJsonObject{{"id", QStringLiteral("c%1").arg(step)},
                    {"name", name},
                    {"arguments", QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact))}}};
}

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
    server.route("POST", QStringLiteral("/api/assistant/start"), Response::json(200, reply(0, call(0, "read_ui"))));
    server.route("POST", QStringLiteral("/api/assistant/step"), [&](const RecordedRequest& request) {
        const QJsonArray outputs = request.json().object().value(QStringLiteral("outputs")).toArray();
        const QString text = outputs.at(0).toObject().value(QStringLiteral("text")).toString();
        told.append(text);
        if (text.startsWith(QStringLiteral("Window “"))) read = text;
        const int step = int(told.size());
        const auto click = [&](const QString& name) {
            return call(step, QStringLiteral("ui_action"),
                        {{"id", numberIn(read, name)}, {"action", "click"}, {"name", name}});
        };
        switch (step) {
            case 1:
                return Response::json(200, reply(step, click(QStringLiteral("Dosya"))));
            case 2:
                return Response::json(200, reply(step, call(step, QStringLiteral("read_ui"))));
            case 3:
                return Response::json(200, reply(step, click(QStringLiteral("Yeni"))));
            default:
                return Response::json(200, reply(step, {}));
        }
    });
    platform::LinuxSecretStore secrets;
    ASSERT_EQ(secrets.save(server::MokuServerAPI::keychainService(), origin, "tok-menu"),
              platform::SecretStore::Result::Success);

    ProgramHome home;
    home.environment.insert(QStringLiteral("MOKU_API_URL"), origin);
    home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    home.environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    QDir().mkpath(QFileInfo(home.preferencesPath()).path());
    QFile preferences(home.preferencesPath());
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    // Acting on other programs is the user's choice, off until switched on, each step asked unless approved ahead.
    preferences.write(R"({"mokuAccountOnboardingCompleted": {"type": "bool", "value": true},
                          "ziboComputerAssistanceEnabled": {"type": "bool", "value": true},
                          "ziboComputerAutoApprove": {"type": "bool", "value": true}})");
    preferences.close();
    QProcess tavlo;
    home.start(tavlo);
    const auto stop = qScopeGuard([&] {
        tavlo.terminate();
        tavlo.waitForFinished(10000);
    });
    QByteArray log;
    ASSERT_TRUE(waitForLogLines(tavlo, log, kReadyLine, 1, kProgramStartMs)) << log.constData();

    platform::AtSpiAccessibility accessibility;
    std::optional<platform::AccessibleElement> strip;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            strip = findElement(accessibility, tavlo.processId(), [](const platform::AccessibleInfo& info) {
                return info.role == platform::AccessibleRole::Button && info.name == u"Zibo AI";
            });
            return strip.has_value();
        },
        20000));
    // The window the user works in comes to the front after tavlo's own, as the assistant's target.
    AccessibleFixture fixture({QStringLiteral("--menubar")});
    ASSERT_TRUE(fixture.started());

    // As the user opens the chat from the strip and sends a message from its field.
    ASSERT_EQ(accessibility.perform(*strip, platform::AccessibleAction::Press), platform::ActionOutcome::Done);
    std::optional<platform::AccessibleElement> field;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            field = findElement(accessibility, tavlo.processId(),
                                [](const platform::AccessibleInfo& info) { return info.editable && info.focused; });
            return field.has_value();
        },
        20000));
    ASSERT_TRUE(accessibility.setText(*field, QStringLiteral("Dosya menüsünden Yeni")));
    platform::X11SyntheticKeyboard keys(core::systemScheduler());
    keys.press(platform::keys::Return, {});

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

#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <optional>

#include "core/Clock.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/LinuxSecretStore.h"
#include "platform/linux/X11SyntheticKeyboard.h"
#include "server/MokuServerAPI.h"
#include "support/LoopbackHttpServer.h"
#include "support/ProgramHome.h"

namespace tavlo::test {

// The number a read_ui answer gave the first element named `name`, or -1.
inline int numberIn(const QString& read, const QString& name) {
    const QRegularExpression line(
        QStringLiteral("^(\\d+) [^\"\\n]*\"") + QRegularExpression::escape(name) + QStringLiteral("\"( |$)"),
        QRegularExpression::MultilineOption);
    const auto match = line.match(read);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The maker's server's answer `step` of an assistant run: the tool calls to make, or with none the final "tamam".
inline QJsonObject assistantReply(int step, const QJsonArray& calls) {
    return QJsonObject{{"runId", "run"},
                       {"step", step},
                       {"reply", calls.isEmpty() ? "tamam" : ""},
                       {"calls", calls},
                       {"sources", QJsonArray()}};
}

// One tool call of answer `step`.
inline QJsonArray toolCall(int step, const QString& name, const QJsonObject& arguments = {}) {
    return QJsonArray{
        QJsonObject{{"id", QStringLiteral("c%1").arg(step)},
                    {"name", name},
                    {"arguments", QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact))}}};
}

// The text of the first tool output a step request of the assistant sends back to the server.
inline QString toolOutput(const RecordedRequest& request) {
    const QJsonArray outputs = request.json().object().value(QStringLiteral("outputs")).toArray();
    return outputs.at(0).toObject().value(QStringLiteral("text")).toString();
}

// The first element of the program's windows, searched breadth first, that `wanted` accepts.
inline std::optional<platform::AccessibleElement> findElement(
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

// The real tavlo signed in against the loopback maker's server at `origin`, with acting on other programs switched
// on (it is the user's choice, off until switched on) and each step approved ahead; on the accessibility bus, where
// the test finds its strip and its chat as a screen reader does. Run under with-accessibility-and-secrets.
class ChatThroughTavlo {
public:
    explicit ChatThroughTavlo(const QString& origin) : origin_(origin) {
        home_.environment.insert(QStringLiteral("MOKU_API_URL"), origin);
        home_.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        home_.environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    }
    ~ChatThroughTavlo() {
        tavlo_.terminate();
        tavlo_.waitForFinished(10000);
    }
    ChatThroughTavlo(const ChatThroughTavlo&) = delete;
    ChatThroughTavlo& operator=(const ChatThroughTavlo&) = delete;

    // Started signed in and ready, its strip's Zibo button on the accessibility bus.
    void start() {
        platform::LinuxSecretStore secrets;
        ASSERT_EQ(secrets.save(server::MokuServerAPI::keychainService(), origin_, "tok-chat"),
                  platform::SecretStore::Result::Success);
        QDir().mkpath(QFileInfo(home_.preferencesPath()).path());
        QFile preferences(home_.preferencesPath());
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
        preferences.write(R"({"mokuAccountOnboardingCompleted": {"type": "bool", "value": true},
                              "ziboComputerAssistanceEnabled": {"type": "bool", "value": true},
                              "ziboComputerAutoApprove": {"type": "bool", "value": true}})");
        preferences.close();
        home_.start(tavlo_);
        QByteArray log;
        ASSERT_TRUE(waitForLogLines(tavlo_, log, kReadyLine, 1, kProgramStartMs)) << log.constData();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                strip_ = findElement(accessibility_, tavlo_.processId(), [](const platform::AccessibleInfo& info) {
                    return info.role == platform::AccessibleRole::Button && info.name == u"Zibo AI";
                });
                return strip_.has_value();
            },
            20000));
    }

    // As the user opens the chat from the strip and sends `message` from its field. The assistant acts on the
    // window that was in front before the chat's.
    void send(const QString& message) {
        // A loaded program may answer the press after the bus's wait and carry it out all the same: its chat's field
        // tells.
        ASSERT_NE(accessibility_.perform(*strip_, platform::AccessibleAction::Press), platform::ActionOutcome::NotDone);
        std::optional<platform::AccessibleElement> field;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                field = findElement(accessibility_, tavlo_.processId(),
                                    [](const platform::AccessibleInfo& info) { return info.editable && info.focused; });
                return field.has_value();
            },
            20000));
        ASSERT_TRUE(accessibility_.setText(*field, message));
        platform::X11SyntheticKeyboard keys(core::systemScheduler());
        keys.press(platform::keys::Return, {});
    }

    bool running() const { return tavlo_.state() == QProcess::Running; }

private:
    QString origin_;
    ProgramHome home_;
    QProcess tavlo_;
    platform::AtSpiAccessibility accessibility_;
    std::optional<platform::AccessibleElement> strip_;
};

}  // namespace tavlo::test

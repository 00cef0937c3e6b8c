#include "KeyboardRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTest>
#include <algorithm>
#include <iostream>

#include "DesktopKeys.h"
#include "platform/linux/LinuxSecretStore.h"
#include "server/MokuServerAPI.h"

namespace tavlo::test {

KeyboardChatRun::KeyboardChatRun() {
    server.route("GET", "/api/profile", Response::json(200, QJsonObject{{"email", "ayse@example.com"}}));
    server.route("POST", "/api/assistant/start", [](const RecordedRequest& request) {
        const QString message = request.json().object().value("message").toString();
        // The slow question's answer never comes: only a stop ends its wait.
        if (message == kSlowQuestion) {
            Response never;
            never.hang = true;
            return never;
        }
        return Response::json(200, QJsonObject{{"runId", "srv"},
                                               {"step", 1},
                                               {"reply", "yanıt: " + message},
                                               {"calls", QJsonArray()},
                                               {"sources", QJsonArray()}});
    });
    home.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    home.environment.insert(QStringLiteral("MOKU_API_URL"), server.origin().toString());
    // On the accessibility bus, where the test reads when an answer is shown: a user types on once it is.
    home.environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
}

QStringList KeyboardChatRun::askedMessages() const {
    QStringList messages;
    for (const RecordedRequest& request : server.requests("POST", QStringLiteral("/api/assistant/start")))
        messages << request.json().object().value("message").toString();
    return messages;
}

QString KeyboardChatRun::requestIdOf(const QString& message) const {
    for (const RecordedRequest& request : server.requests("POST", QStringLiteral("/api/assistant/start")))
        if (request.json().object().value("message").toString() == message)
            return request.json().object().value("requestId").toString();
    return {};
}

QStringList KeyboardChatRun::stoppedRuns() const {
    QStringList ids;
    for (const RecordedRequest& request : server.requests())
        if (request.method == "DELETE" && request.path.startsWith(QStringLiteral("/api/assistant/")))
            ids << request.path.mid(15);
    return ids;
}

bool KeyboardChatRun::chatShown() const {
    return viewable(chatWindow);
}

bool KeyboardChatRun::waitForAsked(int count) {
    return QTest::qWaitFor([&] { return askedMessages().size() >= count; }, kDesktopWaitMs);
}

bool KeyboardChatRun::hasKeys(const QString& name) const {
    return shownText(tavlo, name, Shown::focused);
}

void KeyboardChatRun::openChatByKeyboard() {
    ASSERT_NO_FATAL_FAILURE(pressKeys({QStringLiteral("ctrl+alt+space")}));
    ASSERT_TRUE(waitForShownWindow(tavlo, QStringLiteral("^Zibo$"))) << "the hot key opened no popover";
    ASSERT_TRUE(hasKeys(QStringLiteral("Widget ayarları"))) << "the hot key's popover did not take the keys";
    // From the popover into the strip, where the keys start on the popover's own button; Zibo is two to the left.
    const std::pair<const char*, QString> way[] = {{"F6", QStringLiteral("Widget’lar")},
                                                   {"Left", QStringLiteral("Gelenler")},
                                                   {"Left", QStringLiteral("Zibo AI")}};
    for (const auto& [key, reached] : way) {
        ASSERT_NO_FATAL_FAILURE(pressKeys({QString::fromLatin1(key)}));
        ASSERT_TRUE(hasKeys(reached)) << key << " did not take the keys to " << reached.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(pressKeys({QStringLiteral("Return")}));
    // The chat opens as the active window, with the keys in its field.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            chatWindow = runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
            return shownWindows(tavlo, kChatTitle).contains(chatWindow);
        },
        kDesktopWaitMs));
    ASSERT_TRUE(hasKeys(kChatField)) << "the chat's field did not take the keys";
}

void KeyboardChatRun::startSignedIn(const QJsonObject& preferences) {
    ASSERT_TRUE(
        runDesktopTool(home.environment, QStringLiteral("secret-tool"),
                       {QStringLiteral("store"), QStringLiteral("--label=tavlo"), QStringLiteral("service"),
                        server::MokuServerAPI::keychainService(), QStringLiteral("account"), server.origin().toString(),
                        QStringLiteral("xdg:schema"), QString::fromUtf8(platform::LinuxSecretStore::kSchemaName)},
                       kToken.toUtf8()));
    QJsonObject stored = preferences;
    stored.insert(QStringLiteral("mokuAccountOnboardingCompleted"), QJsonObject{{"type", "bool"}, {"value", true}});
    QDir().mkpath(QFileInfo(home.preferencesPath()).absolutePath());
    QFile file(home.preferencesPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(stored).toJson());
    file.close();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-desktop-session";
    home.start(tavlo);
    QByteArray log;
    ASSERT_TRUE(waitForLogLines(tavlo, log, kReadyLine, 1, kProgramStartMs)) << log.toStdString();
}

void KeyboardChatRun::startFirstTime() {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-desktop-session";
    home.start(tavlo);
    ASSERT_TRUE(waitForShownWindow(tavlo, QStringLiteral("İlk merhaba"))) << "the welcome did not open";
}

ScreenReaderRun::~ScreenReaderRun() {
    std::cout << "What Orca spoke:\n";
    for (const auto& [name, spoken] : transcript)
        std::cout << "  " << name.toStdString() << ": " << spoken.join(" | ").toStdString() << '\n';
}

void ScreenReaderRun::step(const QString& name, const std::function<void()>& keys) {
    orca.mark();
    keys();
    steps << name;
}

void ScreenReaderRun::noteSpoken() {
    if (!steps.isEmpty()) transcript.append({steps.takeLast(), orca.spokenSinceMark()});
}

namespace {

// The key that moves the keys back by one place.
QString backwards(const QString& key) {
    static const QMap<QString, QString> opposite{{QStringLiteral("Tab"), QStringLiteral("shift+Tab")},
                                                 {QStringLiteral("shift+Tab"), QStringLiteral("Tab")},
                                                 {QStringLiteral("Left"), QStringLiteral("Right")},
                                                 {QStringLiteral("Right"), QStringLiteral("Left")}};
    return opposite.value(key);
}

}  // namespace

bool ScreenReaderRun::pressUntilHeard(const QString& key, const QString& text, int presses) {
    static const QStringList roles{QStringLiteral("push button"), QStringLiteral("check box"),
                                   QStringLiteral("combo box"),   QStringLiteral("slider"),
                                   QStringLiteral(" text."),      QStringLiteral("tool bar"),
                                   QStringLiteral("List with")};
    const auto lastControlSince = [&](qsizetype before) {
        QString control;
        for (const QString& line : orca.spokenSinceMark().mid(before))
            if (std::any_of(roles.begin(), roles.end(), [&](const QString& role) { return line.contains(role); }))
                control = line;
        return control;
    };
    for (int press = 0; press < presses; ++press) {
        qsizetype before = orca.spokenSinceMark().size();
        pressKeys({key});
        if (!QTest::qWaitFor([&] { return !lastControlSince(before).isEmpty(); }, kDesktopWaitMs)) return false;
        if (!lastControlSince(before).startsWith(text)) continue;
        if (hasKeys(text)) return true;
        // Orca presented the control only after the next press had moved the keys past it: one step back.
        before = orca.spokenSinceMark().size();
        pressKeys({backwards(key)});
        if (QTest::qWaitFor([&] { return lastControlSince(before).startsWith(text); }, kDesktopWaitMs) && hasKeys(text))
            return true;
    }
    return false;
}

bool ScreenReaderRun::heardBefore(const QString& text, const QString& other) {
    if (!orca.heard(text)) return false;
    for (const QString& line : orca.spokenSinceMark()) {
        if (line.contains(text, Qt::CaseInsensitive)) return true;
        if (line.contains(other, Qt::CaseInsensitive)) return false;
    }
    return false;
}

}  // namespace tavlo::test

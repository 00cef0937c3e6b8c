#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <iostream>

#include "platform/linux/LinuxSecretStore.h"
#include "server/MokuServerAPI.h"
#include "support/BuildPaths.h"
#include "support/LoopbackHttpServer.h"
#include "support/LoopbackWorkspace.h"
#include "support/ProgramHome.h"
#include "support/ScreenReader.h"
#include "support/TrayHost.h"

namespace tavlo::test {
namespace {

constexpr int kDesktopWaitMs = 20000;

// Runs a tool of the desktop session in `environment` to its end, handing it `input`; false when it failed.
bool runDesktopTool(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments,
                    const QByteArray& input = {}) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!input.isEmpty()) tool.write(input);
    tool.closeWriteChannel();
    return tool.waitForFinished(kDesktopWaitMs) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Keys pressed through the X server, as the user's keyboard presses them, wherever the window manager put the focus.
void pressKeys(const QStringList& keys) {
    ASSERT_TRUE(
        runDesktopTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("xdotool"),
                       QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + keys));
}

void typeText(const QString& text) {
    ASSERT_TRUE(runDesktopTool(QProcessEnvironment::systemEnvironment(), QStringLiteral("xdotool"),
                               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text}));
}

// The program's windows on the screen now whose title matches `title`. Each one's title is read again: xdotool's
// search by name sometimes also returns the strip's window, whose name is the program's alone ("Zibo"), taken then
// for the chat or the settings.
QStringList shownWindows(const QProcess& tavlo, const QString& title) {
    const QRegularExpression pattern(title);
    QStringList shown;
    for (const QString& window :
         runTool(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                  QString::number(tavlo.processId()), QStringLiteral("--name"), title})
             .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (pattern.match(runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).trimmed())
                .hasMatch())
            shown << window;
    return shown;
}

// Whether the X server shows the window (its map state "IsViewable").
bool viewable(const QString& window) {
    return runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).contains(u"Map State: IsViewable");
}

// Whether the program shows `text` on the screen, as a screen reader hears it, within a desktop wait; with `focused`,
// in the control that holds the keyboard focus.
bool shownText(const QProcess& tavlo, const QString& text, bool focused = false) {
    const QDir support = QFileInfo(QString::fromUtf8(build_paths::kGtkFixture)).dir();
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedChannels);
    reader.start(support.filePath(QStringLiteral("wait-for-accessible-text.py")),
                 QStringList{QString::number(tavlo.processId()), text} +
                     (focused ? QStringList{QStringLiteral("focused")} : QStringList()));
    // The loopback server answers while the reader waits; the reader gives up after a desktop wait of its own.
    return QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 2 * kDesktopWaitMs) &&
           reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0;
}

// A signed-in user who never touches the mouse, in the real program: the chat is opened by the hot key's popover and
// the way from it into the strip (F6, then the arrows to Zibo and Return); three messages typed one after another,
// each sent with Return while the field keeps the keyboard; a slow answer stopped with Escape; the chat closed with
// the window manager's key and opened again the same way, where the next message goes out from its field at once.
class KeyboardChatRun : public ::testing::Test {
protected:
    KeyboardChatRun() {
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

    // The messages the server was asked to answer, in order, and the request ids of the runs it was told to stop.
    QStringList askedMessages() const {
        QStringList messages;
        for (const RecordedRequest& request : server.requests("POST", QStringLiteral("/api/assistant/start")))
            messages << request.json().object().value("message").toString();
        return messages;
    }
    QString requestIdOf(const QString& message) const {
        for (const RecordedRequest& request : server.requests("POST", QStringLiteral("/api/assistant/start")))
            if (request.json().object().value("message").toString() == message)
                return request.json().object().value("requestId").toString();
        return {};
    }
    QStringList stoppedRuns() const {
        QStringList ids;
        for (const RecordedRequest& request : server.requests())
            if (request.method == "DELETE" && request.path.startsWith(QStringLiteral("/api/assistant/")))
                ids << request.path.mid(15);
        return ids;
    }
    bool chatShown() const { return viewable(chatWindow); }
    bool waitForAsked(int count) {
        return QTest::qWaitFor([&] { return askedMessages().size() >= count; }, kDesktopWaitMs);
    }
    // Whether the control named `name` holds the keyboard focus, as a screen reader hears it, within a desktop wait.
    bool hasKeys(const QString& name) const { return shownText(tavlo, name, true); }
    // Each key is pressed once the focus is where the user sees it: keys typed ahead while the focus moves from one
    // window to another land in the window it leaves.
    void openChatByKeyboard() {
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

    void startSignedIn();

    static inline const QString kSlowQuestion = QStringLiteral("yavas soru");
    // The chat's message field as a screen reader names it.
    static inline const QString kChatField = QStringLiteral("Zibo’ya mesaj");
    // The chat window's title as the window manager shows it; the strip and its popovers have titles of their own.
    static inline const QString kChatTitle = QStringLiteral("^Zibo AI$");
    QString chatWindow;
    LoopbackHttpServer server;
    LoopbackWorkspace workspace{server};
    ProgramHome home;
    QProcess tavlo;
};

// Signed in (the session in the unlocked keyring, the welcome done), the real program started and ready.
void KeyboardChatRun::startSignedIn() {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under with-desktop-session";
    ASSERT_TRUE(
        runDesktopTool(home.environment, QStringLiteral("secret-tool"),
                       {QStringLiteral("store"), QStringLiteral("--label=tavlo"), QStringLiteral("service"),
                        server::MokuServerAPI::keychainService(), QStringLiteral("account"), server.origin().toString(),
                        QStringLiteral("xdg:schema"), QString::fromUtf8(platform::LinuxSecretStore::kSchemaName)},
                       QByteArrayLiteral("tok-klavye")));
    QDir().mkpath(QFileInfo(home.preferencesPath()).absolutePath());
    QFile preferences(home.preferencesPath());
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write(R"({"mokuAccountOnboardingCompleted": {"type": "bool", "value": true}})");
    preferences.close();

    home.start(tavlo);
    QByteArray log;
    ASSERT_TRUE(waitForLogLines(tavlo, log, kReadyLine, 1, kProgramStartMs)) << log.toStdString();
}

TEST_F(KeyboardChatRun, ThreeMessagesInARowOneStoppedAndTheReopenedChatIsOnItsField) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    ASSERT_NO_FATAL_FAILURE(openChatByKeyboard());

    const QStringList questions{QStringLiteral("merhaba"), QStringLiteral("ikinci soru"), kSlowQuestion};
    for (int i = 0; i < questions.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(typeText(questions[i]));
        ASSERT_NO_FATAL_FAILURE(pressKeys({QStringLiteral("Return")}));
        ASSERT_TRUE(waitForAsked(i + 1)) << "Return sent no " << questions[i].toStdString() << "; asked "
                                         << askedMessages().join(" | ").toStdString();
        if (questions[i] != kSlowQuestion) {
            ASSERT_TRUE(shownText(tavlo, "yanıt: " + questions[i])) << "no answer to " << questions[i].toStdString();
        }
        EXPECT_TRUE(chatShown()) << "the chat closed at " << questions[i].toStdString();
    }
    EXPECT_EQ(askedMessages(), questions);

    // A space typed while the slow answer is awaited goes to the read-only field, not to the stop button.
    ASSERT_NO_FATAL_FAILURE(typeText(QStringLiteral(" ")));
    const QString slowRun = requestIdOf(kSlowQuestion);
    EXPECT_FALSE(stoppedRuns().contains(slowRun)) << "stopped before Escape";
    ASSERT_NO_FATAL_FAILURE(pressKeys({QStringLiteral("Escape")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stoppedRuns().contains(slowRun); }, kDesktopWaitMs))
        << "Escape stopped nothing";
    EXPECT_TRUE(shownText(tavlo, QStringLiteral("Yanıt beklemeyi durdurdum.")));
    EXPECT_TRUE(chatShown()) << "Escape while an answer was awaited closed the chat";
    // The runs that were answered are never told to stop while they run; the one that was stopped once.
    EXPECT_EQ(stoppedRuns().count(slowRun), 1);

    // Closed with the window manager's key; opened again, it has the keyboard in its field.
    ASSERT_NO_FATAL_FAILURE(pressKeys({QStringLiteral("alt+F4")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chatShown(); }, kDesktopWaitMs));
    ASSERT_NO_FATAL_FAILURE(openChatByKeyboard());
    ASSERT_NO_FATAL_FAILURE(typeText(QStringLiteral("yeniden")));
    ASSERT_NO_FATAL_FAILURE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(waitForAsked(4)) << "the reopened chat's keys went elsewhere";
    EXPECT_EQ(askedMessages().last(), QStringLiteral("yeniden"));
    EXPECT_EQ(tavlo.state(), QProcess::Running);

    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(kProgramStartMs));
}

// A blind user with the real Orca: the same chat by the keyboard alone, where each answer is heard as it arrives
// without leaving the field, and the wait and the stop are heard. What Orca spoke is printed at the end, step by step.
class ScreenReaderChatRun : public KeyboardChatRun {
protected:
    ~ScreenReaderChatRun() override {
        std::cout << "What Orca spoke:\n";
        for (const auto& [step, spoken] : transcript)
            std::cout << "  " << step.toStdString() << ": " << spoken.join(" | ").toStdString() << '\n';
    }
    // Takes the step's key, and notes what Orca spoke since the last step.
    void step(const QString& name, const std::function<void()>& keys) {
        orca.mark();
        keys();
        steps << name;
    }
    void noteSpoken() {
        if (!steps.isEmpty()) transcript.append({steps.takeLast(), orca.spokenSinceMark()});
    }
    // Presses `key` until Orca speaks a line that starts with `text`, at most `presses` times: after each press it
    // waits for Orca to present a control by its role (a control's description, spoken after it, may come after the
    // next press). On a busy machine Orca may present the control of the press before together with this one, so the
    // last control it presented is where the keys are; the keyboard focus itself confirms the one looked for.
    bool pressUntilHeard(const QString& key, const QString& text, int presses) {
        static const QStringList roles{QStringLiteral("push button"), QStringLiteral("check box"),
                                       QStringLiteral("combo box"),   QStringLiteral("slider"),
                                       QStringLiteral(" text."),      QStringLiteral("tool bar")};
        const auto lastControlSince = [&](qsizetype before) {
            QString control;
            for (const QString& line : orca.spokenSinceMark().mid(before))
                if (std::any_of(roles.begin(), roles.end(), [&](const QString& role) { return line.contains(role); }))
                    control = line;
            return control;
        };
        for (int press = 0; press < presses; ++press) {
            const qsizetype before = orca.spokenSinceMark().size();
            pressKeys({key});
            if (!QTest::qWaitFor([&] { return !lastControlSince(before).isEmpty(); }, kDesktopWaitMs)) return false;
            if (lastControlSince(before).startsWith(text) && hasKeys(text)) return true;
        }
        return false;
    }
    // Whether Orca spoke `text` after the mark before it spoke `other`, both within a desktop wait.
    bool heardBefore(const QString& text, const QString& other) {
        if (!orca.heard(text)) return false;
        for (const QString& line : orca.spokenSinceMark()) {
            if (line.contains(text, Qt::CaseInsensitive)) return true;
            if (line.contains(other, Qt::CaseInsensitive)) return false;
        }
        return false;
    }

    ScreenReader orca;
    QStringList steps;
    QList<std::pair<QString, QStringList>> transcript;
};

TEST_F(ScreenReaderChatRun, EachAnswerTheWaitAndTheStopAreSpoken) {
    if (!orca.refusal().isEmpty()) GTEST_SKIP() << orca.refusal().toStdString();
    ASSERT_TRUE(orca.speaking()) << "Orca said nothing; see " << orca.folder().toStdString();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    step(QStringLiteral("the hot key, F6, Left, Left, Return"), [&] { openChatByKeyboard(); });
    ASSERT_FALSE(HasFatalFailure());
    // A user types once they hear where the keys are: Orca, busy with the program's start, may present the field
    // late, and keys typed meanwhile wait behind it.
    EXPECT_TRUE(orca.heard(kChatField)) << "the chat's field was not heard";
    noteSpoken();

    for (const QString& question : {QStringLiteral("merhaba"), QStringLiteral("ikinci soru"), QStringLiteral("son")}) {
        step("type " + question + ", Return", [&] {
            typeText(question);
            ASSERT_TRUE(shownText(tavlo, question, true)) << "the field does not hold " << question.toStdString();
            pressKeys({QStringLiteral("Return")});
        });
        EXPECT_TRUE(orca.heard("yanıt: " + question))
            << "the answer to " << question.toStdString() << " was not "
            << "heard; heard " << orca.spokenSinceMark().join(" | ").toStdString();
        noteSpoken();
    }
    step(QStringLiteral("type the slow question, Return"), [&] {
        typeText(kSlowQuestion);
        pressKeys({QStringLiteral("Return")});
    });
    EXPECT_TRUE(orca.heard(QStringLiteral("Bir düşüneyim"))) << "the wait was not heard";
    noteSpoken();
    step(QStringLiteral("Escape"), [&] { pressKeys({QStringLiteral("Escape")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Yanıt beklemeyi durdurdum"))) << "the stop was not heard";
    EXPECT_TRUE(chatShown()) << "Escape while an answer was awaited closed the chat";
    noteSpoken();

    // The messages, reached from the field, are heard at the latest, and the first arrow is heard.
    step(QStringLiteral("Shift+Tab to the messages"), [&] { pressKeys({QStringLiteral("shift+Tab")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Yanıt beklemeyi durdurdum"))) << "the latest message was not heard";
    noteSpoken();
    step(QStringLiteral("Up"), [&] { pressKeys({QStringLiteral("Up")}); });
    EXPECT_TRUE(orca.heard(kSlowQuestion)) << "the first arrow was not heard";
    noteSpoken();
    // Nothing awaited, Escape closes the chat, and the keys are back on the strip's button that opened it.
    step(QStringLiteral("Escape, nothing awaited"), [&] { pressKeys({QStringLiteral("Escape")}); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chatShown(); }, kDesktopWaitMs)) << "Escape left the chat open";
    EXPECT_TRUE(orca.heard(QStringLiteral("Zibo AI push button"))) << "the keys did not come back to the strip";
    noteSpoken();

    // The meeting popover opens on its first control, not on its "Kapat".
    step(QStringLiteral("Right to Zibo Meet"),
         [&] { EXPECT_TRUE(pressUntilHeard(QStringLiteral("Right"), QStringLiteral("Zibo Meet"), 12)); });
    noteSpoken();
    step(QStringLiteral("Return"), [&] { pressKeys({QStringLiteral("Return")}); });
    EXPECT_TRUE(heardBefore(QStringLiteral("Toplantı başlığı"), QStringLiteral("Kapat")))
        << "the popover did not open on its first control";
    noteSpoken();
    step(QStringLiteral("Escape"), [&] { pressKeys({QStringLiteral("Escape")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Zibo Meet push button"))) << "the keys did not come back to the strip";
    noteSpoken();

    // The settings, closed by their "Kapat", give the keys back to the strip's button that opened them.
    step(QStringLiteral("Right to Ayarlar"),
         [&] { EXPECT_TRUE(pressUntilHeard(QStringLiteral("Right"), QStringLiteral("Ayarlar"), 6)); });
    noteSpoken();
    step(QStringLiteral("Return"), [&] { pressKeys({QStringLiteral("Return")}); });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !shownWindows(tavlo, QStringLiteral("Ayarlar")).isEmpty(); }, kDesktopWaitMs))
        << "no settings window";
    EXPECT_TRUE(orca.heard(QStringLiteral("Ayarlar"))) << "the settings were not heard";
    noteSpoken();
    // A group of the notifications page opened: its new state is heard.
    step(QStringLiteral("Shift+Tab to Bildirimler, Space"), [&] {
        EXPECT_TRUE(pressUntilHeard(QStringLiteral("shift+Tab"), QStringLiteral("Bildirimler"), 20));
        pressKeys({QStringLiteral("space")});
    });
    noteSpoken();
    step(QStringLiteral("Tab to Takvim ve anımsatıcılar"),
         [&] { EXPECT_TRUE(pressUntilHeard(QStringLiteral("Tab"), QStringLiteral("Takvim ve anımsatıcılar"), 25)); });
    EXPECT_TRUE(orca.heard(QStringLiteral("collapsed"))) << "the closed group was not heard as collapsed";
    noteSpoken();
    step(QStringLiteral("Space"), [&] { pressKeys({QStringLiteral("space")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("expanded"))) << "the opened group was not heard as expanded";
    noteSpoken();
    step(QStringLiteral("Shift+Tab to Kapat"),
         [&] { EXPECT_TRUE(pressUntilHeard(QStringLiteral("shift+Tab"), QStringLiteral("Kapat"), 40)); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Kapat push button"))) << "Shift+Tab never reached Kapat";
    noteSpoken();
    step(QStringLiteral("Space"), [&] { pressKeys({QStringLiteral("space")}); });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shownWindows(tavlo, QStringLiteral("Ayarlar")).isEmpty(); }, kDesktopWaitMs))
        << "Kapat left the settings open";
    EXPECT_TRUE(orca.heard(QStringLiteral("Ayarlar push button"))) << "the keys went nowhere";
    noteSpoken();
    EXPECT_EQ(tavlo.state(), QProcess::Running);
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(kProgramStartMs));
}

}  // namespace
}  // namespace tavlo::test

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "AssistantFixture.h"
#include "assistant/AssistantError.h"
#include "platform/linux/LinuxWorkspace.h"
#include "support/ApplicationsTree.h"
#include "support/LateFailingOpener.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;

// Runs one reply's calls and returns their outputs. The fake clock moves
// while the run waits, so pauses after opening pass at once.
class ToolTableTest : public AssistantTest {
protected:
    ToolTableTest() {
        QDir().mkpath(folder());
        assistant->addSearchFolder(folder());
        assistant->setAutoApprove(true);
    }
    QString folder() const { return environment.path() + "/docs"; }
    QString put(const QString& name, const QByteArray& bytes = "merhaba", QFile::Permissions permissions = {}) {
        const QString path = folder() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        if (permissions) file.setPermissions(permissions);
        return path;
    }
    QJsonArray outputsOf(const QJsonArray& calls, bool computer = false) {
        assistant->setComputerEnabled(computer);
        script(reply(1, calls), [](int) { return reply(2, {}); });
        start();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                clock.advance(100ms);
                return !completions.isEmpty() || cancelledCalls > 0;
            },
            20000));
        return stepBodies().value(0)["outputs"].toArray();
    }
    static QString textOf(const QJsonValue& output) { return output.toObject()["text"].toString(); }
};

// The assistant over the real desktop, whose only opener of folders and web pages starts and then ends with an error.
class ToolTableOverTheDesktopTest : public ToolTableTest {
protected:
    ToolTableOverTheDesktopTest() {
        assistant = makeAssistant(desktop);
        assistant->addSearchFolder(folder());
        assistant->setAutoApprove(true);
    }

    ApplicationsTree tree{environment};
    const LateFailingOpener opener{environment, tree, "x-scheme-handler/https;inode/directory;"};
    // Never moved: the opener's patience does not run out while the test moves the assistant's clock, so the verdict
    // comes from the opener's own end however busy the machine is.
    core::FakeClock desktopClock;
    platform::LinuxWorkspace desktop{desktopClock, platform::kStartPatience};
};

TEST_F(ToolTableTest, CaptureScreenNeedsScreenHelpAndReportsTheImageSize) {
    QJsonArray outputs = outputsOf({call("1", "capture_screen")});
    EXPECT_EQ(textOf(outputs[0]), "Captured Editor · Ekran. Coordinates are image pixels; width 640, height 480.");
    EXPECT_EQ(outputs[0].toObject()["image"].toObject()["mime"].toString(), "image/jpeg");

    assistant->setScreenEnabled(false);
    completions.clear();
    server.clearRequests();
    outputs = outputsOf({call("1", "capture_screen")});
    EXPECT_EQ(outputs[0].toObject(),
              (QJsonObject{{"callId", "1"},
                           {"text", "Tool failed: Screen help is off. You can turn it on in Privacy & Permissions."}}));
}

TEST_F(ToolTableTest, SearchesReadTheirArgumentsWithOneTypeEach) {
    const QJsonArray outputs = outputsOf({
        call("1", "search_personal",
             json({{"query", "fatura"}, {"kind", "pdf"}, {"from", "2025-01-02"}, {"to", "yarın"}})),
        call("2", "search_personal"),
        call("3", "search_drawer", json({{"query", 5}, {"from", "2025-01-02"}})),
        call("4", "search_files", json({{"query", "x"}, {"kind", "pdf"}})),
        call("5", "read_ui", json({{"limit", 50}})),
        call("6", "ui_action", json({{"id", 4}, {"action", "press"}, {"submit", "yes"}, {"name", "OK"}})),
        call("7", "ui_action", json({{"id", 4.5}})),
        call("8", "ui_action", json({{"id", 4294967300LL}, {"action", "press"}})),
    });
    EXPECT_EQ(textOf(outputs[0]), "ZIBO DRAWER RESULTS\ndrawer hits\n\nCONFIGURED FOLDER RESULTS\nfolder hits");
    EXPECT_EQ(tools.searches, (QStringList{"fatura|pdf|2025-01-02T00:00:00Z|-|0", "|all|-|-|0", "x|all|-|-|1"}));
    EXPECT_EQ(tools.searchedFolders, assistant->searchFolders());
    EXPECT_EQ(tools.drawerSearches, (QStringList{"fatura|pdf|from", "|all|-", "|all|-"}));
    EXPECT_EQ(tools.readLimits, QList<int>{300});
    EXPECT_EQ(tools.uiActions, (QStringList{"4|press||0|OK", "-1|||0|", "4294967300|press||0|"}))
        << "an id beyond 32 bits goes on whole, to be refused, never wrapped onto element 4";
    EXPECT_EQ(textOf(outputs[5]), "Pressed.");
}

TEST_F(ToolTableTest, ReadFileSendsTextOrTheFileAsAnImage) {
    const QString text = put("not.txt", "Merhaba dünya");
    const QString pdfPath = folder() + "/a.pdf";
    {
        QPdfWriter writer(pdfPath);
        QPainter painter(&writer);
        painter.drawText(10, 10, "x");
    }
    const QString outside = environment.path() + "/secret.txt";
    QFile(outside).open(QIODevice::WriteOnly);
    tools.foundFiles = {{"T", text}, {"P", pdfPath}, {"O", outside}};
    const QJsonArray outputs = outputsOf({
        call("0", "read_file", json({{"id", "T"}})),  // before any search the table is empty
        call("s", "search_files", json({{"query", "a"}})),
        call("1", "read_file", json({{"id", "T"}})),
        call("2", "read_file", json({{"id", "P"}})),
        call("3", "read_file", json({{"id", "O"}})),
        call("4", "read_file", json({{"id", 3}})),
    });
    EXPECT_EQ(textOf(outputs[0]), "Tool failed: The file is not in the search results.");
    EXPECT_EQ(outputs[2].toObject(), (QJsonObject{{"callId", "1"}, {"text", "Merhaba dünya"}}));
    EXPECT_EQ(textOf(outputs[3]), "User shared a.pdf.");
    EXPECT_EQ(outputs[3].toObject()["image"].toObject()["mime"].toString(), "application/pdf");
    EXPECT_EQ(textOf(outputs[4]), "Tool failed: The file is not in the search results.");
    EXPECT_EQ(textOf(outputs[5]), "Tool failed: The file is not in the search results.");

    // The next run starts with an empty table.
    completions.clear();
    server.clearRequests();
    EXPECT_EQ(textOf(outputsOf({call("1", "read_file", json({{"id", "T"}}))})[0]),
              "Tool failed: The file is not in the search results.");
}

TEST_F(ToolTableTest, ReadFileChecksTheFolderAgainAfterTheQuestionOpenFileDoesNot) {
    assistant->setAutoApprove(false);
    const QString file = put("a.txt");
    tools.foundFiles = {{"T", file}};
    const QString resolved = QFileInfo(folder()).canonicalFilePath();
    for (const QString tool : {"read_file", "open_file"}) {
        completions.clear();
        server.clearRequests();
        assistant->addSearchFolder(resolved);
        script(reply(1, {call("s", "search_files"), call("1", tool, json({{"id", "T"}}))}),
               [](int) { return reply(2, {}); });
        start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return assistant->approval().has_value(); }, 20'000));
        assistant->removeSearchFolder(resolved);  // while the card is up
        assistant->decide(true);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clock.advance(100ms);
                return !completions.isEmpty();
            },
            20'000));
    }
    const QJsonArray outputs = stepBodies().value(0)["outputs"].toArray();
    EXPECT_EQ(textOf(outputs[1]), "Opened a.txt in its default app. Call capture_screen to see it.");
    EXPECT_EQ(workspace.openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
    ASSERT_EQ(trace.of("task_step").size(), 4);
    EXPECT_EQ(trace.of("task_step")[1].fields["result"].toString(),
              "Tool failed: Folder access was removed; the file was not read.");
}

TEST_F(ToolTableTest, OpenFileRefusesWhatTheOpenerWouldRun) {
    // Every file on a FAT or NTFS stick carries the executable bit.
    const QFile::Permissions stick = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QFile elf(QStringLiteral("/bin/true"));
    ASSERT_TRUE(elf.open(QIODevice::ReadOnly));
    const QByteArray program = elf.readAll();
    struct Case {
        QString name;
        QByteArray bytes;
        QFile::Permissions permissions;
        bool opens;
    };
    const QList<Case> cases{
        {"a.pdf", "%PDF-1.4\n", {}, true},
        {"stick.pdf", "%PDF-1.4\n", stick, true},
        {"notes.txt", "merhaba", stick, true},
        {"entry.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n", {}, false},
        {"run.sh", "#!/bin/sh\n", stick, false},
        {"run-later.sh", "#!/bin/sh\n", {}, false},
        {"setup.exe", "MZ", {}, false},
        {"tool.AppImage", "x", {}, false},
        {"app.jar", "PK", {}, false},
        {"report.pdf", program, stick, false},  // a program in a document's name
    };
    QJsonArray calls{call("s", "search_files")};
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QString id = QString::number(i);
        tools.foundFiles.insert(id, put(cases[i].name, cases[i].bytes, cases[i].permissions));
        calls.append(call(id, "open_file", json({{"id", id}})));
    }
    const QJsonArray outputs = outputsOf(calls);
    QList<QUrl> opened;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(textOf(outputs[i + 1]),
                  c.opens ? "Opened " + c.name + " in its default app. Call capture_screen to see it."
                          : "Tool failed: " + c.name + " is a program; it was not opened, for safety.")
            << c.name.toStdString();
        if (c.opens) opened.append(QUrl::fromLocalFile(folder() + "/" + c.name));
    }
    EXPECT_EQ(workspace.openedUrls, opened);
}

TEST_F(ToolTableTest, OpenFolderAndOpenUrl) {
    tools.folderPath = environment.path() + "/İndirilenler";
    tools.browser = assistant::AssistantTools::Browser{"Firefox", "/usr/share/applications/firefox.desktop"};
    QJsonArray outputs = outputsOf({
        call("1", "open_folder", json({{"folder", "downloads"}})),
        call("2", "open_folder", json({{"folder", "Downloads"}})),
        call("3", "open_url", json({{"url", "HTTPS://example.com/a"}, {"browser", "firefox"}})),
        call("4", "open_url", json({{"url", "http://example.com"}})),
        call("5", "open_url", json({{"url", "https:///path"}})),
        call("6", "open_url", json({{"url", "example.com"}})),
    });
    EXPECT_EQ(textOf(outputs[0]), "Opened İndirilenler in the file manager.");
    EXPECT_EQ(textOf(outputs[1]), "Tool failed: I don't know this folder.");
    EXPECT_EQ(textOf(outputs[2]), "Opened example.com in Firefox. Call capture_screen to see the page.");
    EXPECT_EQ(tools.browserOpens, QStringList{"Firefox https://example.com/a"});
    for (int i : {3, 4, 5}) {
        EXPECT_EQ(textOf(outputs[i]), "Tool failed: Only web addresses that start with https can be opened.") << i;
    }

    // Without a browser the default one opens; a failing opener is reported.
    tools.browser.reset();
    workspace.openUrlSucceeds = false;
    completions.clear();
    server.clearRequests();
    outputs = outputsOf({call("1", "open_url", json({{"url", "https://example.com"}}))});
    EXPECT_EQ(textOf(outputs[0]), "Tool failed: Couldn't open the browser.");
    workspace.openUrlSucceeds = true;
    completions.clear();
    server.clearRequests();
    outputs = outputsOf({call("1", "open_url", json({{"url", "https://example.com"}}))});
    EXPECT_EQ(textOf(outputs[0]), "Opened example.com in the default browser. Call capture_screen to see the page.");
}

// An opener starts, and only moments later is it known whether it took the file, folder or page: an opener that
// ends with an error then is a failure the model hears of, and nothing is answered before.
TEST_F(ToolTableTest, OpeningsAnswerOnlyOnceTheOpenerIsJudged) {
    tools.foundFiles = {{"A", put("a.pdf", "%PDF-1.4\n")}};
    tools.folderPath = environment.path() + "/İndirilenler";
    workspace.urlOpensAwaitAnswer = true;
    const QJsonArray calls{
        call("s", "search_files"),
        call("1", "open_file", json({{"id", "A"}})),
        call("2", "open_folder", json({{"folder", "downloads"}})),
        call("3", "open_url", json({{"url", "https://example.com"}})),
    };
    const QStringList opened{
        "Opened a.pdf in its default app. Call capture_screen to see it.",
        "Opened İndirilenler in the file manager.",
        "Opened example.com in the default browser. Call capture_screen to see the page.",
    };
    const QStringList failed{
        "Tool failed: Couldn't open a.pdf.",
        "Tool failed: Couldn't open İndirilenler.",
        "Tool failed: Couldn't open the browser.",
    };
    for (const bool took : {false, true}) {
        SCOPED_TRACE(took ? "taken" : "ended with an error");
        completions.clear();
        server.clearRequests();
        script(reply(1, calls), [](int) { return reply(2, {}); });
        start();
        for (qsizetype i = 0; i < opened.size(); ++i) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    clock.advance(100ms);
                    return !workspace.pendingUrlOpens.isEmpty();
                },
                20'000));
            clock.advance(10s);
            QCoreApplication::processEvents();
            EXPECT_TRUE(stepBodies().isEmpty()) << "answered before the verdict of call " << i + 1;
            workspace.answerUrlOpens(took);
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clock.advance(100ms);
                return !completions.isEmpty();
            },
            20'000));
        const QJsonArray outputs = stepBodies().value(0)["outputs"].toArray();
        for (qsizetype i = 0; i < opened.size(); ++i) {
            EXPECT_EQ(textOf(outputs[i + 1]), took ? opened[i] : failed[i]) << i + 1;
        }
    }
}

TEST_F(ToolTableOverTheDesktopTest, AnOpenerThatEndsWithAnErrorAfterItsStartIsAFailedOpening) {
    // Folders: their type needs no MIME database, which this private desktop lacks.
    const QString archive = folder() + "/Arşiv";
    ASSERT_TRUE(QDir().mkpath(archive));
    tools.foundFiles = {{"A", archive}};
    tools.folderPath = environment.path() + "/İndirilenler";
    ASSERT_TRUE(QDir().mkpath(tools.folderPath));
    const struct {
        QJsonObject call;
        QString told;
    } cases[] = {
        {call("1", "open_file", json({{"id", "A"}})), "Tool failed: Couldn't open Arşiv."},
        {call("1", "open_folder", json({{"folder", "downloads"}})), "Tool failed: Couldn't open İndirilenler."},
        {call("1", "open_url", json({{"url", "https://example.com"}})), "Tool failed: Couldn't open the browser."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call["name"].toString().toStdString());
        opener.forget();
        completions.clear();
        server.clearRequests();
        const QJsonArray outputs = outputsOf({call("s", "search_files"), c.call});
        EXPECT_EQ(textOf(outputs[1]), c.told);
        EXPECT_TRUE(opener.started()) << "the opener started before it failed";
    }
}

TEST_F(ToolTableTest, DeclinedApprovalsAreOrdinaryOutputs) {
    assistant->setAutoApprove(false);
    tools.folderPath = environment.path();
    script(reply(1, {call("1", "open_folder", json({{"folder", "downloads"}})),
                     call("2", "open_url", json({{"url", "https://example.com"}}))}),
           [](int) { return reply(2, {}); });
    start();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return assistant->approval().has_value(); }, 20'000));
        assistant->decide(false);
    }
    ASSERT_TRUE(waitForEnd());
    const QJsonArray outputs = stepBodies()[0]["outputs"].toArray();
    EXPECT_EQ(textOf(outputs[0]), "User declined opening the folder. Stop.");
    EXPECT_EQ(textOf(outputs[1]), "User declined opening the page. Stop.");
    EXPECT_TRUE(workspace.openedUrls.isEmpty());
}

TEST_F(ToolTableTest, ComputerStepsNeedTheSwitchAsItStoodAtTheStart) {
    QJsonObject computerCall = call("1", "computer");
    computerCall["actions"] = QJsonArray{QJsonObject{{"type", "click"}, {"x", 10}, {"y", 20}}};
    QJsonArray outputs = outputsOf({computerCall}, true);
    EXPECT_EQ(textOf(outputs[0]), "Actions executed; inspect the fresh screenshot before claiming success.");
    EXPECT_TRUE(outputs[0].toObject().contains("image"));
    ASSERT_EQ(tools.executed.size(), 1);
    EXPECT_EQ(tools.executed[0][0].x, 10.0);

    // Switched on after the run started: still refused.
    completions.clear();
    server.clearRequests();
    assistant->setComputerEnabled(false);
    script(reply(1, {computerCall}), [](int) { return reply(2, {}); });
    QObject::connect(assistant.get(), &assistant::ZiboAssistant::statusChanged, assistant.get(),
                     [this] { assistant->setComputerEnabled(true); });
    start();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(textOf(stepBodies()[0]["outputs"].toArray()[0]), "Tool failed: Computer use is not turned on.");
    EXPECT_EQ(tools.executed.size(), 1);
}

// A list of steps that stopped part way was answered "Tool failed: …", so the
// model took its first steps for undone and did them again: the model reads
// the steps done and the one that stopped the list as the tool tells them. A
// list refused before any step still reads as a failure.
TEST_F(ToolTableTest, ComputerStepsThatStoppedPartWayAreToldAsDoneSoFar) {
    const QString partly = QStringLiteral(
        "Step 2 of 2 (click at (5, 5)) was not done: the app in front changed; stopped. Done before it: click at "
        "(10, 20).");
    tools.executeFailures = {
        std::make_exception_ptr(
            assistant::PartlyDoneError(QStringLiteral("Öndeki uygulama değişti; işlem durduruldu."), partly)),
        std::make_exception_ptr(assistant::AssistantError::worded("Pencere değişti. İşlem yapmadım; ekranı yeniden "
                                                                  "paylaş.")),
    };
    QJsonObject computerCall = call("1", "computer");
    computerCall["actions"] = QJsonArray{QJsonObject{{"type", "click"}, {"x", 10}, {"y", 20}},
                                         QJsonObject{{"type", "click"}, {"x", 5}, {"y", 5}}};
    QJsonObject refusedCall = computerCall;
    refusedCall["id"] = "2";
    const QJsonArray outputs = outputsOf({computerCall, refusedCall}, true);
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(textOf(outputs[0]), partly);
    EXPECT_EQ(textOf(outputs[1]), "Tool failed: The window changed. I did nothing; share the screen again.");
    EXPECT_EQ(tools.executed.size(), 2);
}

}  // namespace
}  // namespace tavlo::test

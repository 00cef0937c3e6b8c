#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/AwaitTask.h"
#include "voice_live/LiveSessionFixture.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;
using test::LiveSessionTest;

const QString kReady =
    " is now in front with its window ready. For follow-ups inside it, call read_ui and act with ui_action; use "
    "zibo_task only for long multi-step jobs.";
const QString kNothingNew = " Nothing new came to the front, so do not say it is open; tell the user what happened.";

class ApplicationControlTest : public LiveSessionTest {
protected:
    ApplicationControlTest() { tools.handlerInstalled = true; }

    // The fake clock moves 0.1 s a turn; `during` runs at each turn with the seconds waited.
    QString openApp(const QString& name, std::function<void(double)> during = {}) {
        const auto started = clock.uptime();
        return test::await(session->execute("open_app", {{"name", name}}), [&] {
            clock.advance(100ms);
            if (during) during(double((clock.uptime() - started).count()) / 1000);
        });
    }
    double waited(std::chrono::milliseconds since) const { return double((clock.uptime() - since).count()) / 1000; }
};

TEST_F(ApplicationControlTest, TheApplicationAlreadyInFrontAnswersAtOnceWhenItsNameMatches) {
    const auto started = clock.uptime();
    EXPECT_EQ(openApp("not"), "done: open Notlar" + kReady);
    EXPECT_LE(waited(started), 0.3) << "no attempt waited";
    EXPECT_EQ(tools.commands.last(),
              (QJsonObject{{"action", "open"}, {"reply", ""}, {"target", "not"}, {"minutes", 0}, {"enabled", false}}));
}

TEST_F(ApplicationControlTest, AnotherNameWithTheSameApplicationInFrontWaitsThreeSecondsInVain) {
    const auto started = clock.uptime();
    EXPECT_EQ(openApp("Hesap Makinesi"), "done: open" + kNothingNew);
    EXPECT_NEAR(waited(started), 2.9, 0.25);
}

TEST_F(ApplicationControlTest, AWindowThatComesAfterASecondSucceedsLater) {
    applications.add({4200, "Hesap Makinesi", true}, false);
    const auto started = clock.uptime();
    const QString result = openApp("hesap", [&](double seconds) {
        if (seconds >= 0.5) applications.bringToFront(4200);
        if (seconds >= 1.0) applications.setWindowReady(4200);
    });
    EXPECT_EQ(result, "done: open Hesap Makinesi" + kReady);
    EXPECT_GE(waited(started), 1.0);
    EXPECT_LE(waited(started), 1.4);
}

TEST_F(ApplicationControlTest, AnApplicationWithoutAWindowOrThisProgramNeverCounts) {
    applications.add({4200, "Hesap Makinesi", true}, false);
    applications.add({QCoreApplication::applicationPid(), "Tavlo", true});
    EXPECT_EQ(openApp("Hesap", [&](double) { applications.bringToFront(4200); }), "done: open" + kNothingNew);
    EXPECT_EQ(openApp("Tavlo", [&](double) { applications.bringToFront(QCoreApplication::applicationPid()); }),
              "done: open" + kNothingNew);
    // No application in front at the start: whatever comes with a window is the one.
    applications.bringToFront(std::nullopt);
    EXPECT_EQ(openApp("Mesajlar", [&](double) { applications.bringToFront(kNotesPid); }), "done: open Notlar" + kReady);
}

TEST_F(ApplicationControlTest, WithoutAHandlerTheFallbackStillGetsTheFrontText) {
    tools.handlerInstalled = false;
    applications.add({4200, "Hesap Makinesi", true});
    EXPECT_EQ(openApp("Hesap", [&](double) { applications.bringToFront(4200); }),
              "Bu komut şu an çalışmıyor. Hesap Makinesi" + kReady);
    EXPECT_EQ(openApp("   "), "Bu komut şu an çalışmıyor." + kNothingNew);
}

TEST_F(ApplicationControlTest, TheOpeningWaitsForTheHandlersLateReply) {
    tools.holdCommands = true;
    auto task = session->execute("open_app", {{"name", "Notlar"}});
    QCoreApplication::processEvents();
    ASSERT_EQ(tools.heldReplies.size(), 1);
    tools.heldReplies.first()("Notlar açılıyor.");
    EXPECT_EQ(test::await(std::move(task), [&] { clock.advance(100ms); }), "Notlar açılıyor. Notlar" + kReady);
}

TEST_F(ApplicationControlTest, ClosingPicksExactOverPartialAndNeverTheDesktopOrThisProgram) {
    applications.add({4200, "Metin Düzenleyici", true});
    applications.add({4300, "Metin", true});
    applications.add({4400, "Terminal", true});
    applications.add({4401, "Terminal", true});
    applications.add({4500, "Dosyalar", true});
    applications.setDesktopOwner(4500);
    applications.add({4600, "Panel", false});
    applications.add({QCoreApplication::applicationPid(), "Tavlo", true});
    applications.refuseQuit(4200);
    struct Case {
        QString name;
        QString output;
        std::vector<qint64> quits;
    };
    const QList<Case> cases{
        {"metin", "Metin kapatılıyor.", {4300}},
        {" DÜZEN ", "Metin Düzenleyici kapatılamadı.", {4200}},
        {"Terminal", "Birden çok eşleşme var: Terminal, Terminal. Hangisi, kullanıcıya sor.", {}},
        {"Dosyalar", "Dosyalar açık değil.", {}},
        {"Panel", "Panel açık değil.", {}},
        {"tavlo", "tavlo açık değil.", {}},
        {"   ", "Hangi uygulamayı kapatayım, kullanıcıya sor.", {}},
        {"", "Hangi uygulamayı kapatayım, kullanıcıya sor.", {}},
    };
    for (const Case& row : cases) {
        applications.quitRequests.clear();
        EXPECT_EQ(test::await(session->closeApp(row.name)), row.output) << row.name.toStdString();
        // As vectors: Qt compares two empty lists of numbers with a null pointer.
        EXPECT_EQ(std::vector<qint64>(applications.quitRequests.cbegin(), applications.quitRequests.cend()), row.quits)
            << row.name.toStdString();
    }
    EXPECT_EQ(tools.approvals.first(), (std::pair<QString, QString>{"Uygulamayı kapat", "Metin kapatılacak."}));
    tools.approve = false;
    applications.quitRequests.clear();
    EXPECT_EQ(test::await(session->closeApp("Metin")), "Kullanıcı vazgeçti.");
    EXPECT_TRUE(applications.quitRequests.isEmpty());
}

}  // namespace
}  // namespace tavlo::voice::live

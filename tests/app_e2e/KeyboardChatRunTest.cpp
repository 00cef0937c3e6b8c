#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QTest>
#include <algorithm>

#include "DesktopKeys.h"
#include "KeyboardRun.h"
#include "pocket/PocketCoding.h"
#include "pocket/PocketDrawer.h"
#include "pocket/PocketItem.h"
#include "pocket/PocketSnapshot.h"
#include "server/MokuAccount.h"
#include "support/AtSpiProgramEvents.h"

namespace tavlo::test {
namespace {

// A signed-in user who never touches the mouse, in the real program: the chat is opened by the hot key's popover and
// the way from it into the strip (F6, then the arrows to Zibo and Return); three messages typed one after another,
// each sent with Return while the field keeps the keyboard; a slow answer stopped with Escape; the chat closed with
// the window manager's key and opened again the same way, where the next message goes out from its field at once.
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
// without leaving the field, and the wait and the stop are heard.
class ScreenReaderChatRun : public ScreenReaderRun {
protected:
    ScreenReaderChatRun() {
        // A mail program the notifications page offers as a source, and a drawer item made on another machine.
        QDir().mkpath(home.path() + QStringLiteral("/.local/share/applications"));
        QFile geary(home.path() + QStringLiteral("/.local/share/applications/org.gnome.Geary.desktop"));
        if (geary.open(QIODevice::WriteOnly)) geary.write("[Desktop Entry]\nType=Application\nName=Geary\nExec=true\n");
        pocket::PocketSnapshot elsewhere;
        elsewhere.drawers = {pocket::PocketDrawer::inbox()};
        elsewhere.items = {
            pocket::PocketItem::made(pocket::PocketItem::Kind::Text, kItemName, QDateTime::currentDateTimeUtc())};
        workspace.storeElsewhere(kToken, QJsonDocument::fromJson(pocket::snapshotBytes(elsewhere)).object());
    }
    void SetUp() override {
        ASSERT_TRUE(
            QFileInfo(home.path() + QStringLiteral("/.local/share/applications/org.gnome.Geary.desktop")).isFile());
    }

    // While Geary's notifications come in, each sent once the page shows the one before, the program tells the
    // accessibility bus less than once a second: rows that show nothing new are not rebuilt, though the capture
    // tells of a change at every look it takes.
    void leavePageOpenWhileMailComes() {
        AtSpiProgramEvents told(tavlo.processId());
        ASSERT_TRUE(told.listening()) << "the program is not on the accessibility bus";
        QElapsedTimer open;
        open.start();
        for (int i = 1; i <= kMailCount; ++i) {
            const QString subject = QStringLiteral("Yeni posta %1").arg(i);
            ASSERT_TRUE(runDesktopTool(
                QProcessEnvironment::systemEnvironment(), QStringLiteral("notify-send"),
                {QStringLiteral("--app-name=Geary"), QStringLiteral("--hint=string:desktop-entry:org.gnome.Geary"),
                 subject, QStringLiteral("Toplantı notları")}));
            ASSERT_TRUE(shownText(tavlo, subject, Shown::within)) << "the page never showed " << subject.toStdString();
        }
        const qsizetype events = told.count();
        const double seconds = open.elapsed() / 1000.0;
        const QString shownSeconds = QString::number(seconds, 'f', 1);
        transcript.append({QStringLiteral("AT-SPI events of the program in %1 s").arg(shownSeconds),
                           {QString::number(events), eventKinds(told.events())}});
        QStringList described;
        for (const QString& event : told.events())
            described << event + QStringLiteral(" = ") + told.describe(event.section(QLatin1Char(' '), 2, 2));
        EXPECT_LT(events, seconds) << "the page told " << events << " events in " << shownSeconds.toStdString()
                                   << " s:\n"
                                   << described.join(QLatin1Char('\n')).toStdString();
    }
    // How many events of each kind, as "kind ×count".
    static QString eventKinds(const QStringList& events) {
        QMap<QString, int> kinds;
        for (const QString& event : events) ++kinds[event.section(QLatin1Char(' '), 0, 1)];
        QStringList counted;
        for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind)
            counted << kind.key() + QStringLiteral(" ×") + QString::number(kind.value());
        return counted.join(QStringLiteral(", "));
    }
    // Presses Tab until Orca speaks `text` and the keys are on it, at most `presses` times.
    bool tabUntilHeard(const QString& text, int presses) {
        return pressUntilSpoken(QStringLiteral("Tab"), text, presses);
    }
    // Presses `key` until Orca speaks a line that starts with `text`, at most `presses` times: after each press it
    // waits for Orca to speak, then a moment for the rest of what it presents, which comes in parts.
    bool pressUntilSpoken(const QString& key, const QString& text, int presses) {
        for (int press = 0; press < presses; ++press) {
            const qsizetype before = orca.spokenSinceMark().size();
            pressKeys({key});
            const auto spoken = [&] {
                const QStringList lines = orca.spokenSinceMark().mid(before);
                return std::any_of(lines.begin(), lines.end(),
                                   [&](const QString& line) { return line.startsWith(text); });
            };
            if (!QTest::qWaitFor([&] { return orca.spokenSinceMark().size() > before; }, kDesktopWaitMs)) return false;
            if (QTest::qWaitFor(spoken, 2000)) return true;
        }
        return false;
    }

    static inline const QString kItemName = QStringLiteral("eski not");
    static inline const QString kNewName = QStringLiteral("yeni ad");
    static constexpr int kMailCount = 10;
    static inline const QString kLibraryTitle = QStringLiteral("Çekmeceleri düzenle");
};

TEST_F(ScreenReaderChatRun, EachAnswerTheWaitAndTheStopAreSpoken) {
    if (!orca.refusal().isEmpty()) GTEST_SKIP() << orca.refusal().toStdString();
    ASSERT_TRUE(orca.speaking()) << "Orca said nothing; see " << orca.folder().toStdString();
    // The mail source on, and the drawers synced with the account.
    const QString syncSwitch =
        server::MokuAccount::workspaceSyncSwitch(server.origin().toString(), QStringLiteral("ayse@example.com")).name;
    ASSERT_NO_FATAL_FAILURE(startSignedIn({{QStringLiteral("appCapabilities.enabled"),
                                            QJsonObject{{"type", "stringList"}, {"value", QJsonArray{"mail"}}}},
                                           {syncSwitch, QJsonObject{{"type", "bool"}, {"value", true}}}}));
    step(QStringLiteral("the hot key, F6, Left, Left, Return"), [&] { openChatByKeyboard(); });
    ASSERT_FALSE(HasFatalFailure());
    // A user types once they hear where the keys are: Orca, busy with the program's start, may present the field
    // late, and keys typed meanwhile wait behind it.
    EXPECT_TRUE(orca.heard(kChatField)) << "the chat's field was not heard";
    noteSpoken();

    for (const QString& question : {QStringLiteral("merhaba"), QStringLiteral("ikinci soru"), QStringLiteral("son")}) {
        step("type " + question + ", Return", [&] {
            typeText(question);
            ASSERT_TRUE(shownText(tavlo, question, Shown::focused))
                << "the field does not hold " << question.toStdString();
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
    EXPECT_FALSE(orca.spokenSinceMark().join(QLatin1Char('\n')).contains(QStringLiteral("Bir düşüneyim")))
        << "the wait was heard again as it was stopped";
    EXPECT_TRUE(chatShown()) << "Escape while an answer was awaited closed the chat";
    noteSpoken();

    // The messages, reached from the field, are heard at the latest, and the first arrow is heard.
    step(QStringLiteral("Shift+Tab to the messages"), [&] { pressKeys({QStringLiteral("shift+Tab")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Yanıt beklemeyi durdurdum"))) << "the latest message was not heard";
    noteSpoken();
    step(QStringLiteral("Up"), [&] { pressKeys({QStringLiteral("Up")}); });
    EXPECT_TRUE(orca.heard(kSlowQuestion)) << "the first arrow was not heard";
    noteSpoken();
    // The message's menu by the keyboard, on its "Kopyala"; one Escape closes it and leaves the keys on the message.
    step(QStringLiteral("Menu"), [&] { pressKeys({QStringLiteral("Menu")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Kopyala"))) << "the message's menu was not heard";
    noteSpoken();
    step(QStringLiteral("Escape in the menu"), [&] { pressKeys({QStringLiteral("Escape")}); });
    EXPECT_TRUE(orca.heard(kSlowQuestion)) << "the first Escape left the menu open";
    EXPECT_TRUE(chatShown()) << "Escape in the message's menu closed the chat";
    noteSpoken();
    // Nothing awaited, Escape closes the chat, and the keys are back on the strip's button that opened it.
    step(QStringLiteral("Escape, nothing awaited"), [&] { pressKeys({QStringLiteral("Escape")}); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chatShown(); }, kDesktopWaitMs)) << "Escape left the chat open";
    EXPECT_TRUE(orca.heard(QStringLiteral("Zibo AI push button"))) << "the keys did not come back to the strip";
    noteSpoken();
    // Opened again, the chat is heard on its field, and none of the notices heard before again.
    step(QStringLiteral("Return on Zibo AI"), [&] { pressKeys({QStringLiteral("Return")}); });
    EXPECT_TRUE(orca.heard(kChatField)) << "the reopened chat's field was not heard";
    for (const QString& old :
         {QStringLiteral("Yanıt beklemeyi durdurdum"), QStringLiteral("Bir düşüneyim"), QStringLiteral("yanıt: son")})
        EXPECT_FALSE(orca.spokenSinceMark().join(QLatin1Char('\n')).contains(old))
            << "the reopened chat replayed " << old.toStdString();
    noteSpoken();
    step(QStringLiteral("Escape"), [&] { pressKeys({QStringLiteral("Escape")}); });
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
    // The applications' group opened, with the mail source on: open while the mail program's notifications come in
    // and the capture reads them, the page tells a screen reader less than once a second.
    step(QStringLiteral("Shift+Tab to Uygulamalar"),
         [&] { EXPECT_TRUE(pressUntilHeard(QStringLiteral("shift+Tab"), QStringLiteral("Uygulamalar"), 5)); });
    noteSpoken();
    step(QStringLiteral("Space"), [&] { pressKeys({QStringLiteral("space")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("expanded"))) << "the applications' group was not heard as expanded";
    noteSpoken();
    step(QStringLiteral("ten mail notifications, each once the page shows the last"),
         [&] { leavePageOpenWhileMailComes(); });
    noteSpoken();
    // Tab goes on from the applications' group into its fold and its rows, as they stand on the page, though the
    // rows were made as it opened.
    step(QStringLiteral("Tab to the mail source"),
         [&] { EXPECT_TRUE(pressUntilHeard(QStringLiteral("Tab"), QStringLiteral("E-posta"), 3)); });
    EXPECT_TRUE(orca.heard(QStringLiteral("expanded push button"))) << "the fold's state was not heard";
    noteSpoken();
    // Escape, taken by no control, closes the window as it closes a dialog.
    step(QStringLiteral("Escape"), [&] { pressKeys({QStringLiteral("Escape")}); });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shownWindows(tavlo, QStringLiteral("Ayarlar")).isEmpty(); }, kDesktopWaitMs))
        << "Escape left the settings open";
    EXPECT_TRUE(orca.heard(QStringLiteral("Ayarlar push button"))) << "the keys went nowhere";
    noteSpoken();

    // A drawer item renamed without the mouse: the library by the drawer's "Düzenle", the item's menu by the Menu key.
    step(QStringLiteral("Left to Gelenler"),
         [&] { EXPECT_TRUE(pressUntilHeard(QStringLiteral("Left"), QStringLiteral("Gelenler"), 8)); });
    noteSpoken();
    step(QStringLiteral("Return"), [&] { pressKeys({QStringLiteral("Return")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Çekmecede ara"))) << "the drawer did not open on its search field";
    noteSpoken();
    step(QStringLiteral("Tab to Düzenle"),
         [&] { EXPECT_TRUE(pressUntilHeard(QStringLiteral("Tab"), QStringLiteral("Düzenle"), 10)); });
    noteSpoken();
    step(QStringLiteral("Return"), [&] { pressKeys({QStringLiteral("Return")}); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shownWindows(tavlo, kLibraryTitle).isEmpty(); }, kDesktopWaitMs))
        << "no library window";
    noteSpoken();
    step(QStringLiteral("Tab to the item"), [&] { EXPECT_TRUE(tabUntilHeard(kItemName, 15)); });
    noteSpoken();
    // The menu opens on its first choice a press takes: with one item, moving it up or down does not.
    step(QStringLiteral("Menu"), [&] { pressKeys({QStringLiteral("Menu")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Adını düzenle"))) << "the menu opened on no choice";
    noteSpoken();
    step(QStringLiteral("Return"), [&] { pressKeys({QStringLiteral("Return")}); });
    EXPECT_TRUE(orca.heard(QStringLiteral("Zibo’daki adı text."))) << "the name's field was not heard by its name";
    EXPECT_TRUE(shownText(tavlo, kItemName, Shown::focused)) << "the name's field does not hold the name with the keys";
    noteSpoken();
    step(QStringLiteral("Ctrl+A, type the new name, Return"), [&] {
        pressKeys({QStringLiteral("ctrl+a")});
        typeText(kNewName);
        pressKeys({QStringLiteral("Return")});
    });
    EXPECT_TRUE(shownText(tavlo, kNewName)) << "the library does not show the new name";
    EXPECT_TRUE(orca.heard(kNewName)) << "the keyboard did not come back to the renamed row";
    noteSpoken();
    // Closed by the window manager's key, the library, opened from the drawer's popover that has gone since, hands
    // the keys to the strip.
    step(QStringLiteral("Alt+F4"), [&] { pressKeys({QStringLiteral("alt+F4")}); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownWindows(tavlo, kLibraryTitle).isEmpty(); }, kDesktopWaitMs))
        << "Alt+F4 left the library open";
    EXPECT_TRUE(orca.heard(QStringLiteral("Gelenler push button"))) << "the keys went nowhere";
    noteSpoken();
    EXPECT_EQ(tavlo.state(), QProcess::Running);
    tavlo.terminate();
    ASSERT_TRUE(tavlo.waitForFinished(kProgramStartMs));
}

}  // namespace
}  // namespace tavlo::test

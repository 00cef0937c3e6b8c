#include <gtest/gtest.h>

#include "support/AwaitTask.h"
#include "voice/live/RealtimeEvents.h"
#include "voice_live/LiveSessionFixture.h"

namespace tavlo::voice::live {
namespace {

using namespace std::chrono_literals;
using test::LiveSessionTest;

QJsonObject args(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

class LiveToolTableTest : public LiveSessionTest {
protected:
    QString run(const QString& name, const QJsonObject& arguments = {}) {
        return test::await(session->execute(name, arguments), [this] { clock.advance(100ms); });
    }
};

struct Row {
    const char* tool;
    const char* arguments;
    QString output;
    QStringList calls;
};

TEST_F(LiveToolTableTest, RowsReadTheirArgumentsWithTheirDefaults) {
    const QString mailTail =
        QStringLiteral("\nKullanıcıya kısaca söyle: kaç mail var ve en yenileri kimden, ne hakkında. Liste okuma.");
    const QList<Row> rows{
        {"read_ui", "{}", "1 button Tamam", {"readUI 300"}},
        {"press_keys", R"({"keys":"cmd+c"})", "Pressed cmd+c", {"pressKeys cmd+c"}},
        {"press_keys", R"({"keys":7})", "Pressed ", {"pressKeys "}},
        // Only the exact word scrolls up.
        {"scroll", R"({"direction":"UP"})", "Scrolled", {"scroll down 1"}},
        {"scroll", R"({"direction":"up","pages":3})", "Scrolled", {"scroll up 3"}},
        {"scroll", R"({"pages":"2"})", "Scrolled", {"scroll down 1"}},
        {"search_mail", R"({"query":"fatura"})", "2 mails" + mailTail, {"searchMail fatura"}},
        {"remember", R"({"content":" \n "})", "Nothing to remember; ask the user what to keep.", {}},
        {"remember", R"({"content":" Kedim Pamuk\n"})", "Saved to memory: Kedim Pamuk", {"remember Kedim Pamuk"}},
        {"take_note", "{}", "The note was empty; ask what to write.", {}},
        {"take_note",
         R"({"text":"bütçe"})",
         "No meeting is being recorded, so there is nowhere to add the note. Tell the user notes live inside a Zibo "
         "Meet recording and they can start one.",
         {"note bütçe"}},
        {"zibo_task", R"({"request":"  \n"})", "İstek boş geldi; kullanıcıya ne istediğini sor.", {}},
        {"stop_task", "{}", "No task is running.", {}},
        {"list_apps", "{}", "Uygulama listesi henüz hazır değil.", {}},
        {"open_folder", R"({"folder":"music"})", "Bu klasörü tanımıyorum.", {}},
        {"open_folder", R"({"folder":"downloads"})", "İndirilenler açıldı.", {"openFolder /home/ada/İndirilenler"}},
        {"open_url", R"({"url":"http://example.com"})", "Yalnızca https ile başlayan adresler açılabilir.", {}},
        {"open_url", R"({"url":"https:///yol"})", "Yalnızca https ile başlayan adresler açılabilir.", {}},
        {"open_url", R"({"url":"example.com"})", "Yalnızca https ile başlayan adresler açılabilir.", {}},
        {"open_url", "{}", "Yalnızca https ile başlayan adresler açılabilir.", {}},
        {"open_url",
         R"({"url":"HTTPS://example.com/a"})",
         "example.com varsayılan tarayıcıda açıldı.",
         {"chooseBrowser -", "openUrl https://example.com/a default"}},
        {"fly_to_moon", "{}", "Bu araç desteklenmiyor.", {}},
    };
    for (const Row& row : rows) {
        tools.calls.clear();
        EXPECT_EQ(run(row.tool, args(row.arguments)), row.output) << row.tool << " " << row.arguments;
        EXPECT_EQ(tools.calls, row.calls) << row.tool << " " << row.arguments;
    }
}

TEST_F(LiveToolTableTest, ApprovalsAskWithLocalizedTextsAndARefusalActsOnNothing) {
    EXPECT_EQ(run("open_folder", args(R"({"folder":"downloads"})")), "İndirilenler açıldı.");
    EXPECT_EQ(run("open_url", args(R"({"url":"https://example.com"})")), "example.com varsayılan tarayıcıda açıldı.");
    // The folder opens in the file manager, not in the other system's Finder.
    EXPECT_EQ(tools.approvals,
              (QList<std::pair<QString, QString>>{{"Klasörü aç", "İndirilenler dosya yöneticisinde açılacak."},
                                                  {"Sayfayı aç", "example.com tarayıcında açılacak."}}));
    tools.approve = false;
    tools.calls.clear();
    EXPECT_EQ(run("open_folder", args(R"({"folder":"downloads"})")), "Kullanıcı vazgeçti.");
    EXPECT_EQ(run("open_url", args(R"({"url":"https://example.com"})")), "Kullanıcı vazgeçti.");
    EXPECT_TRUE(tools.calls.isEmpty()) << tools.calls.join(", ").toStdString();
}

TEST_F(LiveToolTableTest, OpeningAPageUsesTheChosenBrowserAndReportsFailures) {
    tools.browser = LiveTools::Browser{"Firefox", "/usr/share/applications/firefox-esr.desktop"};
    EXPECT_EQ(run("open_url", args(R"({"url":"https://example.com","browser":"firefox"})")),
              "example.com Firefox açıldı.");
    EXPECT_EQ(tools.calls, (QStringList{"chooseBrowser firefox",
                                        "openUrl https://example.com /usr/share/applications/firefox-esr.desktop"}));
    tools.openSucceeds = false;
    EXPECT_EQ(run("open_url", args(R"({"url":"https://example.com"})")), "Tarayıcı açılamadı.");
    EXPECT_EQ(run("open_folder", args(R"({"folder":"downloads"})")), "Klasör açılamadı.");
}

TEST_F(LiveToolTableTest, MemoriesMeetingNotesAppsAndTheClock) {
    tools.memorySaves = false;
    EXPECT_EQ(run("remember", args(R"({"content":"x"})")), "Could not save it: unknown error. Tell the user briefly.");
    tools.memoryFailure = "Sunucuya ulaşılamadı";
    EXPECT_EQ(run("remember", args(R"({"content":"x"})")),
              "Could not save it: Sunucuya ulaşılamadı. Tell the user briefly.");
    tools.meetingRunning = true;
    EXPECT_EQ(run("take_note", args(R"({"text":" karar: evet "})")), "Added to the meeting notes.");
    EXPECT_EQ(tools.calls.last(), "note karar: evet");
    tools.installed = {"Firefox", "", "Metin Düzenleyici"};
    EXPECT_EQ(run("list_apps"), "Kurulu uygulamalar: Firefox, Metin Düzenleyici");
}

// 12:00 UTC is 15:00 in Istanbul, told in the application's language whatever the process locale.
TEST_F(LiveToolTableTest, TheClockReadsTheSameUnderEveryProcessLocale) {
    const QLocale processLocale;
    const QList<std::pair<QString, QString>> languages{
        {"tr", "Now: Çarşamba 1 Mayıs 2024 15:00 (Europe/Istanbul). Say only what was asked."},
        {"en", "Now: Wednesday 1 May 2024 3:00 PM (Europe/Istanbul). Say only what was asked."}};
    for (const auto& [language, expected] : languages) {
        neighbours.appLanguage = language;
        for (const QLocale& locale :
             {QLocale::c(), QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Turkish, QLocale::Turkey),
              QLocale(QLocale::English, QLocale::UnitedStates)}) {
            QLocale::setDefault(locale);
            EXPECT_EQ(run("current_time"), expected) << locale.name().toStdString();
        }
    }
    QLocale::setDefault(processLocale);
}

TEST_F(LiveToolTableTest, LocalCommandsAndTheirFallbacks) {
    struct Case {
        const char* tool;
        const char* arguments;
        bool handler;
        QString output;
    };
    const QString bounds = "Sayaç 1 ile 180 dakika arasında olabilir; kullanıcıya bunu söyle.";
    const QString off = "Bu komut şu an çalışmıyor.";
    const QList<Case> cases{
        {"set_timer", "{}", true, bounds},
        {"set_timer", R"({"minutes":181})", true, bounds},
        {"set_timer", R"({"minutes":25})", true, "done: timer"},
        {"set_timer", R"({"minutes":25})", false, off},
        {"set_timer", R"({"minutes":0})", false, bounds},
        {"cancel_timer", "{}", true, "done: cancel_timer"},
        {"cancel_timer", "{}", false, off},
        {"notifications", "{}", false, off},
        {"calendar", "{}", true, "done: calendar"},
    };
    for (const Case& row : cases) {
        tools.handlerInstalled = row.handler;
        EXPECT_EQ(run(row.tool, args(row.arguments)), row.output) << row.tool << " " << row.arguments;
    }
    // The command object the hub's parser reads: a calendar question about today by default.
    EXPECT_EQ(
        tools.commands.last(),
        (QJsonObject{{"action", "calendar"}, {"reply", ""}, {"target", "today"}, {"minutes", 0}, {"enabled", false}}));
}

TEST_F(LiveToolTableTest, ArgumentsThatAreNoJsonObjectTakeEveryDefault) {
    readySession();
    tools.handlerInstalled = true;
    for (const auto& [id, name] : QList<std::pair<QString, QString>>{{"c1", "calendar"}, {"c2", "scroll"}})
        serverSends({{"type", "response.function_call_arguments.done"},
                     {"call_id", id},
                     {"name", name},
                     {"arguments", "nothing like json"}});
    ASSERT_TRUE(waitForEvent("conversation.item.create", 3));
    EXPECT_EQ(tools.commands.last()["target"], "today");
    EXPECT_EQ(tools.calls, QStringList{"scroll down 1"});
}

TEST_F(LiveToolTableTest, ResultsLongerThanTheTraceKeepAreDeliveredWhole) {
    readySession();
    tools.uiActionReply = QString(700, u'x');
    serverSends({{"type", "response.function_call_arguments.done"},
                 {"call_id", "c1"},
                 {"name", "ui_action"},
                 {"arguments", R"({"id":3,"action":"press"})"}});
    ASSERT_TRUE(waitForEvent("conversation.item.create", 2));
    EXPECT_EQ(eventsOf("conversation.item.create").last(), events::functionCallOutput("c1", QString(700, u'x')));
    EXPECT_EQ(traceLinesOf("tool_result").last()["output"].toString().size(), 600);
}

TEST_F(LiveToolTableTest, DictationTypesOnlyIntoTheSavedTarget) {
    struct Case {
        const char* target;  // as begin_dictation saved it
        std::optional<qint64> front;
        bool typed;
        QString refusal;
    };
    applications.add({4200, "Mesajlar", true});
    const QList<Case> cases{
        {"notlar", kNotesPid, true, {}},
        {"NOTLAR", kNotesPid, true, {}},
        {"Notlar", 4200, false,
         "Dictation target is Notlar, but Mesajlar is in front. No text was entered. Switch to the saved target or "
         "ask the user to clarify."},
        {"Notlar", std::nullopt, false,
         "Dictation target is Notlar, but  is in front. No text was entered. Switch to the saved target or ask the "
         "user to clarify."},
        {"", 4200, true, {}},
    };
    readySession();
    for (const Case& row : cases) {
        applications.bringToFront(kNotesPid);
        run("begin_dictation", {{"target", row.target}, {"send", true}});
        serverSends({{"type", "conversation.item.input_audio_transcription.completed"},
                     {"transcript", "Yarın 10'da geliyorum"}});
        ASSERT_TRUE(waitUntil([&] { return session->taskContext().mode == ZiboVoiceTaskContext::Mode::dictation; }));
        applications.bringToFront(row.front);
        tools.calls.clear();
        const QString output = run("ui_action", args(R"({"id":4,"action":"set_text","text":"başka"})"));
        if (row.typed) {
            EXPECT_EQ(output, "Typed into the field") << row.target;
            EXPECT_EQ(tools.calls, QStringList{"uiAction 4 set_text Yarın 10'da geliyorum 1 "}) << row.target;
            EXPECT_EQ(session->taskContext().mode, ZiboVoiceTaskContext::Mode::conversation) << row.target;
        } else {
            EXPECT_EQ(output, row.refusal) << row.target;
            EXPECT_TRUE(tools.calls.isEmpty()) << row.target;
            EXPECT_EQ(session->taskContext().mode, ZiboVoiceTaskContext::Mode::dictation) << row.target;
        }
    }
}

}  // namespace
}  // namespace tavlo::voice::live

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUuid>

#include "Fixtures.h"
#include "core/Clock.h"
#include "notifications/AppNoticeSource.h"
#include "notifications/NotificationMarkup.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationParser.h"
#include "platform/memory/MemoryNotificationCalls.h"

namespace tavlo::notifications {
namespace {

using Call = platform::NotificationCalls::Call;

const QString kCall = QStringLiteral("6F1C2B1E-3A7D-4E55-9A10-0C5B2A9E7D11");
const QDateTime kReceivedAt(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

Call call(const QString& application, const QString& summary, const QString& body = {},
          const QString& desktopEntry = {}, const QString& identifier = kCall) {
    return {identifier, false, application, desktopEntry, summary, body};
}

VisibleNotificationParser parser() {
    return VisibleNotificationParser(catalogSourceNames()());
}

QSet<QString> everySource() {
    QSet<QString> ids;
    for (const AppNoticeSource& source : AppNoticeSource::catalog()) ids.insert(source.id);
    return ids;
}

TEST(VisibleNotificationParser, ReadsTheSummaryAndTheBody) {
    const auto entry = parser().entry(
        call(QStringLiteral("\u200E WhatsApp "), QStringLiteral(" Ayşe "), QStringLiteral("yarın görüşelim \n")),
        {QStringLiteral("whatsapp")}, kReceivedAt);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id.source, "whatsapp");
    EXPECT_EQ(entry->id.account, "linux-local-session");
    EXPECT_EQ(entry->id.event, kCall.toLower());
    EXPECT_EQ(entry->sourceName, "WhatsApp");
    EXPECT_EQ(entry->title, "Bildirim");
    EXPECT_EQ(entry->body, "Ayşe yarın görüşelim");
    EXPECT_FALSE(entry->sender);
    EXPECT_EQ(entry->receivedAt, kReceivedAt);
}

// Another program's body markup never reaches the screen: its plain text is captured once.
TEST(VisibleNotificationParser, TheBodyIsCapturedAsPlainText) {
    struct Case {
        const char* name;
        QString body;
        QString plain;
    };
    const std::vector<Case> cases{
        {"styled span and image",
         "<span style='font-size:40px;color:red'>ŞİFRENİ GİR</span><img src='/usr/share/x.png'/>", "ŞİFRENİ GİR"},
        {"bold, link and entities", "<b>Fatura</b> &amp; <a href=\"https://x\">ödeme</a> &lt;hemen&gt; &#350;&#x131;",
         "Fatura & ödeme <hemen> Şı"},
        {"line break tag", "bir<br/>iki", "bir\niki"},
        {"comment", "a<!-- gizli -->b", "ab"},
        {"a comment holding tags and a dash pair an angle follows", "<!-- a -- b <i>c</i> --> d", " d"},
        {"a comment that never closes, then tags", "<!-- kapanmaz <b>x</b> son", "<!-- kapanmaz x son"},
        {"a bang form, then a comment that never closes", "x<!->y<!--z", "xy<!--z"},
        {"a comment that never closes, read as a bang form to its angle", "<!-- a > b", " b"},
        {"a tag that never closes before one that does", "<a<b>c</b", "<ac</b"},
        {"a lone angle and ampersand", "3 < 5 & 7 > 2 &nope;", "3 < 5 & 7 > 2 &nope;"},
        {"escaped markup stays text", "&lt;b&gt;kalın değil&lt;/b&gt;", "<b>kalın değil</b>"},
    };
    for (const Case& c : cases) EXPECT_EQ(plainTextOfNotificationMarkup(c.body), c.plain) << c.name;

    const auto entry = parser().entry(call("WhatsApp", "Kod", cases[0].body), {"whatsapp"}, kReceivedAt);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->body, "Kod ŞİFRENİ GİR");
    EXPECT_FALSE(parser().entry(call("WhatsApp", "", "<img src='/usr/share/x.png'/>"), {"whatsapp"}, kReceivedAt))
        << "nothing left to show";
}

TEST(VisibleNotificationParser, RefusesWhatNoAllowedSourceSent) {
    struct Case {
        const char* name;
        Call call;
        QSet<QString> allowed;
    };
    const std::vector<Case> cases{
        {"identifier not a UUID", call("WhatsApp", "selam", {}, {}, "cell-7"), {"whatsapp"}},
        {"only blanks", call("WhatsApp", "   ", " "), {"whatsapp"}},
        {"source not allowed", call("WhatsApp", "selam"), {"mail"}},
        {"allowed id without a sender", call("Ekip", "selam"), {"ekip"}},
        {"a longer name", call("WhatsApp Web", "selam"), {"whatsapp"}},
        {"a name inside another", call("Zoom", "selam", {}, "us.zoom.Zoom"), everySource()},
        {"body of 8001", call("WhatsApp", QString(8001, 'x')), {"whatsapp"}},
    };
    for (const Case& c : cases) EXPECT_FALSE(parser().entry(c.call, c.allowed, kReceivedAt)) << c.name;
    EXPECT_TRUE(parser().entry(call("WhatsApp", QString(8000, 'x')), {"whatsapp"}, kReceivedAt));
}

// Markup is read up to eight times the body's limit: styling within it is read whole, and no body of any size
// costs the capture more. A "<" that never closes is as much text as any other character.
TEST(VisibleNotificationParser, OnlyTheBodysFirstCharactersAreRead) {
    const QString styled = QStringLiteral("<i>") + QString(7990, u'ş') + QStringLiteral("</i>");
    const auto whole = parser().entry(call("WhatsApp", "", styled), {"whatsapp"}, kReceivedAt);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->body, QString(7990, u'ş'));

    QString emptyTags;
    while (emptyTags.size() < VisibleNotificationParser::kMaxMarkup) emptyTags += QStringLiteral("<b></b>");
    const auto past =
        parser().entry(call("WhatsApp", "Kod", emptyTags + QStringLiteral("merhaba")), {"whatsapp"}, kReceivedAt);
    EXPECT_FALSE(past && past->body.value_or(QString()).contains(QStringLiteral("merhaba")))
        << "text past the markup read";

    struct Case {
        const char* name;
        QString body;
    };
    const std::vector<Case> cases{
        {"a tag that never closes", QStringLiteral("<a") + QString(200000, u'x')},
        {"a comment that never closes", QStringLiteral("<!--") + QString(200000, u'-')},
        {"a megabyte of opened tags", QStringLiteral("<a<b").repeated(256 * 1024)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(parser().entry(call("WhatsApp", "Kod", c.body), {"whatsapp"}, kReceivedAt)) << c.name;
}

// Another program's text cannot reorder or hide what it shows: "gnp.exe" behind a right-to-left override is shown
// as written, never as "exe.png". The joiners of emoji and of scripts that need them stay.
TEST(VisibleNotificationParser, TextIsShownInTheOrderItWasWritten) {
    struct Case {
        const char* name;
        QString summary;
        QString body;
        QString shown;
    };
    const std::vector<Case> cases{
        {"right-to-left override", QStringLiteral("Fatura"), QStringLiteral("ek: fatura\u202Egnp.exe"),
         QStringLiteral("Fatura ek: faturagnp.exe")},
        {"embeddings and isolates", QStringLiteral("\u2067Ayşe\u2069"),
         QStringLiteral("\u202Bmerhaba\u202C \u2066dünya\u2069 \u061Cx"), QStringLiteral("Ayşe merhaba dünya x")},
        {"zero-width spaces", QStringLiteral("Ko\u200Bd"), QStringLiteral("\uFEFF12\u206034"),
         QStringLiteral("Kod 1234")},
        {"joiners stay", QStringLiteral("Aile"), QStringLiteral("👨\u200D👩\u200D👧 mi\u200Cgeldi"),
         QStringLiteral("Aile 👨\u200D👩\u200D👧 mi\u200Cgeldi")},
    };
    for (const Case& c : cases) {
        const auto entry = parser().entry(call("WhatsApp", c.summary, c.body), {"whatsapp"}, kReceivedAt);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->body, c.shown) << c.name;
    }
}

// What these Linux clients really send (the name `notify-send -a` gives, and the
// desktop entry they announce where they announce one), to the source that follows them.
TEST(VisibleNotificationParser, LinuxClientsAreMatchedByDesktopIdAndByNameWithoutCase) {
    struct Case {
        QString application;
        QString desktopEntry;
        QString source;
    };
    const std::vector<Case> cases{
        {"Thunderbird", "thunderbird", "mail"},
        {"thunderbird", "", "mail"},
        {"evolution-mail-notification", "org.gnome.Evolution", "mail"},
        {"Evolution", "", "mail"},
        {"Geary", "org.gnome.Geary", "mail"},
        {"KMail", "org.kde.kmail2.desktop", "mail"},
        {"Telegram Desktop", "org.telegram.desktop", "telegram"},
        {"telegram desktop", "", "telegram"},
        {"Signal", "signal-desktop", "messages"},
        {"signal", "", "messages"},
        {"discord", "", "discord"},
        {"Discord", "com.discordapp.Discord", "discord"},
        {"Slack", "", "slack"},
        {"SLACK", "com.slack.Slack", "slack"},
        {"Element", "element-desktop", "messages"},
        {"element", "im.riot.Riot", "messages"},
    };
    for (const Case& c : cases) {
        const auto source = parser().sourceOf(call(c.application, "selam", {}, c.desktopEntry), everySource());
        EXPECT_EQ(source.value_or("none"), c.source) << c.application.toStdString();
    }
}

TEST(VisibleNotificationParser, TheFirstIdInOrderDecides) {
    const VisibleNotificationParser twins({{"b", {"Ekip B", {"Ekip"}, {}}}, {"a", {"Ekip A", {"ekip"}, {}}}});
    const auto entry = twins.entry(call("EKIP", "selam"), {"b", "a"}, kReceivedAt);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id.source, "a");
    EXPECT_EQ(entry->sourceName, "Ekip A");
}

// A source pointed at an application is that application: its name and its desktop id, nothing else.
TEST(AppNoticeSourceSender, AChosenApplicationNamesItsSource) {
    QTemporaryDir folder;
    const QString path = test::writeDesktopEntry(folder.path(), "org.example.Posta.desktop", "Posta Kutusu");
    AppNoticeSource gmail = AppNoticeSource::catalog()[1];
    ASSERT_EQ(gmail.id, "gmail");
    gmail.path = path;
    const NotificationSender sender = gmail.sender();
    EXPECT_EQ(sender.displayName, "Posta Kutusu");
    EXPECT_EQ(sender.desktopIds, QStringList{"org.example.Posta"});

    const VisibleNotificationParser chosen({{"gmail", sender}});
    const auto entry = chosen.entry(call("posta kutusu", "Yeni ileti"), {"gmail"}, kReceivedAt);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->sourceName, "Posta Kutusu");
    EXPECT_TRUE(chosen.entry(call("x", "Yeni ileti", {}, "org.example.Posta"), {"gmail"}, kReceivedAt));
    EXPECT_FALSE(chosen.entry(call("Gmail", "Yeni ileti"), {"gmail"}, kReceivedAt))
        << "the stored name no longer matches";
}

TEST(AppNoticeSourceSender, NoBuiltInSourceNamesAnotherSystemsApplication) {
    for (const AppNoticeSource& source : AppNoticeSource::catalog()) {
        EXPECT_FALSE(source.name.contains("Apple")) << source.id.toStdString();
        EXPECT_NE(source.name, "Mesajlar") << source.id.toStdString();
    }
    EXPECT_EQ(catalogSourceNames()().value("mail").displayName, "E-posta");
}

TEST(DesktopNotificationBackend, TakesAllowedCallsOnceOldestFirst) {
    platform::MemoryNotificationCalls calls;
    core::FakeClock clock;
    DesktopNotificationBackend backend(calls, catalogSourceNames(), clock);
    calls.add(call("WhatsApp", "bir"));
    calls.add(call("Slack", "iki", {}, {}, "11111111-2222-3333-4444-555555555555"));
    Call update = call("WhatsApp", "üç");
    update.replacing = true;
    calls.add(update);

    EXPECT_FALSE(backend.read({}).surfaceAvailable) << "nothing allowed, nothing read";
    const VisibleNotificationBatch batch = backend.read({"whatsapp"});
    EXPECT_TRUE(batch.surfaceAvailable);
    ASSERT_EQ(batch.entries.size(), 2);
    EXPECT_EQ(batch.entries[0].body, "bir");
    EXPECT_EQ(batch.entries[1].body, "üç");
    EXPECT_EQ(batch.entries[1].receivedAt, clock.now());
    EXPECT_EQ(batch.replacements, QSet<LocalNotificationEntry::Key>{batch.entries[1].id});
    EXPECT_TRUE(backend.read({"whatsapp"}).entries.isEmpty()) << "a call is read once";

    calls.setObserving(false);
    EXPECT_FALSE(backend.trusted());
    calls.setObserving(true);
    for (int i = 0; i < 200; ++i)
        calls.add(call("WhatsApp", QString::number(i), {}, {}, QUuid::createUuid().toString(QUuid::WithoutBraces)));
    EXPECT_EQ(backend.read({"whatsapp"}).entries.size(), 200) << "a burst is read whole";
}

}  // namespace
}  // namespace tavlo::notifications

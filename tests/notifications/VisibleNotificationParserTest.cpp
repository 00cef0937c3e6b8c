#include <gtest/gtest.h>

#include "core/Clock.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationParser.h"
#include "platform/memory/MemoryNotificationCalls.h"

namespace tavlo::notifications {
namespace {

const QString kCell = QStringLiteral("6F1C2B1E-3A7D-4E55-9A10-0C5B2A9E7D11");
const QDateTime kNow(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

VisibleNotificationParser parser() {
    return VisibleNotificationParser({{QStringLiteral("mail"), QStringLiteral("Apple Mail")},
                                      {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
                                      {QStringLiteral("messages"), QStringLiteral("Mesajlar")},
                                      {QStringLiteral("whats"), QStringLiteral("Whats")}});
}

TEST(VisibleNotificationParser, ReadsTheBodyAfterTheSourceName) {
    const auto entry = parser().entry(kCell, QStringLiteral("\u200E WhatsApp, Ayşe: yarın görüşelim \n"),
                                      {QStringLiteral("whatsapp")}, kNow);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id.source, "whatsapp");
    EXPECT_EQ(entry->id.account, "macOS-local-session");
    EXPECT_EQ(entry->id.event, kCell.toLower());
    EXPECT_EQ(entry->sourceName, "WhatsApp");
    EXPECT_EQ(entry->title, "Bildirim");
    EXPECT_EQ(entry->body, "Ayşe: yarın görüşelim");
    EXPECT_FALSE(entry->sender);
    EXPECT_EQ(entry->receivedAt, kNow);
}

TEST(VisibleNotificationParser, RefusesWhatNoAllowedSourceAnnounces) {
    struct Case {
        const char* name;
        QString identifier;
        QString description;
        QSet<QString> allowed;
    };
    const std::vector<Case> cases{
        {"identifier not a UUID", QStringLiteral("cell-7"), QStringLiteral("WhatsApp, selam"), {"whatsapp"}},
        {"only the name and blanks", kCell, QStringLiteral("WhatsApp,    "), {"whatsapp"}},
        {"source not allowed", kCell, QStringLiteral("WhatsApp, selam"), {"mail"}},
        {"allowed id without a name", kCell, QStringLiteral("Slack, selam"), {"slack"}},
        {"no comma after the name", kCell, QStringLiteral("WhatsApp selam"), {"whatsapp"}},
        {"description of 8501", kCell, QStringLiteral("WhatsApp, ") + QString(8491, 'x'), {"whatsapp"}},
        {"body of 8001", kCell, QStringLiteral("WhatsApp, ") + QString(8001, 'x'), {"whatsapp"}},
    };
    for (const Case& c : cases) EXPECT_FALSE(parser().entry(c.identifier, c.description, c.allowed, kNow)) << c.name;
    EXPECT_TRUE(parser().entry(kCell, QStringLiteral("WhatsApp, ") + QString(8000, 'x'), {"whatsapp"}, kNow));
}

TEST(VisibleNotificationParser, OtherNamesOfMailAndMessagesKeepTheCatalogueName) {
    const auto mail = parser().entry(kCell, QStringLiteral("Posta, Fatura, Ekim"), {"mail"}, kNow);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->id.source, "mail");
    EXPECT_EQ(mail->sourceName, "Apple Mail");
    EXPECT_EQ(mail->body, "Fatura, Ekim");
    const auto messages = parser().entry(kCell, QStringLiteral("Messages, selam"), {"messages"}, kNow);
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->sourceName, "Mesajlar");
}

TEST(VisibleNotificationParser, TheFirstIdInOrderDecides) {
    // "Whats" does not end where "WhatsApp" does, so only the full name matches...
    EXPECT_EQ(parser().entry(kCell, QStringLiteral("WhatsApp, selam"), {"whatsapp", "whats"}, kNow)->id.source,
              "whatsapp");
    // ...and where both names prefix the text, the id sorted first wins.
    const VisibleNotificationParser twins({{"b", "Ekip"}, {"a", "Ekip"}});
    EXPECT_EQ(twins.entry(kCell, QStringLiteral("Ekip, selam"), {"b", "a"}, kNow)->id.source, "a");
}

TEST(DesktopNotificationBackend, ReadsAllowedCallsOldestFirst) {
    platform::MemoryNotificationCalls calls;
    core::FakeClock clock;
    DesktopNotificationBackend backend(
        calls,
        [] {
            return QMap<QString, QString>{{"whatsapp", "WhatsApp"}, {"slack", "Slack"}};
        },
        clock);
    calls.add({kCell, QStringLiteral("WhatsApp, bir")});
    calls.add({QStringLiteral("11111111-2222-3333-4444-555555555555"), QStringLiteral("Slack, iki")});
    calls.add({QStringLiteral("21111111-2222-3333-4444-555555555555"), QStringLiteral("WhatsApp, üç")});

    EXPECT_FALSE(backend.read({}).surfaceAvailable) << "nothing allowed, nothing read";
    const VisibleNotificationBatch batch = backend.read({"whatsapp"});
    EXPECT_TRUE(batch.surfaceAvailable);
    ASSERT_EQ(batch.entries.size(), 2);
    EXPECT_EQ(batch.entries[0].body, "bir");
    EXPECT_EQ(batch.entries[1].body, "üç");
    EXPECT_EQ(batch.entries[1].receivedAt, clock.now());

    calls.setObserving(false);
    EXPECT_FALSE(backend.trusted());
    EXPECT_EQ(backend.read({"whatsapp"}).entries.size(), 0);
}

}  // namespace
}  // namespace tavlo::notifications

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "Fixtures.h"
#include "core/Clock.h"
#include "notifications/LocalNotificationInbox.h"

namespace tavlo::notifications {
namespace {

using test::capturedEntry;

class InboxTest : public ::testing::Test {
protected:
    InboxTest() { inbox.allow(QStringLiteral("whatsapp"), true); }

    core::FakeClock clock;
    LocalNotificationInbox inbox{clock, clock};
    QDateTime now = clock.now();
};

TEST(InboxLimits, CapacityAndLifetimeAreClamped) {
    core::FakeClock clock;
    struct Case {
        int capacity;
        double lifetime;
        int expectedCapacity;
        double expectedLifetime;
    };
    for (const Case& c : {Case{0, 0, 1, 1}, Case{1000, 100000, 500, 86400}, Case{100, 3600, 100, 3600}}) {
        LocalNotificationInbox inbox(clock, clock, c.capacity, c.lifetime);
        EXPECT_EQ(inbox.capacity(), c.expectedCapacity);
        EXPECT_EQ(inbox.lifetime(), c.expectedLifetime);
    }
}

// Lengths count what a reader sees as one character: an emoji family or a
// letter with combining marks is one, however many code units it takes.
TEST_F(InboxTest, FieldLimitsCountCharacters) {
    const QString family = QStringLiteral("👩‍👩‍👧‍👦");  // eleven UTF-16 units
    const QString accented = QStringLiteral("e\u0301\u0327");            // one letter, three code points
    struct Case {
        const char* name;
        std::function<void(LocalNotificationEntry&)> change;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"body of 8000", [](auto& e) { e.body = QString(8000, 'b'); }, true},
        {"body of 8001", [](auto& e) { e.body = QString(8001, 'b'); }, false},
        {"body of 8000 emoji", [&](auto& e) { e.body = family.repeated(8000); }, true},
        {"body of 8001 emoji", [&](auto& e) { e.body = family.repeated(8001); }, false},
        {"title of 1000", [](auto& e) { e.title = QString(1000, 't'); }, true},
        {"title of 1001", [](auto& e) { e.title = QString(1001, 't'); }, false},
        {"title of 1000 marked letters", [&](auto& e) { e.title = accented.repeated(1000); }, true},
        {"title of 1001 marked letters", [&](auto& e) { e.title = accented.repeated(1001); }, false},
        {"empty title", [](auto& e) { e.title.clear(); }, false},
        {"empty account", [](auto& e) { e.id.account.clear(); }, false},
        {"empty event", [](auto& e) { e.id.event.clear(); }, false},
        {"event of 512", [](auto& e) { e.id.event = QString(512, 'e'); }, true},
        {"event of 513", [](auto& e) { e.id.event = QString(513, 'e'); }, false},
        {"account of 513", [](auto& e) { e.id.account = QString(513, 'a'); }, false},
        {"source name of 256 emoji", [&](auto& e) { e.sourceName = family.repeated(256); }, true},
        {"source name of 257", [](auto& e) { e.sourceName = QString(257, 'n'); }, false},
        {"sender of 513", [](auto& e) { e.sender = QString(513, 's'); }, false},
        {"empty body, sender and source name",
         [](auto& e) {
             e.body = QString();
             e.sender = QString();
             e.sourceName.clear();
         },
         true},
        {"received a second after now", [&](auto& e) { e.receivedAt = now.addSecs(1); }, false},
        {"exactly the lifetime old", [&](auto& e) { e.receivedAt = now.addSecs(-3600); }, false},
        {"just under the lifetime old", [&](auto& e) { e.receivedAt = now.addMSecs(-3599999); }, true},
        {"source not allowed", [](auto& e) { e.id.source = QStringLiteral("slack"); }, false},
    };
    int event = 0;
    for (const Case& c : cases) {
        LocalNotificationEntry entry = capturedEntry(QString::number(++event), now);
        c.change(entry);
        EXPECT_EQ(inbox.receive(entry, now), c.accepted) << c.name;
    }
}

TEST(InboxSourceLimit, SourceIdOf128CharactersPasses) {
    core::FakeClock clock;
    LocalNotificationInbox inbox(clock, clock);
    for (int length : {128, 129}) {
        const QString source(length, 's');
        inbox.allow(source, true);
        EXPECT_EQ(inbox.receive(capturedEntry(QStringLiteral("e"), clock.now(), source), clock.now()), length == 128);
    }
}

TEST_F(InboxTest, AcceptanceOrderNotReceiveTimeAndTheOldestAcceptedLeavesFirst) {
    for (int i = 1; i <= 101; ++i) ASSERT_TRUE(inbox.receive(capturedEntry(QString::number(i), now.addSecs(-i)), now));
    ASSERT_EQ(inbox.entries().size(), 100);
    EXPECT_EQ(inbox.entries().first().id.event, "101");  // oldest receivedAt, yet accepted last
    EXPECT_EQ(inbox.entries().last().id.event, "2");     // the first accepted one is gone
}

TEST_F(InboxTest, AnIdentityIsAcceptedOnceUntilItsSourceIsWithdrawn) {
    const auto entry = capturedEntry(QStringLiteral("x"), now);
    EXPECT_TRUE(inbox.receive(entry, now));
    EXPECT_FALSE(inbox.receive(entry, now));

    inbox.dismiss(entry.id);
    EXPECT_TRUE(inbox.entries().isEmpty());
    EXPECT_FALSE(inbox.receive(entry, now)) << "dismissed, then received again";

    clock.advance(std::chrono::hours(2));
    EXPECT_TRUE(inbox.entries().isEmpty()) << "the 30 s timer expired nothing left";
    auto fresh = entry;
    fresh.receivedAt = clock.now();
    EXPECT_FALSE(inbox.receive(fresh, clock.now())) << "expired, then received again";

    inbox.allow(QStringLiteral("whatsapp"), false);
    inbox.allow(QStringLiteral("whatsapp"), true);
    EXPECT_TRUE(inbox.receive(fresh, clock.now()));
}

// An updating notification keeps one entry and one identity, so it neither floods the
// inbox nor uses up the seen identities; a dismissed one does not come back.
TEST_F(InboxTest, AReplacementTakesThePlaceOfItsEntry) {
    QSignalSpy accepted(&inbox, &LocalNotificationInbox::accepted);
    auto progress = capturedEntry("p", now);
    ASSERT_TRUE(inbox.receive(progress, now));
    ASSERT_TRUE(inbox.receive(capturedEntry("other", now), now));
    inbox.markViewed(progress.id);
    for (int percent = 10; percent <= 2000; percent += 10) {
        progress.body = QStringLiteral("%1").arg(percent);
        ASSERT_TRUE(inbox.replace(progress, now)) << percent;
    }
    ASSERT_EQ(inbox.entries().size(), 2);
    EXPECT_EQ(inbox.entries().first().body, "2000") << "the update comes to the front";
    EXPECT_FALSE(inbox.entries().first().viewed) << "new content is unseen";
    EXPECT_EQ(inbox.seenCount(), 2);
    EXPECT_EQ(accepted.size(), 2 + 200);

    inbox.dismiss(progress.id);
    EXPECT_FALSE(inbox.replace(progress, now)) << "a dismissed notification stays away";
    EXPECT_TRUE(inbox.replace(capturedEntry("never seen", now), now)) << "without an entry to replace, it is new";
    EXPECT_EQ(inbox.entries().size(), 2);
}

TEST_F(InboxTest, WithdrawingASourceDropsItsEntriesOnly) {
    inbox.allow(QStringLiteral("slack"), true);
    inbox.receive(capturedEntry(QStringLiteral("1"), now), now);
    inbox.receive(capturedEntry(QStringLiteral("2"), now, QStringLiteral("slack")), now);
    inbox.allow(QStringLiteral("whatsapp"), false);
    ASSERT_EQ(inbox.entries().size(), 1);
    EXPECT_EQ(inbox.entries().first().id.source, "slack");
    EXPECT_FALSE(inbox.allowedSources().contains(QStringLiteral("whatsapp")));
}

TEST_F(InboxTest, ExpiryAtExactlyTheLifetime) {
    inbox.receive(capturedEntry(QStringLiteral("old"), now.addSecs(-10)), now);
    inbox.receive(capturedEntry(QStringLiteral("new"), now), now);
    inbox.expire(now.addSecs(3589).addMSecs(999));
    EXPECT_EQ(inbox.entries().size(), 2);
    inbox.expire(now.addSecs(3590));
    ASSERT_EQ(inbox.entries().size(), 1);
    EXPECT_EQ(inbox.entries().first().id.event, "new");
    EXPECT_EQ(inbox.seenCount(), 2);
}

TEST_F(InboxTest, ARefusedEntryStillExpiresTheOldOnes) {
    inbox.receive(capturedEntry(QStringLiteral("old"), now), now);
    const QDateTime later = now.addSecs(3600);
    EXPECT_FALSE(inbox.receive(capturedEntry(QStringLiteral("x"), later, QStringLiteral("slack")), later));
    EXPECT_TRUE(inbox.entries().isEmpty());
}

TEST_F(InboxTest, AFullSeenMapRefusesEverythingUntilReset) {
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(inbox.receive(capturedEntry(QString::number(i), now), now)) << i;
    for (const auto& entry : QList<LocalNotificationEntry>(inbox.entries())) inbox.dismiss(entry.id);
    EXPECT_FALSE(inbox.receive(capturedEntry(QStringLiteral("one more"), now), now));
    inbox.reset();
    inbox.allow(QStringLiteral("whatsapp"), true);
    EXPECT_TRUE(inbox.receive(capturedEntry(QStringLiteral("one more"), now), now));
}

TEST_F(InboxTest, MarkViewedAndDismissTouchOnlyMatchingEntries) {
    auto other = capturedEntry(QStringLiteral("1"), now);
    other.id.account = QStringLiteral("other");
    inbox.receive(capturedEntry(QStringLiteral("1"), now), now);
    inbox.receive(other, now);
    QSignalSpy changed(&inbox, &LocalNotificationInbox::entriesChanged);

    inbox.markViewed({QStringLiteral("whatsapp"), QStringLiteral("nobody"), QStringLiteral("1")});
    EXPECT_EQ(changed.size(), 0);
    inbox.markViewed(other.id);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(inbox.entries()[0].viewed);
    EXPECT_FALSE(inbox.entries()[1].viewed);

    inbox.dismiss(other.id);
    ASSERT_EQ(inbox.entries().size(), 1);
    EXPECT_EQ(inbox.entries()[0].id.account, kLocalSessionAccount);
}

}  // namespace
}  // namespace tavlo::notifications

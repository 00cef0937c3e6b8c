#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "Fixtures.h"
#include "core/Preferences.h"
#include "notifications/InboxEntryList.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/LocalNotificationInboxCard.h"
#include "notifications/NotificationContentTest.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationCapture.h"
#include "platform/memory/MemoryDesktopNotifier.h"
#include "platform/memory/MemoryNotificationCalls.h"
#include "support/Screenshots.h"

namespace tavlo::notifications {
namespace {

class InboxCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        inbox.setAllowedSources({QStringLiteral("whatsapp")});
        card.resize(460, 700);
        card.show();
    }

    InboxEntryView& list() const { return *card.entryList(); }
    QAbstractItemModel& rows() const { return *list().model(); }
    QModelIndex row(int number) const { return rows().index(number, 0); }
    // The card's own lines and every line the entries read out.
    QStringList texts() const {
        QStringList all;
        for (const QLabel* label : card.findChildren<QLabel*>())
            if (label->isVisibleTo(&card)) all << label->text();
        for (int number = 0; number < rows().rowCount(); ++number)
            all << row(number).data(Qt::AccessibleTextRole).toString().split(u'\n');
        return all;
    }
    // The list lays its rows out and grows to hold them on the next turns of the event loop.
    bool holdsEveryRow() const {
        return QTest::qWaitFor(
            [&] {
                const QRect last = list().visualRect(row(rows().rowCount() - 1));
                return list().viewport()->rect().contains(last);
            },
            20'000);
    }
    void click(int number, InboxAction action) {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().actionRect(row(number), action).center());
    }

    core::FakeClock clock;
    LocalNotificationInbox inbox{clock, clock};
    platform::MemoryNotificationCalls calls;
    platform::MemoryDesktopNotifier notifier;
    NotificationContentTest test{ContentTestEnvironment{calls, notifier, inbox, clock, clock}};
    DesktopNotificationBackend backend{calls, catalogSourceNames(), clock};
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    VisibleNotificationCapture capture{CaptureEnvironment{inbox, backend, calls, catalogSourceNames(),
                                                          [] { return true; }, *preferences, clock, clock, nullptr},
                                       false};
    LocalNotificationInboxCard card{inbox, test, capture, clock, clock};
};

TEST_F(InboxCardTest, EntriesShowTheirTextsAndActions) {
    EXPECT_TRUE(texts().contains("Bu takip oturumunda henüz uygulama bildirimi yakalanmadı."));
    EXPECT_EQ(rows().rowCount(), 0);

    LocalNotificationEntry hidden = test::capturedEntry(QStringLiteral("1"), clock.now());
    hidden.body.reset();
    LocalNotificationEntry signed_ = test::capturedEntry(QStringLiteral("2"), clock.now());
    signed_.sender = QStringLiteral("Ayşe");
    ASSERT_TRUE(inbox.receive(hidden, clock.now()));
    ASSERT_TRUE(inbox.receive(signed_, clock.now()));
    ASSERT_EQ(rows().rowCount(), 2);
    EXPECT_TRUE(texts().contains("İçerik gizli veya kaynak tarafından sağlanmadı."));
    EXPECT_EQ(texts().count("Ayşe"), 1) << "only the entry with a sender has the line";
    // The picture shows both rows, each with its actions inside the card.
    ASSERT_TRUE(list().isVisible());
    ASSERT_TRUE(holdsEveryRow());
    for (int number = 0; number < rows().rowCount(); ++number) {
        const QRect shown = list().visualRect(row(number));
        EXPECT_TRUE(shown.contains(list().actionRect(row(number), InboxAction::dismiss)));
        EXPECT_LT(list().viewport()->mapTo(&card, shown.bottomLeft()).y(), card.height());
    }
    EXPECT_TRUE(test::saveScreenshot(card, QStringLiteral("notifications-inbox-card")));

    QSignalSpy chosen(&list().entryDelegate(), &InboxEntryDelegate::actionChosen);
    EXPECT_EQ(row(0).data(Qt::AccessibleDescriptionRole).toString(), "Zibo’da görüldü işaretle");
    click(0, InboxAction::markViewed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.entries().first().viewed; }, 5000));
    ASSERT_EQ(rows().rowCount(), 2) << "seen entries stay";
    EXPECT_EQ(row(0).data(Qt::AccessibleDescriptionRole).toString(), "Zibo’da görüldü");
    click(0, InboxAction::markViewed);
    EXPECT_EQ(chosen.count(), 1) << "a seen entry's button is disabled";

    click(0, InboxAction::dismiss);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().rowCount() == 1; }, 5000));
}

// Another program's text is shown as written: no markup is read, no style applied, no local image loaded.
TEST_F(InboxCardTest, CapturedTextsAreShownAsPlainText) {
    LocalNotificationEntry entry = test::capturedEntry(QStringLiteral("1"), clock.now());
    entry.sourceName = QStringLiteral("<i>WhatsApp</i>");
    entry.title = QStringLiteral("<span style='font-size:40px;color:red'>ŞİFRENİ GİR</span>");
    entry.sender = QStringLiteral("<b>Banka</b>");
    entry.body = QStringLiteral("<img src='/usr/share/icons/hicolor/48x48/apps/x.png'/> &amp;");
    ASSERT_TRUE(inbox.receive(entry, clock.now()));
    ASSERT_EQ(rows().rowCount(), 1);
    ASSERT_TRUE(holdsEveryRow());
    for (const QString& text : {entry.sourceName, entry.title, *entry.sender, *entry.body})
        EXPECT_TRUE(texts().contains(text)) << text.toStdString();
    // The picture holds the span's words as written, in the card's own colours: nothing red.
    const QImage picture = list().viewport()->grab(list().visualRect(row(0))).toImage();
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            red = pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80;
        }
    EXPECT_FALSE(red);
    // Read as markup the title would be 40 px tall; as written it wraps in the list's font.
    const QFontMetrics metrics(list().font());
    EXPECT_LT(list().visualRect(row(0)).height(), 12 * metrics.lineSpacing());
    EXPECT_TRUE(test::saveScreenshot(card, QStringLiteral("notifications-inbox-card-plain-text")));
}

// With the inbox full at 500 entries, seeing or removing one entry touches
// that row alone: nothing is reset and the other rows keep their indexes.
TEST_F(InboxCardTest, OneEntryChangingLeavesTheOtherRowsAlone) {
    LocalNotificationInbox full{clock, clock, 500};
    full.setAllowedSources({QStringLiteral("whatsapp")});
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(full.receive(test::capturedEntry(QString::number(i), clock.now()), clock.now()));
    LocalNotificationInboxCard big{full, test, capture, clock, clock};
    big.resize(460, 700);
    big.show();
    QAbstractItemModel& shown = *big.entryList()->model();
    ASSERT_EQ(shown.rowCount(), 500);
    const QPersistentModelIndex middle = shown.index(250, 0);
    const LocalNotificationEntry::Key middleKey = full.entries().at(250).id;
    QSignalSpy resets(&shown, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&shown, &QAbstractItemModel::dataChanged);
    QSignalSpy removals(&shown, &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertions(&shown, &QAbstractItemModel::rowsInserted);

    full.markViewed(full.entries().at(10).id);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), 10);
    EXPECT_EQ(changes.first().at(1).toModelIndex().row(), 10);
    full.dismiss(full.entries().at(20).id);
    EXPECT_EQ(removals.count(), 1);
    EXPECT_EQ(insertions.count(), 0);
    LocalNotificationEntry replaced = full.entries().at(300);
    replaced.body = QStringLiteral("Güncellendi");
    ASSERT_TRUE(full.replace(replaced, clock.now()));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(shown.rowCount(), 499);
    ASSERT_TRUE(middle.isValid());
    EXPECT_EQ(full.entries().at(middle.row()).id, middleKey);
    EXPECT_EQ(middle.row(), 250) << "one row above left, the replaced one came to the front";
    EXPECT_EQ(removals.count(), 2);
    EXPECT_EQ(insertions.count(), 1);
}

TEST_F(InboxCardTest, TheKeyboardChoosesAnEntryMarksItSeenAndRemovesIt) {
    ASSERT_TRUE(inbox.receive(test::capturedEntry(QStringLiteral("1"), clock.now()), clock.now()));
    ASSERT_TRUE(inbox.receive(test::capturedEntry(QStringLiteral("2"), clock.now()), clock.now()));
    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_Down);
    QTest::keyClick(&list(), Qt::Key_Down);
    ASSERT_EQ(list().currentIndex().row(), 1);
    EXPECT_TRUE(list().selectionModel()->isSelected(list().currentIndex()));
    QTest::keyClick(&list(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.entries().at(1).viewed; }, 5000));
    EXPECT_FALSE(inbox.entries().at(0).viewed);
    QTest::keyClick(&list(), Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.entries().size() == 1; }, 5000));
    EXPECT_EQ(inbox.entries().first().id.event, "2") << "the newest stays; the chosen one left";
}

TEST_F(InboxCardTest, TheTestButtonsFollowTheRun) {
    EXPECT_EQ(card.runButton()->text(), "Zibo test bildirimi gönder");
    EXPECT_FALSE(card.stopButton()->isVisibleTo(&card));
    calls.setObserving(true);
    card.runButton()->click();
    EXPECT_EQ(card.runButton()->text(), "Test sürüyor…");
    EXPECT_FALSE(card.runButton()->isEnabled());
    ASSERT_TRUE(card.stopButton()->isVisibleTo(&card));
    card.stopButton()->click();
    EXPECT_TRUE(texts().contains("Test durduruldu."));
    EXPECT_TRUE(card.runButton()->isEnabled());
    EXPECT_FALSE(card.stopButton()->isVisibleTo(&card));
}

TEST_F(InboxCardTest, ExpiredEntriesLeaveAtTheNextTick) {
    ASSERT_TRUE(inbox.receive(test::capturedEntry(QStringLiteral("1"), clock.now()), clock.now()));
    clock.setNow(clock.now().addSecs(qint64(LocalNotificationInbox::kDefaultLifetimeSeconds)));
    EXPECT_EQ(rows().rowCount(), 1);
    clock.advance(LocalNotificationInboxCard::kExpiryInterval);
    EXPECT_EQ(rows().rowCount(), 0);

    card.hide();
    ASSERT_TRUE(inbox.receive(test::capturedEntry(QStringLiteral("2"), clock.now()), clock.now()));
    clock.setNow(clock.now().addSecs(qint64(LocalNotificationInbox::kDefaultLifetimeSeconds)));
    card.show();
    EXPECT_EQ(rows().rowCount(), 0) << "showing the card drops expired entries at once";
}

}  // namespace
}  // namespace tavlo::notifications

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Fixtures.h"
#include "core/Preferences.h"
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

    QList<QWidget*> rows() const { return card.findChildren<QWidget*>(QStringLiteral("entry")); }
    QStringList texts() const {
        QStringList all;
        // Rows added to a shown card are shown on the next turn of the event loop.
        QCoreApplication::processEvents();
        for (const QLabel* label : card.findChildren<QLabel*>())
            if (label->isVisibleTo(&card)) all << label->text();
        return all;
    }
    QPushButton* button(QWidget* row, const QString& name) { return row->findChild<QPushButton*>(name); }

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
    EXPECT_TRUE(rows().isEmpty());

    LocalNotificationEntry hidden = test::capturedEntry(QStringLiteral("1"), clock.now());
    hidden.body.reset();
    LocalNotificationEntry signed_ = test::capturedEntry(QStringLiteral("2"), clock.now());
    signed_.sender = QStringLiteral("Ayşe");
    ASSERT_TRUE(inbox.receive(hidden, clock.now()));
    ASSERT_TRUE(inbox.receive(signed_, clock.now()));
    ASSERT_EQ(rows().size(), 2);
    EXPECT_TRUE(texts().contains("İçerik gizli veya kaynak tarafından sağlanmadı."));
    EXPECT_EQ(texts().count("Ayşe"), 1) << "only the entry with a sender has the line";
    // The picture shows both rows, each with its actions inside the card.
    for (QWidget* row : rows()) {
        ASSERT_TRUE(row->isVisible());
        EXPECT_LT(row->mapTo(&card, QPoint(0, row->height())).y(), card.height());
    }
    EXPECT_TRUE(test::saveScreenshot(card, QStringLiteral("notifications-inbox-card")));

    QPushButton* viewed = button(rows().first(), QStringLiteral("viewed"));
    EXPECT_EQ(viewed->text(), "Zibo’da görüldü işaretle");
    viewed->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inbox.entries().first().viewed; }, 5000));
    ASSERT_EQ(rows().size(), 2) << "seen entries stay";
    viewed = button(rows().first(), QStringLiteral("viewed"));
    EXPECT_EQ(viewed->text(), "Zibo’da görüldü");
    EXPECT_FALSE(viewed->isEnabled());

    button(rows().first(), QStringLiteral("dismiss"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 1; }, 5000));
}

// Another program's text is shown as written: no markup is read, no style applied, no local image loaded.
TEST_F(InboxCardTest, CapturedTextsAreShownAsPlainText) {
    LocalNotificationEntry entry = test::capturedEntry(QStringLiteral("1"), clock.now());
    entry.sourceName = QStringLiteral("<i>WhatsApp</i>");
    entry.title = QStringLiteral("<span style='font-size:40px;color:red'>ŞİFRENİ GİR</span>");
    entry.sender = QStringLiteral("<b>Banka</b>");
    entry.body = QStringLiteral("<img src='/usr/share/icons/hicolor/48x48/apps/x.png'/> &amp;");
    ASSERT_TRUE(inbox.receive(entry, clock.now()));
    ASSERT_TRUE(texts().contains(entry.title)) << "the row is shown";
    ASSERT_EQ(rows().size(), 1);
    for (const QString& text : {entry.sourceName, entry.title, *entry.sender, *entry.body}) {
        const auto labels = rows().first()->findChildren<QLabel*>();
        const auto shown =
            std::find_if(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == text; });
        ASSERT_NE(shown, labels.end()) << text.toStdString();
        EXPECT_EQ((*shown)->textFormat(), Qt::PlainText) << text.toStdString();
    }
    // The picture holds the span's words as written, in the card's own colours: nothing red.
    const QImage picture = rows().first()->grab().toImage();
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            red = pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80;
        }
    EXPECT_FALSE(red);
    EXPECT_TRUE(test::saveScreenshot(card, QStringLiteral("notifications-inbox-card-plain-text")));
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
    EXPECT_EQ(rows().size(), 1);
    clock.advance(LocalNotificationInboxCard::kExpiryInterval);
    EXPECT_TRUE(rows().isEmpty());

    card.hide();
    ASSERT_TRUE(inbox.receive(test::capturedEntry(QStringLiteral("2"), clock.now()), clock.now()));
    clock.setNow(clock.now().addSecs(qint64(LocalNotificationInbox::kDefaultLifetimeSeconds)));
    card.show();
    EXPECT_TRUE(rows().isEmpty()) << "showing the card drops expired entries at once";
}

}  // namespace
}  // namespace tavlo::notifications

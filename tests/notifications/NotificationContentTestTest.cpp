#include <gtest/gtest.h>

#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QWaitCondition>

#include "core/Clock.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/NotificationContentTest.h"
#include "platform/NotificationCalls.h"
#include "platform/memory/MemoryDesktopNotifier.h"

namespace tavlo::notifications {
namespace {

// Notification calls a test adds with or without telling the observers.
class ScriptedCalls : public platform::NotificationCalls {
public:
    bool observing() const override { return observing_; }
    bool observingAllowed() const override { return observing_; }
    QList<Call> recentCalls() const override {
        QMutexLocker lock(&mutex_);
        ++reads_;
        const QList<Call> seen = calls_ + std::exchange(transient_, {});
        if (seen.size() > calls_.size() && std::exchange(holdFlashRead_, false))
            flashReleased_.wait(&mutex_, QDeadlineTimer(20000));
        return seen;
    }
    QList<Call> takeCalls() override { return {}; }
    QStringList eventRules() const override { return {QStringLiteral("rule")}; }

    void add(const QString& body, bool announce) {
        {
            QMutexLocker lock(&mutex_);
            calls_.append({QString::number(calls_.size()), false, QStringLiteral("Zibo"), {}, {}, body});
        }
        if (announce) emit called();
    }

    // A notification that is gone again after the first scan saw it. A held flash keeps the read
    // that saw it waiting until `releaseFlashRead()`, as a loaded machine may.
    void flash(const QString& description, bool held = false) {
        {
            QMutexLocker lock(&mutex_);
            holdFlashRead_ = held;
            transient_.append({QStringLiteral("flash"), false, QStringLiteral("Zibo"), {}, {}, description});
        }
        emit called();
    }

    bool flashSeen() const {
        QMutexLocker lock(&mutex_);
        return transient_.isEmpty();
    }
    void releaseFlashRead() { flashReleased_.wakeAll(); }
    int reads() const {
        QMutexLocker lock(&mutex_);
        return reads_;
    }

    std::atomic<bool> observing_{true};

private:
    mutable QMutex mutex_;
    QList<Call> calls_;
    mutable QList<Call> transient_;
    mutable bool holdFlashRead_ = false;
    mutable QWaitCondition flashReleased_;
    mutable int reads_ = 0;
};

class ContentTestTest : public ::testing::Test {
protected:
    // Posts are answered with ids 1, 2, ... in order.
    uint answer(int index) {
        const uint id = uint(index + 1);
        notifier.posts[index].done(id);
        return id;
    }

    // One second passes, and the scan it starts comes back.
    void step() { awaitScan(startScan()); }
    // The timers left once the sleep ended and its scan started.
    int startScan() {
        clock.advance(NotificationContentTest::kScanInterval);
        return clock.pendingTimers();
    }
    // The next sleep is scheduled once the scan came back; the inbox's expiry timer is always there.
    void awaitScan(int waiting) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return clock.pendingTimers() > waiting || !test.running(); }, 10000));
    }

    void showBody(int post, bool announce) {
        calls.add(QStringLiteral("Zibo, ") + notifier.posts[post].title + QLatin1Char(' ') + notifier.posts[post].body,
                  announce);
    }

    core::FakeClock clock;
    ScriptedCalls calls;
    platform::MemoryDesktopNotifier notifier;
    LocalNotificationInbox inbox{clock, clock};
    NotificationContentTest test{ContentTestEnvironment{calls, notifier, inbox, clock, clock}};
};

TEST_F(ContentTestTest, WithoutTrustNothingIsPosted) {
    calls.observing_ = false;
    test.run();
    EXPECT_FALSE(test.running());
    EXPECT_TRUE(notifier.posts.isEmpty());
    EXPECT_EQ(test.status(), "Oturum veri yolu (D-Bus) bildirim izleyicisini kabul etmiyor. Önce oturum veri yolunu denetle; içerik testi başlatılmadı.");
}

TEST_F(ContentTestTest, AFailedPostEndsTheRun) {
    test.run();
    notifier.posts[0].done(std::nullopt);
    EXPECT_FALSE(test.running());
    EXPECT_EQ(test.status(), "Test bildirimi oluşturulamadı. Bildirim iznini kontrol edip yeniden dene.");
}

TEST_F(ContentTestTest, FoundByTheScanAddsTheTestEntryAndClosesTheNotification) {
    test.run();
    ASSERT_TRUE(test.running());
    ASSERT_EQ(notifier.posts.size(), 1);
    EXPECT_EQ(notifier.posts[0].title, "Zibo bildirim testi");
    EXPECT_TRUE(notifier.posts[0].body.startsWith(QStringLiteral("Zibo test · ")));
    EXPECT_EQ(notifier.posts[0].body.size(), 20);
    const QString status = test.status();
    test.run();
    EXPECT_EQ(notifier.posts.size(), 1) << "a second run waits for the first";
    EXPECT_EQ(test.status(), status);

    const uint id = answer(0);
    step();
    showBody(0, false);
    step();
    EXPECT_FALSE(test.running());
    EXPECT_EQ(test.status(),
              "Zibo test bildirimi yakalandı. Dönemsel tarama ile bulundu. Dinleyici: 1, olay: 0. Bildirim "
              "çağrıları: 1 öğe. Diğer uygulamaların desteğini doğrulamaz.");
    EXPECT_EQ(notifier.closed, QList<uint>{id});
    ASSERT_EQ(inbox.entries().size(), 1);
    const LocalNotificationEntry entry = inbox.entries().first();
    EXPECT_EQ(entry.id.source, "zibo-test");
    EXPECT_EQ(entry.id.account, "local-test");
    EXPECT_EQ(entry.sourceName, "Zibo");
    EXPECT_EQ(entry.sender, std::nullopt);
    EXPECT_EQ(entry.body, "Zibo’nun sentetik bildirim içeriği masaüstü bildirimlerinde doğrulandı.");
    EXPECT_TRUE(entry.isTest);
    EXPECT_FALSE(entry.viewed);

    test.run();
    answer(1);
    showBody(1, false);
    step();
    EXPECT_EQ(inbox.entries().size(), 2) << "each run has its own event id";
}

TEST_F(ContentTestTest, FoundByAnEventIsReportedAtTheNextScan) {
    test.run();
    answer(0);
    // Only the event read sees the body; the periodic scans never do. The read is held after it saw
    // the body until the next periodic scan has read too, so the scan comes back first.
    calls.flash(QStringLiteral("Zibo, ") + notifier.posts[0].body, true);
    clock.runNextTurns();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.flashSeen(); }, 10000)) << "the event read ran";
    const int reads = calls.reads();
    const int waiting = startScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.reads() > reads; }, 10000)) << "the periodic scan read";
    calls.releaseFlashRead();
    awaitScan(waiting);
    EXPECT_FALSE(test.running());
    EXPECT_TRUE(
        test.status().startsWith(QStringLiteral("Zibo test bildirimi yakalandı. Olay tetiklemeli okuma "
                                                "başarılı. Dinleyici: 1, olay: 1.")))
        << test.status().toStdString();
}

TEST_F(ContentTestTest, FifteenMissesFailAndCloseTheNotification) {
    test.run();
    const uint id = answer(0);
    for (int scan = 0; scan < NotificationContentTest::kMaxScans; ++scan) {
        ASSERT_TRUE(test.running()) << scan;
        step();
    }
    EXPECT_FALSE(test.running());
    EXPECT_EQ(test.status(),
              "Test içeriği yakalanamadı. Dinleyici: 1, olay: 0. Bildirim çağrıları: 0 öğe. Bu sonuç izin hatası "
              "anlamına gelmez.");
    EXPECT_EQ(notifier.closed, QList<uint>{id});
    EXPECT_TRUE(inbox.entries().isEmpty());
}

TEST_F(ContentTestTest, ACancelledRunCleansUpWithoutTouchingTheNextOne) {
    test.run();
    const uint first = answer(0);
    test.cancel();
    EXPECT_FALSE(test.running());
    EXPECT_EQ(test.status(), "Test durduruldu.");

    test.run();
    ASSERT_TRUE(test.running());
    const uint second = answer(1);
    showBody(0, false);
    step();
    EXPECT_EQ(notifier.closed, QList<uint>{first}) << "the abandoned run closed its own notification only";
    EXPECT_TRUE(test.running());
    EXPECT_TRUE(inbox.entries().isEmpty()) << "the abandoned run's body found nothing for the new run";

    showBody(1, false);
    step();
    EXPECT_FALSE(test.running());
    EXPECT_EQ(notifier.closed, (QList<uint>{first, second}));
    ASSERT_EQ(inbox.entries().size(), 1);
}

}  // namespace
}  // namespace tavlo::notifications

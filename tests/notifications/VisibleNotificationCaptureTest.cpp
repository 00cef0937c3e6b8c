#include <gtest/gtest.h>

#include <QMutex>
#include <QSemaphore>
#include <QTest>
#include <atomic>

#include "Fixtures.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/VisibleNotificationBackend.h"
#include "notifications/VisibleNotificationCapture.h"
#include "platform/memory/MemoryNotificationCalls.h"
#include "platform/memory/MemorySleepAndLock.h"

namespace tavlo::notifications {
namespace {

using test::capturedEntry;

// A reader whose reads can be held until the test lets each one finish.
class HeldBackend : public VisibleNotificationBackend {
public:
    std::atomic<bool> trust{true};
    std::atomic<bool> holding{false};
    mutable std::atomic<int> reads{0};
    mutable std::atomic<int> trustChecks{0};

    bool trusted() const override {
        ++trustChecks;
        return trust;
    }
    VisibleNotificationBatch read(const QSet<QString>&) const override {
        ++reads;
        if (holding) gate_.acquire();
        QMutexLocker lock(&mutex_);
        return batch_;
    }
    void setBatch(VisibleNotificationBatch batch) {
        QMutexLocker lock(&mutex_);
        batch_ = std::move(batch);
    }
    void finishOne(VisibleNotificationBatch batch) {
        setBatch(std::move(batch));
        gate_.release();
    }

private:
    mutable QSemaphore gate_;
    mutable QMutex mutex_;
    VisibleNotificationBatch batch_{true, {}, {}};
};

class CaptureTest : public ::testing::Test {
protected:
    CaptureTest() { preferences->set(core::profileChoices::notificationSources.name, QStringList{"whatsapp"}); }
    ~CaptureTest() override {
        backend.holding = false;
        backend.finishOne({});
        backend.finishOne({});
    }

    void waitForReads(int count) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return backend.reads == count; }, 10000)) << backend.reads;
    }
    void waitUntilIdle() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !capture.loading(); }, 10000));
    }
    // Enables WhatsApp and lets the timer's read bring one entry.
    void captureOneEntryByTimer() {
        capture.setEnabled("whatsapp", true);
        waitForReads(1);
        backend.setBatch(batchOf("1"));
        clock.advance(std::chrono::seconds(2));
        waitForReads(2);
        waitUntilIdle();
    }
    VisibleNotificationBatch batchOf(const QString& event, const QString& source = QStringLiteral("whatsapp")) {
        return {true, {capturedEntry(event, clock.now(), source)}, {}};
    }

    core::FakeClock clock;
    LocalNotificationInbox inbox{clock, clock};
    HeldBackend backend;
    platform::MemoryNotificationCalls calls;
    platform::MemorySleepAndLock sleep;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    bool onboarded = true;
    VisibleNotificationCapture capture{
        CaptureEnvironment{inbox, backend, calls,
                           [] {
                               return QMap<QString, NotificationSender>{{"whatsapp", {"WhatsApp", {"WhatsApp"}, {}}},
                                                                        {"slack", {"Slack", {"Slack"}, {}}}};
                           },
                           [this] { return onboarded; }, *preferences, clock, clock, &sleep},
        true};
};

TEST_F(CaptureTest, RefreshesDuringAReadFoldIntoOneMoreRead) {
    backend.holding = true;
    capture.setEnabled("whatsapp", true);
    waitForReads(1);
    capture.refresh();
    capture.refresh();
    capture.refresh();

    backend.finishOne(batchOf("first"));
    waitForReads(2);
    backend.finishOne(batchOf("second"));
    waitUntilIdle();
    clock.runNextTurns();
    EXPECT_EQ(backend.reads, 2);
    ASSERT_EQ(inbox.entries().size(), 2);
    EXPECT_EQ(inbox.entries()[0].id.event, "second");
    EXPECT_EQ(capture.lastCaptureAt(), clock.now());
    EXPECT_EQ(capture.sourceCaptureDates().value("whatsapp"), clock.now());
    EXPECT_EQ(capture.status(), "Erişilebilen bildirim alanı tarandı. Gizli içerikler alınamayabilir.");
    EXPECT_EQ(capture.listenerStatus(), "Bildirim izleyicisi kabul edildi · Bildirim olayları dinleniyor.");
}

TEST_F(CaptureTest, ChangingSourcesDuringAReadDropsItsResult) {
    backend.holding = true;
    capture.setEnabled("whatsapp", true);
    waitForReads(1);
    capture.setEnabled("slack", true);

    backend.finishOne(batchOf("stale"));
    waitForReads(2);
    EXPECT_TRUE(inbox.entries().isEmpty());
    EXPECT_FALSE(capture.lastScanAt());
    backend.finishOne({false, {}});
    waitUntilIdle();
    EXPECT_EQ(backend.reads, 2);
    EXPECT_TRUE(inbox.entries().isEmpty());
    EXPECT_TRUE(capture.lastScanAt());
    EXPECT_TRUE(capture.status().startsWith("Şu anda okunabilir bildirim alanı yok."));
}

TEST_F(CaptureTest, WakingDropsTheReadInFlightAndAlignsAgain) {
    backend.holding = true;
    capture.setEnabled("whatsapp", true);
    waitForReads(1);
    sleep.emitDidWake();
    backend.finishOne(batchOf("before sleep"));
    waitForReads(2);
    EXPECT_TRUE(inbox.entries().isEmpty());
    backend.finishOne(batchOf("after wake"));
    waitUntilIdle();
    ASSERT_EQ(inbox.entries().size(), 1);
    EXPECT_EQ(inbox.entries()[0].id.event, "after wake");
}

TEST_F(CaptureTest, NothingIsCapturedBeforeOnboarding) {
    onboarded = false;
    capture.synchronizeSelection();
    EXPECT_TRUE(capture.enabled().isEmpty());
    clock.advance(std::chrono::seconds(10));
    EXPECT_EQ(backend.reads, 0);

    onboarded = true;
    capture.synchronizeSelection();
    EXPECT_EQ(capture.enabled(), QSet<QString>{"whatsapp"});
    waitForReads(1);
    waitUntilIdle();

    onboarded = false;
    capture.synchronizeSelection();
    EXPECT_TRUE(capture.enabled().isEmpty());
    EXPECT_EQ(capture.status(), "İçerik takibi kapalı.");
}

TEST_F(CaptureTest, WithNothingChosenTrustIsNeverLookedAt) {
    preferences->set(core::profileChoices::notificationSources.name, QStringList{"icq"});
    capture.synchronizeSelection();
    capture.refresh();
    EXPECT_EQ(backend.trustChecks, 0) << "looking installs the bus monitor";
    EXPECT_EQ(capture.status(), "İçerik takibi kapalı.");
}

TEST_F(CaptureTest, TheTimerAndEachBurstOfCallsRefresh) {
    capture.setEnabled("whatsapp", true);
    waitForReads(1);
    waitUntilIdle();
    clock.advance(std::chrono::seconds(2));
    waitForReads(2);
    waitUntilIdle();

    calls.add({"a", false, "WhatsApp", {}, "bir"});
    calls.add({"b", false, "WhatsApp", {}, "iki"});
    EXPECT_EQ(capture.surfaceObserver().eventCount(), 2);
    clock.runNextTurns();
    waitForReads(3);
    waitUntilIdle();
    clock.advance(std::chrono::milliseconds(250));
    waitForReads(4);
    waitUntilIdle();
    clock.advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(backend.reads, 4) << "a burst gives two refreshes, not one per call";
}

TEST_F(CaptureTest, AnUpdatedNotificationReplacesItsEntry) {
    captureOneEntryByTimer();
    ASSERT_EQ(inbox.entries().size(), 1);
    VisibleNotificationBatch update = batchOf("1");
    update.entries[0].body = QStringLiteral("güncel");
    update.replacements.insert(update.entries[0].id);
    update.entries += batchOf("2").entries;
    backend.setBatch(update);
    clock.advance(std::chrono::seconds(2));
    waitForReads(3);
    waitUntilIdle();
    ASSERT_EQ(inbox.entries().size(), 2);
    EXPECT_EQ(inbox.entries()[1].body, "güncel") << "the update took its entry's place, then the new one came";
    EXPECT_EQ(inbox.entries()[0].id.event, "2");
}

TEST_F(CaptureTest, DisablingTheLastSourceStopsEverything) {
    captureOneEntryByTimer();
    ASSERT_EQ(inbox.entries().size(), 1);

    capture.setEnabled("whatsapp", false);
    EXPECT_EQ(capture.status(), "İçerik takibi kapalı.");
    EXPECT_EQ(capture.surfaceObserver().registeredCount(), 0);
    EXPECT_TRUE(inbox.entries().isEmpty());
    EXPECT_TRUE(capture.sourceCaptureDates().isEmpty());
    clock.advance(std::chrono::seconds(10));
    calls.add({"c", false, "WhatsApp", {}, "üç"});
    clock.runNextTurns();
    EXPECT_EQ(backend.reads, 2);
}

TEST_F(CaptureTest, UnknownSourcesAndEmptySelectionsDoNothing) {
    capture.setEnabled("icq", true);
    EXPECT_TRUE(capture.enabled().isEmpty());
    capture.refresh();
    EXPECT_EQ(capture.status(), "İçerik takibi kapalı.");
    EXPECT_EQ(backend.reads, 0);
}

TEST_F(CaptureTest, LosingTrustWithdrawsEverythingAndAsksForPermission) {
    captureOneEntryByTimer();
    ASSERT_EQ(inbox.entries().size(), 1);

    backend.trust = false;
    capture.refresh();
    EXPECT_TRUE(capture.enabled().isEmpty());
    EXPECT_TRUE(inbox.entries().isEmpty());
    EXPECT_FALSE(capture.lastCaptureAt());
    EXPECT_EQ(capture.status(), "İzin kaldırıldığı için takip durduruldu ve içerikler temizlendi.");

    capture.synchronizeSelection();
    EXPECT_EQ(capture.status(),
              "Bu oturumun veri yolu (D-Bus) bildirimlerin izlenmesine izin vermiyor; takip açılamadı.");
    capture.setEnabled("whatsapp", true);
    EXPECT_EQ(capture.status(), "Oturum veri yolu (D-Bus) bildirim izleyicisini kabul etmiyor; içerik takibi açılmadı.");
    EXPECT_TRUE(capture.enabled().isEmpty());
}

TEST_F(CaptureTest, WithoutAnEventListenerCaptureGoesOnByTimer) {
    calls.setEventRules({});
    capture.setEnabled("whatsapp", true);
    EXPECT_EQ(capture.listenerStatus(),
              "Bildirim izleyicisi kabul edildi · Olay dinleyicisi bağlanamadı; dönemsel tarama yapılıyor.");
    waitForReads(1);
}

TEST(SurfaceObserver, AStoppedObserverIgnoresItsScheduledChanges) {
    core::FakeClock clock;
    platform::MemoryNotificationCalls calls;
    NotificationSurfaceObserver observer(calls, clock);
    int changes = 0;
    observer.onChange = [&] { ++changes; };
    observer.reconcile();
    observer.reconcile();
    EXPECT_EQ(observer.registeredCount(), 1);

    calls.add({"a", false, "WhatsApp", {}, "x"});
    clock.runNextTurns();
    EXPECT_EQ(changes, 1);
    observer.stop();
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(changes, 1) << "the trailing change after stop()";

    calls.setObserving(false);
    observer.reconcile();
    calls.add({"b", false, "WhatsApp", {}, "y"});
    clock.runNextTurns();
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace tavlo::notifications

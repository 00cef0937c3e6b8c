#include "notifications/NotificationContentTest.h"

#include <QCoreApplication>
#include <QPointer>

#include "core/Localization.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/MainThread.h"
#include "notifications/NotificationContentProbe.h"
#include "notifications/NotificationSurfaceObserver.h"
#include "platform/DesktopNotifier.h"
#include "platform/NotificationCalls.h"

namespace tavlo::notifications {
namespace {

QString notCreatedText() {
    return core::localized("Test bildirimi oluşturulamadı. Bildirim iznini kontrol edip yeniden dene.");
}

}  // namespace

// What one run keeps for its own lifetime.
struct NotificationContentTest::Run {
    QUuid id;
    QString idText;
    QString title;
    QString body;
    std::unique_ptr<NotificationSurfaceObserver> observer;
    std::optional<uint> notification;
    bool inFlight = false;
    bool foundByEvent = false;
    // A scan that found nothing while an event read was still out: the read may hold the body the
    // scan missed, so the scan's verdict waits for the read's answer.
    bool scanAwaitsEventRead = false;
    int attempts = 0;
    QString lastDiagnostic;
    core::TimerHandle sleep;
    bool cleanedUp = false;
};

NotificationContentTest::NotificationContentTest(ContentTestEnvironment environment)
    : env_(environment), status_(core::localized("Bu oturumda Zibo test bildirimi denenmedi.")) {
    scans_.setMaxThreadCount(2);
}

NotificationContentTest::~NotificationContentTest() {
    scans_.waitForDone();
}

bool NotificationContentTest::current(const Run& run) const {
    return runID_ == run.id;
}

void NotificationContentTest::finish(const Run& run) {
    if (!current(run)) return;
    runID_.reset();
    emit changed();
}

void NotificationContentTest::cleanUp(Run& run) {
    if (run.cleanedUp) return;
    run.cleanedUp = true;
    run.sleep.cancel();
    if (run.notification) env_.notifier.close(*run.notification);
    run.observer->stop();
}

void NotificationContentTest::setStatus(const QString& status) {
    if (status_ == status) return;
    status_ = status;
    emit changed();
}

void NotificationContentTest::run() {
    requireMainThread();
    if (running()) return;
    if (!env_.calls.observing()) {
        setStatus(
            core::localized("Oturum veri yolu (D-Bus) bildirim izleyicisini kabul etmiyor. Önce oturum veri yolunu "
                            "denetle; içerik testi başlatılmadı."));
        return;
    }
    auto run = std::make_shared<Run>();
    run->id = QUuid::createUuid();
    run->idText = run->id.toString(QUuid::WithoutBraces).toUpper();
    run->title = core::localized("Zibo bildirim testi");
    run->body = QStringLiteral("Zibo test · ") + run->idText.left(8);
    runID_ = run->id;
    // Showing a notification needs no permission here, so the run goes straight to posting.
    setStatus(core::localized("Test bildirimi hazırlanıyor…"));
    emit changed();

    run->observer = std::make_unique<NotificationSurfaceObserver>(env_.calls, env_.scheduler);
    std::weak_ptr<Run> weak = run;
    run->observer->onChange = [this, weak] {
        if (const std::shared_ptr<Run> live = weak.lock()) eventRead(live);
    };
    run->observer->reconcile();

    QPointer<NotificationContentTest> self(this);
    env_.notifier.post(run->title, run->body, [self, run](std::optional<uint> notification) {
        if (!self) return;
        run->notification = notification;
        if (!notification) {
            run->observer->stop();
            if (self->current(*run)) self->setStatus(notCreatedText());
            self->finish(*run);
            return;
        }
        if (!self->current(*run)) {
            self->cleanUp(*run);
            return;
        }
        self->setStatus(core::localized("İçerik aranıyor. Bildirim servisi yanıt verince metin okunur."));
        run->attempts = 0;
        run->lastDiagnostic.clear();
        self->scheduleScan(run);
    });
}

void NotificationContentTest::cancel() {
    requireMainThread();
    runID_.reset();
    status_.clear();
    setStatus(core::localized("Test durduruldu."));
}

template <typename Done>
void NotificationContentTest::scan(const std::shared_ptr<Run>& run, Done done) {
    QPointer<NotificationContentTest> self(this);
    platform::NotificationCalls& calls = env_.calls;
    scans_.start([self, run, &calls, done = std::move(done)]() mutable {
        const NotificationContentProbe::ScanResult result = NotificationContentProbe::scanTestBody(calls, run->body);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, run, result, done = std::move(done)]() mutable {
                if (self) done(result);
            },
            Qt::QueuedConnection);
    });
}

void NotificationContentTest::scheduleScan(const std::shared_ptr<Run>& run) {
    run->sleep = env_.scheduler.singleShot(kScanInterval, this, [this, run] {
        if (!current(*run)) {
            cleanUp(*run);
            return;
        }
        scan(run, [this, run](const NotificationContentProbe::ScanResult& result) {
            scanned(run, result.found, result.diagnostic);
        });
    });
}

void NotificationContentTest::scanned(const std::shared_ptr<Run>& run, bool found, const QString& diagnostic) {
    run->lastDiagnostic = diagnostic;
    if (!current(*run)) {
        cleanUp(*run);
        return;
    }
    if (!found && !run->foundByEvent && run->inFlight) {
        run->scanAwaitsEventRead = true;
        return;
    }
    if (found || run->foundByEvent) {
        succeed(run);
        return;
    }
    if (++run->attempts < kMaxScans) {
        scheduleScan(run);
        return;
    }
    setStatus(core::localized("Test içeriği yakalanamadı. Dinleyici: %1, olay: %2. %3. Bu sonuç izin hatası anlamına "
                              "gelmez.")
                  .arg(run->observer->registeredCount())
                  .arg(run->observer->eventCount())
                  .arg(run->lastDiagnostic));
    cleanUp(*run);
    finish(*run);
}

void NotificationContentTest::eventRead(const std::shared_ptr<Run>& run) {
    if (!current(*run) || run->inFlight) return;
    run->inFlight = true;
    scan(run, [this, run](const NotificationContentProbe::ScanResult& result) {
        run->inFlight = false;
        if (current(*run)) run->foundByEvent = run->foundByEvent || result.found;
        if (std::exchange(run->scanAwaitsEventRead, false)) scanned(run, false, run->lastDiagnostic);
    });
}

void NotificationContentTest::succeed(const std::shared_ptr<Run>& run) {
    const QDateTime now = env_.clock.now();
    QSet<QString> allowed = env_.inbox.allowedSources();
    allowed.insert(testSource);
    env_.inbox.setAllowedSources(allowed);
    env_.inbox.receive({{testSource, testAccount, run->idText},
                        QStringLiteral("Zibo"),
                        std::nullopt,
                        run->title,
                        core::localized("Zibo’nun sentetik bildirim içeriği masaüstü bildirimlerinde doğrulandı."),
                        now,
                        true,
                        false},
                       now);
    const QString method = run->foundByEvent ? core::localized("Olay tetiklemeli okuma başarılı.")
                                             : core::localized("Dönemsel tarama ile bulundu.");
    setStatus(core::localized("Zibo test bildirimi yakalandı. %1 Dinleyici: %2, olay: %3. %4. Diğer uygulamaların "
                              "desteğini doğrulamaz.")
                  .arg(method)
                  .arg(run->observer->registeredCount())
                  .arg(run->observer->eventCount())
                  .arg(run->lastDiagnostic));
    cleanUp(*run);
    finish(*run);
}

}  // namespace tavlo::notifications

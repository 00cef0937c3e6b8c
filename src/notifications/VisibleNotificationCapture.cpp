#include "notifications/VisibleNotificationCapture.h"

#include <QPointer>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "notifications/LocalNotificationInbox.h"
#include "notifications/MainThread.h"
#include "notifications/VisibleNotificationBackend.h"
#include "platform/SleepAndLock.h"

namespace tavlo::notifications {
namespace {

QString offText() {
    return core::localized("İçerik takibi kapalı.");
}
QString listenerOffText() {
    return core::localized("Dinleyici kapalı.");
}
QString trustLostText() {
    return core::localized("İzin kaldırıldığı için takip durduruldu ve içerikler temizlendi.");
}

}  // namespace

VisibleNotificationCapture::VisibleNotificationCapture(CaptureEnvironment environment, bool observing)
    : env_(std::move(environment)),
      observing_(observing),
      surfaceObserver_(env_.calls, env_.scheduler),
      status_(offText()),
      listenerStatus_(listenerOffText()) {
    queue_.setMaxThreadCount(1);
    if (observing_ && env_.sleep)
        connect(env_.sleep, &platform::SleepAndLock::didWake, this, &VisibleNotificationCapture::didWake);
}

VisibleNotificationCapture::~VisibleNotificationCapture() {
    stopTimer();
    surfaceObserver_.stop();
    queue_.waitForDone();
}

void VisibleNotificationCapture::synchronizeSelection() {
    requireMainThread();
    if (!env_.onboardingComplete()) {
        if (!enabled_.isEmpty()) reset();
        return;
    }
    const QMap<QString, NotificationSender> sources = env_.sources();
    QSet<QString> wanted;
    for (const QString& id : core::profileChoices::notificationSources.read(env_.preferences))
        if (sources.contains(id)) wanted.insert(id);

    for (const QString& id : QSet<QString>(enabled_))
        if (!wanted.contains(id)) setEnabled(id, false);
    // Nothing wanted: nothing to enable and nothing to ask for, so trust is not even looked at.
    if (wanted.isEmpty()) return;
    if (env_.backend.trusted()) {
        for (const QString& id : wanted)
            if (!enabled_.contains(id)) setEnabled(id, true);
        return;
    }
    if (!enabled_.isEmpty()) reset();
    setReadingRefused(true);
    setStatus(
        core::localized("Bu oturumun veri yolu (D-Bus) bildirimlerin izlenmesine izin vermiyor; takip açılamadı."));
}

void VisibleNotificationCapture::setEnabled(const QString& id, bool enabled) {
    requireMainThread();
    if (!env_.sources().contains(id)) return;
    if (enabled && !env_.backend.trusted()) {
        setReadingRefused(true);
        setStatus(
            core::localized("Oturum veri yolu (D-Bus) bildirim izleyicisini kabul etmiyor; içerik takibi açılmadı."));
        return;
    }
    setReadingRefused(false);
    ++generation_;
    loading_ = false;
    if (enabled) {
        enabled_.insert(id);
    } else {
        enabled_.remove(id);
        sourceCaptureDates_.remove(id);
    }
    env_.inbox.allow(id, enabled);
    stopTimer();
    setStatus(enabled_.isEmpty() ? offText()
                                 : core::localized("Yalnızca görünür bildirim önizlemeleri kontrol ediliyor…"));
    emit changed();
    if (observing_ && !enabled_.isEmpty()) {
        QPointer<VisibleNotificationCapture> self(this);
        surfaceObserver_.onChange = [self] {
            if (self) self->refresh();
        };
        surfaceObserver_.reconcile();
        timer_ = env_.scheduler.repeating(kRefreshInterval, this, [this] { refresh(); });
        refresh();
        return;
    }
    surfaceObserver_.stop();
}

void VisibleNotificationCapture::refresh() {
    requireMainThread();
    if (enabled_.isEmpty()) return;
    if (!env_.backend.trusted()) {
        withdrawForLostTrust();
        return;
    }
    if (observing_) surfaceObserver_.reconcile();
    setListenerStatus(
        surfaceObserver_.registeredCount() > 0
            ? core::localized("Bildirim izleyicisi kabul edildi · Bildirim olayları dinleniyor.")
            : core::localized(
                  "Bildirim izleyicisi kabul edildi · Olay dinleyicisi bağlanamadı; dönemsel tarama yapılıyor."));
    if (loading_) {
        needsRefresh_ = true;
        return;
    }
    startRead();
}

void VisibleNotificationCapture::startRead() {
    needsRefresh_ = false;
    loading_ = true;
    const int generation = generation_;
    const QSet<QString> allowed = enabled_;
    VisibleNotificationBackend& backend = env_.backend;
    QPointer<VisibleNotificationCapture> self(this);
    queue_.start([self, generation, allowed, &backend] {
        VisibleNotificationBatch batch = backend.read(allowed);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, batch = std::move(batch)] {
                if (self) self->finishRead(generation, batch);
            },
            Qt::QueuedConnection);
    });
}

void VisibleNotificationCapture::finishRead(int generation, const VisibleNotificationBatch& batch) {
    if (generation != generation_) return;
    loading_ = false;
    if (!env_.backend.trusted()) {
        withdrawForLostTrust();
        return;
    }
    lastScanAt_ = env_.clock.now();
    for (const LocalNotificationEntry& entry : batch.entries) {
        if (!enabled_.contains(entry.id.source)) continue;
        const QDateTime now = env_.clock.now();
        const bool accepted =
            batch.replacements.contains(entry.id) ? env_.inbox.replace(entry, now) : env_.inbox.receive(entry, now);
        if (!accepted) continue;
        lastCaptureAt_ = now;
        sourceCaptureDates_.insert(entry.id.source, now);
    }
    setStatus(batch.surfaceAvailable
                  ? core::localized("Erişilebilen bildirim alanı tarandı. Gizli içerikler alınamayabilir.")
                  : core::localized("Şu anda okunabilir bildirim alanı yok. Bu, iznin kapalı olduğu anlamına "
                                    "gelmez; yeni bildirimler kontrol edilmeye devam ediyor."));
    emit changed();
    if (needsRefresh_) {
        needsRefresh_ = false;
        refresh();
    }
}

void VisibleNotificationCapture::withdrawForLostTrust() {
    reset();
    setStatus(trustLostText());
}

void VisibleNotificationCapture::reset() {
    requireMainThread();
    ++generation_;
    loading_ = false;
    stopTimer();
    surfaceObserver_.stop();
    needsRefresh_ = false;
    for (const QString& id : std::as_const(enabled_)) env_.inbox.allow(id, false);
    enabled_.clear();
    readingRefused_ = false;
    status_ = offText();
    listenerStatus_ = listenerOffText();
    lastCaptureAt_.reset();
    lastScanAt_.reset();
    sourceCaptureDates_.clear();
    emit changed();
}

void VisibleNotificationCapture::didWake() {
    ++generation_;
    loading_ = false;
    needsRefresh_ = false;
    surfaceObserver_.stop();
    synchronizeSelection();
    refresh();
}

void VisibleNotificationCapture::stopTimer() {
    timer_.cancel();
    timer_ = {};
}

void VisibleNotificationCapture::setStatus(const QString& status) {
    if (status_ == status) return;
    status_ = status;
    emit changed();
}

void VisibleNotificationCapture::setReadingRefused(bool refused) {
    if (readingRefused_ == refused) return;
    readingRefused_ = refused;
    emit changed();
}

void VisibleNotificationCapture::setListenerStatus(const QString& status) {
    if (listenerStatus_ == status) return;
    listenerStatus_ = status;
    emit changed();
}

}  // namespace tavlo::notifications

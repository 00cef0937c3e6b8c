#include "settings/MokuUpdates.h"

#include "core/Localization.h"

namespace tavlo::settings {

bool MokuUpdateSafety::shouldDefer(bool setupComplete, bool voiceBusy, bool voiceSession, bool meetingActive,
                                   bool hasDraft) {
    return !setupComplete || voiceBusy || voiceSession || meetingActive || hasDraft;
}

bool MokuUpdateSafety::shouldDefer(const OpenWork& work) {
    const bool hasDraft = !work.chatDraft.trimmed().isEmpty() || work.agendaDraftOpen || work.remindersBeingCompleted;
    return shouldDefer(work.setupComplete, work.voiceBusy, work.voiceSession, work.meetingActive, hasDraft);
}

MokuUpdates::MokuUpdates(UpdatesEnvironment environment, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      status_(core::localized("Güncelleme denetimi hazırlanıyor.")) {}

MokuUpdates::~MokuUpdates() {
    retryTimer_.cancel();
}

bool MokuUpdates::shouldDefer() const {
    return MokuUpdateSafety::shouldDefer(environment_.openWork());
}

QString MokuUpdates::version() const {
    const QString shortVersion = environment_.shortVersion.value_or(QStringLiteral("—"));
    // A build without a number of its own is known by its version alone: "(—)" would read as something missing.
    if (!environment_.buildVersion) return shortVersion;
    return QStringLiteral("%1 (%2)").arg(shortVersion, *environment_.buildVersion);
}

void MokuUpdates::start() {
    if (started_) return;
    if (environment_.enabled() != true) {
        setStatus(core::localized("Bu test paketinde güncelleme denetimi kapalı."));
        return;
    }
    backend_ = environment_.makeBackend ? environment_.makeBackend() : nullptr;
    if (!backend_ || backend_->start(*this)) {
        setStatus(core::localized("Güncelleme denetimi başlatılamadı. Zibo’yu yeniden açıp dene."));
        return;
    }
    started_ = true;
    isAvailable_ = true;
    for (const auto signal :
         {&platform::UpdaterBackend::canCheckChanged, &platform::UpdaterBackend::automaticChecksChanged,
          &platform::UpdaterBackend::automaticDownloadsChanged, &platform::UpdaterBackend::lastCheckedChanged})
        connect(backend_.get(), signal, this, &MokuUpdates::mirror);
    mirror();
    setStatus(core::localized("Güncellemeler hesabını ve tercihlerini korur."));
}

void MokuUpdates::mirror() {
    canCheck_ = backend_->canCheck();
    automaticChecks_ = backend_->automaticChecks();
    automaticUpdates_ = backend_->automaticDownloads();
    lastChecked_ = backend_->lastChecked();
    emit changed();
}

void MokuUpdates::check(std::function<void(const QString&)> answered) {
    if (!canCheck_) return;
    if (shouldDefer()) {
        setStatus(
            core::localized("Önce açık sohbet isteğini veya toplantı kaydını tamamla ve mesaj taslağını gönder "
                            "ya da temizle."));
        return;
    }
    setStatus(core::localized("Yeni sürüm denetleniyor…"));
    checkAnswered_ = std::move(answered);
    if (backend_) backend_->checkForUpdates();
}

void MokuUpdates::setAutomaticChecks(bool on) {
    if (!started_) return;
    backend_->setAutomaticChecks(on);
    if (!on) backend_->setAutomaticDownloads(false);
}

void MokuUpdates::setAutomaticUpdates(bool on) {
    if (!started_) return;
    if (on) backend_->setAutomaticChecks(true);
    backend_->setAutomaticDownloads(on);
}

std::optional<platform::UpdaterError> MokuUpdates::mayCheck() {
    if (!shouldDefer()) return std::nullopt;
    return platform::UpdaterError{kDomain, 1,
                                  core::localized("Kurulum, sohbet veya toplantı tamamlandıktan sonra yeniden dene.")};
}

bool MokuUpdates::postponeRelaunch(std::function<void()> resume) {
    if (!shouldDefer()) return false;
    setStatus(core::localized("Güncelleme hazır. Açık işin tamamlanınca yeniden başlatılacak."));
    deferredInstall_ = std::move(resume);
    retryTimer_.cancel();
    retryTimer_ = environment_.scheduler.repeating(kRetryInterval, this, [this] { retryRelaunch(); });
    return true;
}

void MokuUpdates::retryRelaunch() {
    if (shouldDefer()) return;
    retryTimer_.cancel();
    const std::function<void()> resume = std::exchange(deferredInstall_, {});
    if (resume) resume();
}

void MokuUpdates::updateFound(const QString& displayVersion) {
    endCheck(core::localized("Yeni sürüm hazır: %1.").arg(displayVersion));
}

void MokuUpdates::updateNotFound() {
    endCheck(core::localized("Zibo güncel."));
}

void MokuUpdates::aborted(const platform::UpdaterError& error) {
    // Only the framework's own no-update code means "nothing new"; the same number elsewhere is a failure.
    const bool noUpdate = backend_ && error.domain == backend_->errorDomain() && error.code == backend_->noUpdateCode();
    endCheck(noUpdate ? core::localized("Zibo güncel.")
                      : core::localized("Güncelleme tamamlanamadı. Mevcut sürüm korunuyor; bağlantını kontrol edip "
                                        "yeniden dene."));
}

void MokuUpdates::endCheck(const QString& status) {
    setStatus(status);
    // Taken first: the answer may ask for the next check.
    if (const auto answered = std::exchange(checkAnswered_, {})) answered(status);
}

void MokuUpdates::setStatus(const QString& status) {
    if (status_ == status) return;
    status_ = status;
    emit changed();
}

}  // namespace tavlo::settings

// The onboarding pages, the end of onboarding and the profile edits of the settings.
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <exception>

#include "core/Cancellation.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "core/Text.h"
#include "server/AccountFailure.h"
#include "server/LocalizedFormat.h"
#include "server/MokuAccount.h"

namespace tavlo::server {
namespace {

constexpr qint64 kMinimumAge = 13;
constexpr qint64 kMaximumAge = 120;
constexpr int kProfileTextLimit = 80;

// A decimal integer, optionally signed, from 13 to 120, exactly as typed.
std::optional<qint64> parseAge(const QString& typed) {
    static const QRegularExpression integer(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!integer.match(typed).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 age = typed.toLongLong(&ok);
    if (!ok || age < kMinimumAge || age > kMaximumAge) return std::nullopt;
    return age;
}

QStringList sorted(const QSet<QString>& set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

void setMember(QSet<QString>& set, const QString& member, bool present) {
    if (present) {
        set.insert(member);
    } else {
        set.remove(member);
    }
}

}  // namespace

QString MokuAccount::movedIntoDrawerText() const {
    return core::localized(
               "Seçtiğin %1 dosya veya klasör ~/Zibo/Gelenler klasörüne taşındı. Geri almak için: Ayarlar › "
               "Çekmece › Son taşıma — Geri al.")
        .arg(movedIntoDrawer_);
}

void MokuAccount::next() {
    if (busy_) return;
    setError(std::nullopt);
    if (step_ == Profile) {
        const QString name = name_.trimmed();
        const QString profession = profession_.trimmed();
        if (core::graphemeCount(name) < 2) return setError(core::localized("Adını ve soyadını yaz."));
        if (core::graphemeCount(profession) < 2) return setError(core::localized("Mesleğini yaz."));
        const std::optional<qint64> age = parseAge(age_);
        if (!age) return setError(core::localized("Yaşını 13 ile 120 arasında yaz."));
        name_ = name;
        profession_ = profession;
        age_ = QString::number(*age);
        emit changed();
    }
    if (step_ == NotificationSources) return save();
    setStep(std::min(step_ + 1, static_cast<int>(NotificationSources)));
}

void MokuAccount::back() {
    if (busy_) return;
    setError(std::nullopt);
    setStep(std::max(step_ - 1, signedIn_ ? static_cast<int>(Profile) : static_cast<int>(Welcome)));
}

void MokuAccount::analyzeWorkStyle() {
    const bool calendar = abilities_.contains(QStringLiteral("calendar"));
    const bool notifications = abilities_.contains(QStringLiteral("notifications")) || !notificationAppIDs_.isEmpty();
    const bool apps = abilities_.contains(QStringLiteral("shortcuts")) || !favoriteAppPaths_.isEmpty();

    if (apps && calendar && notifications) {
        workStyleTitle_ = core::localized("Planlı ve akış odaklı");
    } else if (apps && calendar) {
        workStyleTitle_ = core::localized("Planlı üretici");
    } else if (apps && notifications) {
        workStyleTitle_ = core::localized("Akışını koruyan çoklu görevli");
    } else if (!apps && calendar) {
        workStyleTitle_ = core::localized("Ritmini seven planlayıcı");
    } else if (!apps && notifications) {
        workStyleTitle_ = core::localized("Sakin odakçı");
    } else {
        workStyleTitle_ = core::localized("Pratik ve doğrudan");
    }

    QString summary;
    if (tone_ == u"Kısa ve net") {
        summary = core::localized(
            "%@ olarak çalışma biçimine kısa öneriler yakışıyor. %lld uygulamayı öne alıp bildirimleri yalnızca "
            "seçtiğin kaynaklarla sınırlıyorum.");
    } else if (tone_ == u"Biraz oyuncu") {
        summary = core::localized(
            "%@ olarak çalışma biçimine enerjik ve oyuncu dokunuşlar yakışıyor. %lld uygulamayı öne alıp "
            "bildirimleri yalnızca seçtiğin kaynaklarla sınırlıyorum.");
    } else {
        summary = core::localized(
            "%@ olarak çalışma biçimine sıcak, doğal yönlendirmeler yakışıyor. %lld uygulamayı öne alıp "
            "bildirimleri yalnızca seçtiğin kaynaklarla sınırlıyorum.");
    }
    summary = withNumbers(summary, {favoriteAppPaths_.size()});
    workStyleSummary_ = summary.replace(QStringLiteral("%@"), profession_);
    emit changed();
}

void MokuAccount::save() {
    if (busy_) return;
    const bool agenda = neighbours_.agenda.calendarAvailable() || neighbours_.agenda.remindersAvailable();
    QSet<QString> abilities = abilities_;
    setMember(abilities, QStringLiteral("calendar"), agenda);
    setAbilities(abilities);
    const std::optional<qint64> age = parseAge(age_);
    if (!age) return setError(core::localized("Yaşını kontrol et."));

    analyzeWorkStyle();
    preparationStartedAt_ = clock_.now();
    preparationFinished_ = false;
    movedIntoDrawer_ = 0;
    busy_ = true;
    error_.reset();
    step_ = Preparing;
    emit changed();
    completeOnboarding(*age);
}

QJsonObject MokuAccount::onboardingProfile(qint64 age) const {
    QJsonArray favoriteApps;
    for (const ApplicationCatalogService::Application& application : neighbours_.applications.items()) {
        if (application.value && favoriteAppPaths_.contains(*application.value)) favoriteApps.append(application.name);
    }
    const QSet<QString> catalog = neighbours_.notifications.catalogIds();
    QSet<QString> notificationApps;
    for (const QString& id : notificationAppIDs_) {
        if (catalog.contains(id)) notificationApps.insert(id);
    }
    return QJsonObject{
        {QStringLiteral("name"), name_.trimmed()},
        {QStringLiteral("profession"), profession_.trimmed()},
        {QStringLiteral("age"), age},
        {QStringLiteral("gender"), gender_},
        {QStringLiteral("tone"), tone_},
        {QStringLiteral("abilities"), QJsonArray::fromStringList(sorted(abilities_))},
        {QStringLiteral("favoriteApps"), favoriteApps},
        {QStringLiteral("notificationApps"), QJsonArray::fromStringList(sorted(notificationApps))},
    };
}

QCoro::Task<> MokuAccount::completeOnboarding(qint64 age) {
    QPointer<MokuAccount> self(this);
    // The preparing page stays at least this long, counted from the start, with the work inside it.
    core::CancellationToken stopPause;
    lifetime_.onCancelled(nullptr, [stopPause]() mutable { stopPause.cancel(); });
    QCoro::Task<bool> pause = core::sleep(scheduler_, kPreparationPause, stopPause);
    bool pauseAwaited = false;
    std::exception_ptr failure;
    try {
        QSet<QString> abilities = abilities_;
        setMember(abilities, QStringLiteral("notifications"), !notificationAppIDs_.isEmpty());
        setMember(abilities, QStringLiteral("shortcuts"), !favoriteAppPaths_.isEmpty());
        setAbilities(abilities);
        co_await request(QStringLiteral("/api/profile"), onboardingProfile(age), QStringLiteral("PUT"));
        if (!self) co_return;
        core::profileChoices::favoriteAppPaths.write(preferences_, sorted(favoriteAppPaths_));
        neighbours_.notifications.replaceSelection(notificationAppIDs_);

        pauseAwaited = true;
        const bool paused = co_await pause;
        if (!self) co_return;
        if (!paused) throw CancelledError();

        neighbours_.pocket.setError(std::nullopt);
        if (!drawerURLs_.isEmpty()) {
            movedIntoDrawer_ = neighbours_.pocket.add(drawerURLs_, QStringLiteral("inbox"));
            if (movedIntoDrawer_ == 0) {
                throw AccountFailure(neighbours_.pocket.error().value_or(
                    core::localized("Seçtiğin dosyaları çekmeceye ekleyemedim. Yeniden deneyelim.")));
            }
            // Completing the setup closes the welcome window at once, so its ready page is gone before it can
            // be read: the drawers, which the user meets next, keep saying where the files went.
            neighbours_.pocket.tellFilesMoved(movedIntoDrawerText());
        }
        drawerURLs_.clear();
        preparationFinished_ = true;
        emit changed();

        co_await core::sleep(scheduler_, kFinishingPause, lifetime_);
        if (!self) co_return;
        saved_ = true;
        busy_ = false;
        step_ = Done;
        emit changed();
        neighbours_.onboarding.complete();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }

    if (!pauseAwaited) {
        stopPause.cancel();
        co_await pause;
    }
    if (!self) co_return;
    busy_ = false;
    if (signedIn_) step_ = NotificationSources;
    try {
        std::rethrow_exception(failure);
    } catch (const AccountFailure& error) {
        error_ = error.message();
    } catch (...) {
        error_ = core::localized("Çalışma ortamını hazırlayamadım. Bağlantını kontrol edip yeniden deneyelim.");
    }
    emit changed();
}

QCoro::Task<> MokuAccount::updateSettings(std::optional<QString> name, std::optional<QString> profession,
                                          std::optional<QString> age, std::optional<QString> tone,
                                          std::optional<QString> gender) {
    if (!signedIn_) throw AccountFailure(core::localized("Önce hesabına giriş yap."));
    if (busy_) {
        throw AccountFailure(core::localized("Hesabın şu an güncelleniyor. Birkaç saniye sonra yeniden dene."));
    }
    QJsonObject body;
    if (name) {
        const QString trimmed = name->trimmed();
        const int length = core::graphemeCount(trimmed);
        if (length < 2 || length > kProfileTextLimit) {
            throw AccountFailure(core::localized("Ad soyad 2–80 karakter olmalı."));
        }
        body.insert(QStringLiteral("name"), trimmed);
    }
    if (profession) {
        const QString trimmed = profession->trimmed();
        if (core::graphemeCount(trimmed) > kProfileTextLimit) {
            throw AccountFailure(core::localized("Meslek en fazla 80 karakter olmalı."));
        }
        body.insert(QStringLiteral("profession"), trimmed);
    }
    if (age) {
        const QString trimmed = age->trimmed();
        if (trimmed.isEmpty()) {
            body.insert(QStringLiteral("age"), QJsonValue::Null);
        } else if (const std::optional<qint64> value = parseAge(trimmed)) {
            body.insert(QStringLiteral("age"), *value);
        } else {
            throw AccountFailure(core::localized("Yaşını 13 ile 120 arasında yaz."));
        }
    }
    if (tone) body.insert(QStringLiteral("tone"), *tone);
    if (gender) {
        static const QStringList allowed = {QString(), QStringLiteral("Kadın"), QStringLiteral("Erkek"),
                                            QStringLiteral("Diğer")};
        if (!allowed.contains(*gender)) throw AccountFailure(core::localized("Cinsiyet seçimini kontrol et."));
        body.insert(QStringLiteral("gender"), *gender);
    }

    QPointer<MokuAccount> self(this);
    setBusy(true);
    std::exception_ptr failure;
    try {
        co_await request(QStringLiteral("/api/profile"), body, QStringLiteral("PATCH"));
        if (self) co_await loadProfile();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) setBusy(false);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace tavlo::server

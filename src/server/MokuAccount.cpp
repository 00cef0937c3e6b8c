#include "server/MokuAccount.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QPointer>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ProcessTime.h"
#include "core/ProfileChoices.h"
#include "core/StrictJson.h"
#include "server/AccountFailure.h"
#include "server/LocalizedFormat.h"
#include "server/MokuAccountKeychain.h"
#include "server/MokuNoRedirect.h"
#include "server/MokuServerAPI.h"
#include "server/ServerError.h"
#include "server/ServerExchange.h"

namespace tavlo::server {
namespace {

const QString kDefaultTone = QStringLiteral("Sıcak ve doğal");
const QString kAuthPrefix = QStringLiteral("/api/auth/");

QDateTime distantPast() {
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

QSet<QString> storedSet(const core::Preferences& preferences, const core::PreferenceKey<QStringList>& key) {
    const QStringList list = key.read(preferences);
    return QSet<QString>(list.begin(), list.end());
}

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

std::optional<AccountNeighbours>& sharedNeighbours() {
    static std::optional<AccountNeighbours> neighbours;
    return neighbours;
}

bool& sharedAccountBuilt() {
    static bool built = false;
    return built;
}

}  // namespace

MokuAccount::MokuAccount(const AccountEnvironment& environment, std::optional<QString> origin,
                         QNetworkAccessManager* session, QObject* parent)
    : QObject(parent),
      clock_(environment.clock),
      scheduler_(environment.scheduler),
      preferences_(environment.preferences),
      neighbours_(environment.neighbours),
      tone_(kDefaultTone),
      favoriteAppPaths_(storedSet(preferences_, core::profileChoices::favoriteAppPaths)),
      notificationAppIDs_(storedSet(preferences_, core::profileChoices::notificationSources)),
      preparationStartedAt_(clock_.now()),
      nextSend_(distantPast()),
      origin_(MokuServerAPI::origin(origin)),
      session_(session != nullptr ? session : MokuNoRedirect::newSession(this)) {
    // Children go after every QPointer to the account is cleared, so the flows woken here see it gone.
    connect(new QObject(this), &QObject::destroyed, [lifetime = lifetime_]() mutable { lifetime.cancel(); });
}

MokuAccount& MokuAccount::shared() {
    static MokuAccount* account = [] {
        // Stand-ins here would quietly cut the account off from the real gate and catalogue.
        if (!sharedNeighbours()) qFatal("MokuAccount::shared() was used before its neighbours were handed over");
        sharedAccountBuilt() = true;
        return new MokuAccount(AccountEnvironment{core::processClock(), core::processScheduler(),
                                                  core::Preferences::shared(), *sharedNeighbours()});
    }();
    return *account;
}

void MokuAccount::setSharedNeighbours(const AccountNeighbours& neighbours) {
    // The account keeps the neighbours it was built with; later ones would never be used.
    if (sharedAccountBuilt()) qFatal("MokuAccount::setSharedNeighbours() was called after the account was built");
    sharedNeighbours().emplace(neighbours);
}

void MokuAccount::setEmail(const QString& email) {
    if (email_ == email) return;
    email_ = email;
    emailSuggestion_.reset();
    emit changed();
}

void MokuAccount::setCode(const QString& code) {
    publish(code_, code);
}
void MokuAccount::setName(const QString& name) {
    publish(name_, name);
}
void MokuAccount::setProfession(const QString& profession) {
    publish(profession_, profession);
}
void MokuAccount::setAge(const QString& age) {
    publish(age_, age);
}
void MokuAccount::setGender(const QString& gender) {
    publish(gender_, gender);
}
void MokuAccount::setDrawerURLs(const QList<QUrl>& urls) {
    publish(drawerURLs_, urls);
}
void MokuAccount::setTone(const QString& tone) {
    publish(tone_, tone);
}
void MokuAccount::setAbilities(const QSet<QString>& abilities) {
    publish(abilities_, abilities);
}
void MokuAccount::setFavoriteAppPaths(const QSet<QString>& paths) {
    publish(favoriteAppPaths_, paths);
}
void MokuAccount::setNotificationAppIDs(const QSet<QString>& ids) {
    publish(notificationAppIDs_, ids);
}

QUrl MokuAccount::endpoint(const QString& path) const {
    const std::optional<QUrl> url = MokuServerAPI::endpoint(path, origin_);
    if (!url) {
        throw AccountFailure(core::localized(
            "Üyelik sunucusu henüz bağlanmadı. Zibo’nun mevcut özelliklerini kullanmaya devam edebilirsin."));
    }
    return *url;
}

QCoro::Task<QJsonObject> MokuAccount::request(QString path, std::optional<QJsonObject> body, QString method) {
    QNetworkRequest request = serverRequest(endpoint(path), origin_, token_);
    // Only a request that carried the session can find it expired; one sent without, such as the sign-in with a
    // code, is refused for what it sent.
    const bool carriedSession = token_.has_value();
    std::optional<QByteArray> payload;
    QByteArray verb = "GET";
    if (body) {
        payload = QJsonDocument(*body).toJson(QJsonDocument::Compact);
        request.setRawHeader("Content-Type", "application/json");
        verb = method.toUtf8();
    }

    QPointer<MokuAccount> self(this);
    const quint64 sentInSession = sessionGeneration_.current();
    const std::optional<HttpResponse> response =
        co_await exchange(*session_, request, verb, payload, scheduler_, kRequestTimeout);
    if (!self || !sessionGeneration_.isCurrent(sentInSession)) throw CancelledError();
    if (!response) throw AccountFailure(core::localized("Sunucuya ulaşamadım."));
    if (response->status == 401 && carriedSession) {
        signOutLocally(false);
        throw AccountFailure(core::localized("Oturumun sona ermiş. Yeniden giriş yapalım."));
    }
    const QJsonDocument document = QJsonDocument::fromJson(response->body);
    if (isSuccess(response->status)) co_return document.isObject() ? document.object() : QJsonObject();

    const bool authPath = path.startsWith(kAuthPrefix);
    if (!authPath && document.isObject()) {
        const QJsonValue message = document.object().value(QStringLiteral("message"));
        if (message.isString() && !message.toString().isEmpty()) throw AccountFailure(message.toString());
    }
    const int status = response->status;
    if (status == 429) throw AccountFailure(core::localized("Biraz hızlı gittik. Bir dakika sonra yeniden deneyelim."));
    const bool refused = status == 400 || status == 401 || status == 403;
    if (refused && authPath) {
        throw AccountFailure(core::localized("Bilgilerini ve giriş kodunu kontrol et. Kodun süresi dolmuş olabilir."));
    }
    if (refused) {
        throw AccountFailure(core::localized("Bilgilerini kontrol edip yeniden deneyelim."));
    }
    throw AccountFailure(core::localized("Şu an bağlantı kuramadım. Biraz sonra tekrar deneyelim."));
}

void MokuAccount::perform(Action action) {
    if (busy_) return;
    setBusy(true);
    setError(std::nullopt);
    runAction(std::move(action));
}

QCoro::Task<> MokuAccount::runAction(Action action) {
    QPointer<MokuAccount> self(this);
    std::optional<QString> failure;
    try {
        co_await action();
    } catch (const AccountFailure& error) {
        failure = error.message();
    } catch (const CancelledError&) {
        // Its session ended while it ran; nothing of it concerns the current one.
    } catch (...) {
        failure = core::localized("Bağlantı kesildi. İnternetini kontrol edip tekrar deneyelim.");
    }
    if (!self) co_return;
    if (failure) setError(failure);
    setBusy(false);
}

void MokuAccount::signOutLocally(bool clearingPreferences) {
    if (workspaceSyncEnabled()) neighbours_.pocket.disconnect();
    try {
        MokuAccountKeychain::remove(origin_);
    } catch (const AccountFailure&) {
        // The vault keeps the origin signed out and deletes the item on a later try.
    }
    token_.reset();
    sessionGeneration_.advance();
    MokuServerAPI::setSession(std::nullopt, origin_);

    signedIn_ = false;
    saved_ = false;
    sent_ = false;
    code_.clear();
    localTestCode_.reset();
    aiRemaining_.reset();
    aiLimit_.reset();
    nextSend_ = distantPast();
    step_ = SignIn;
    emit changed();
    if (!clearingPreferences) return;

    neighbours_.notifications.cancelSelfTest();
    neighbours_.notifications.resetContentCapture();
    neighbours_.notifications.resetInbox();
    setEmail(QString());
    name_.clear();
    profession_.clear();
    age_.clear();
    gender_.clear();
    drawerURLs_.clear();
    tone_ = kDefaultTone;
    abilities_.clear();
    favoriteAppPaths_.clear();
    notificationAppIDs_.clear();
    workStyleTitle_.clear();
    workStyleSummary_.clear();
    emit changed();
    preferences_.remove(core::profileChoices::favoriteAppPaths.name);
    preferences_.remove(core::profileChoices::notificationSources.name);
    neighbours_.voice.accountDidSignOut();
    neighbours_.onboarding.reset();
}

QCoro::Task<> MokuAccount::refreshUsage() {
    if (!signedIn_) co_return;
    QPointer<MokuAccount> self(this);
    QJsonObject reply;
    try {
        reply = co_await request(QStringLiteral("/api/profile"), std::nullopt, QStringLiteral("GET"));
    } catch (...) {
        co_return;  // The allowance stays as it was; an expired session has already signed out.
    }
    if (!self) co_return;
    const QJsonValue membership = reply.value(QStringLiteral("membership"));
    if (!membership.isObject()) co_return;
    const std::optional<qint64> remaining =
        core::exactInt64(membership.toObject().value(QStringLiteral("aiRemaining")));
    if (!remaining) co_return;
    aiRemaining_ = remaining;
    aiLimit_ = core::exactInt64(membership.toObject().value(QStringLiteral("aiLimit")));
    emit changed();
}

QString MokuAccount::freeUsageLabel() const {
    if (!aiRemaining_) return core::localized("Free · Kullanım bilgisi yükleniyor…");
    return withNumbers(core::localized("Free · %lld/%lld AI hakkı"), {*aiRemaining_, aiLimit_.value_or(20)});
}

core::PreferenceKey<bool> MokuAccount::workspaceSyncSwitch(const QString& origin, const QString& email) {
    const QByteArray digest =
        QCryptographicHash::hash((origin + QLatin1Char('|') + email.toLower()).toUtf8(), QCryptographicHash::Sha256);
    return {QStringLiteral("ziboWorkspaceSyncEnabled.") + QString::fromLatin1(digest.toHex()), false};
}

bool MokuAccount::workspaceSyncEnabled() const {
    return workspaceSyncSwitch(origin_, email_).read(preferences_);
}

void MokuAccount::enableWorkspaceSync() {
    if (!signedIn_ || !token_ || origin_.isEmpty()) return;
    workspaceSyncSwitch(origin_, email_).write(preferences_, true);
    connectWorkspaceSync();
    emit changed();
}

QString MokuAccount::accountKey() const {
    return origin_ + QLatin1Char('|') + email_.toLower();
}

void MokuAccount::connectWorkspaceSync() {
    neighbours_.pocket.connect(accountKey(), neighbours_.pocket.workspaceTransport(origin_, *token_));
}

}  // namespace tavlo::server

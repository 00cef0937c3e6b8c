// Sign-in with an e-mailed one-time code, session restore and sign-out.
#include <QPointer>
#include <QRegularExpression>

#include "core/Clock.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "core/StrictJson.h"
#include "core/Text.h"
#include "server/AccountFailure.h"
#include "server/LocalizedFormat.h"
#include "server/MokuAccount.h"
#include "server/MokuAccountKeychain.h"
#include "server/MokuServerAPI.h"
#include "server/ZiboEmailTypo.h"

namespace tavlo::server {
namespace {

constexpr int kAddressLimit = 254;

QString normalizedAddress(const QString& typed) {
    return typed.trimmed().toLower();
}

bool isCodeFormat(const QString& code) {
    // Anchored to the whole text: "$" alone would also accept a trailing line break.
    static const QRegularExpression sixDigits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}")));
    return sixDigits.match(code).hasMatch();
}

// A local test server hands out the latest code, so that sign-in works without mail.
bool isLocalTestServer(const QString& origin) {
    const QUrl url(origin, QUrl::StrictMode);
    return url.isValid() && (url.host() == QLatin1String("localhost") || url.host() == QLatin1String("127.0.0.1"));
}

QString textMember(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

QString ageText(const QJsonValue& value) {
    if (!value.isDouble()) return {};
    if (const std::optional<qint64> whole = core::exactInt64(value)) return QString::number(*whole);
    return QString::number(value.toDouble());
}

QSet<QString> stringSet(const QJsonValue& value) {
    if (!value.isArray()) return {};
    QSet<QString> set;
    for (const QJsonValue& entry : value.toArray()) {
        if (!entry.isString()) return {};
        set.insert(entry.toString());
    }
    return set;
}

}  // namespace

int MokuAccount::resumeStep() const {
    return saved_ && neighbours_.onboarding.isComplete() ? Done : Profile;
}

void MokuAccount::begin() {
    setError(std::nullopt);
    setStep(signedIn_ ? resumeStep() : SignIn);
}

QCoro::Task<> MokuAccount::loadProfile() {
    QPointer<MokuAccount> self(this);
    const QJsonObject reply = co_await request(QStringLiteral("/api/profile"), std::nullopt, QStringLiteral("GET"));
    if (!self) co_return;

    signedIn_ = true;
    const QJsonValue email = reply.value(QStringLiteral("email"));
    if (email.isString()) setEmail(email.toString());

    const QJsonValue membership = reply.value(QStringLiteral("membership"));
    if (membership.isObject()) {
        aiRemaining_ = core::exactInt64(membership.toObject().value(QStringLiteral("aiRemaining")));
        aiLimit_ = core::exactInt64(membership.toObject().value(QStringLiteral("aiLimit")));
    } else {
        aiRemaining_.reset();
        aiLimit_.reset();
    }

    const QJsonValue profile = reply.value(QStringLiteral("profile"));
    if (profile.isObject()) {
        const QJsonObject fields = profile.toObject();
        name_ = textMember(fields, QStringLiteral("name"));
        profession_ = textMember(fields, QStringLiteral("profession"));
        gender_ = textMember(fields, QStringLiteral("gender"));
        age_ = ageText(fields.value(QStringLiteral("age")));
        const QJsonValue tone = fields.value(QStringLiteral("tone"));
        tone_ = tone.isString() ? tone.toString() : QStringLiteral("Sıcak ve doğal");
        abilities_ = stringSet(fields.value(QStringLiteral("abilities")));
        saved_ = true;
    } else {
        name_.clear();
        profession_.clear();
        age_.clear();
        gender_.clear();
        tone_ = QStringLiteral("Sıcak ve doğal");
        abilities_.clear();
        saved_ = false;
    }
    const QStringList favorites = core::profileChoices::favoriteAppPaths.read(preferences_);
    favoriteAppPaths_ = QSet<QString>(favorites.begin(), favorites.end());
    const QStringList sources = core::profileChoices::notificationSources.read(preferences_);
    notificationAppIDs_ = QSet<QString>(sources.begin(), sources.end());
    emit changed();

    neighbours_.voice.accountDidSignIn(accountKey());
    if (workspaceSyncEnabled() && token_) connectWorkspaceSync();
}

void MokuAccount::sendCode() {
    const QDateTime now = clock_.now();
    if (now < nextSend_) {
        const qint64 waitMs = now.msecsTo(nextSend_);
        const qint64 seconds = std::max<qint64>(1, (waitMs + 999) / 1000);
        setError(withNumbers(core::localized("Yeni kod için %lld saniye bekle."), {seconds}));
        return;
    }
    const QString address = normalizedAddress(email_);
    if (core::graphemeCount(address) > kAddressLimit || !address.contains(QLatin1Char('@')) ||
        address.contains(QLatin1Char(' '))) {
        setError(core::localized("Geçerli bir e-posta adresi yaz."));
        return;
    }
    if (confirmedAddress_ != address) {
        if (const std::optional<QString> suggestion = ZiboEmailTypo::suggestion(address)) {
            publish(emailSuggestion_, std::optional<QString>(suggestion));
            return;
        }
    }
    publish(emailSuggestion_, std::optional<QString>());
    perform([this, address] { return sendCodeAction(address); });
}

QCoro::Task<> MokuAccount::sendCodeAction(QString address) {
    QPointer<MokuAccount> self(this);
    const QJsonObject body{{QStringLiteral("email"), address}, {QStringLiteral("type"), QStringLiteral("sign-in")}};
    co_await request(QStringLiteral("/api/auth/email-otp/send-verification-otp"), body, QStringLiteral("POST"));
    if (!self) co_return;
    setEmail(address);
    sent_ = true;
    code_.clear();
    nextSend_ = clock_.now().addSecs(kResendWait.count());
    emit changed();
    if (isLocalTestServer(origin_)) co_await fetchLocalTestCode(address);
}

QCoro::Task<> MokuAccount::fetchLocalTestCode(QString address) {
    QPointer<MokuAccount> self(this);
    QJsonObject reply;
    try {
        // Every character outside the unreserved set is encoded, so "+" and "&" stay part of the address.
        reply = co_await request(
            QStringLiteral("/api/test/latest-otp?email=") + QString::fromLatin1(QUrl::toPercentEncoding(address)),
            std::nullopt, QStringLiteral("GET"));
    } catch (...) {
        co_return;  // Only a convenience for development; the mailed code still works.
    }
    if (!self) co_return;
    const QJsonValue code = reply.value(QStringLiteral("otp"));
    if (code.isString()) publish(localTestCode_, std::optional<QString>(code.toString()));
}

void MokuAccount::resolveSuggestion(bool accept) {
    if (!emailSuggestion_) return;
    if (accept) {
        setEmail(*emailSuggestion_);
    } else {
        confirmedAddress_ = normalizedAddress(email_);
    }
    publish(emailSuggestion_, std::optional<QString>());
    sendCode();
}

void MokuAccount::changeEmail() {
    if (busy_) return;
    sent_ = false;
    code_.clear();
    localTestCode_.reset();
    error_.reset();
    emit changed();
}

void MokuAccount::verify() {
    if (token_ && !signedIn_) {
        perform([this] { return resumeSessionAction(); });
        return;
    }
    if (!isCodeFormat(code_)) {
        setError(core::localized("E-postandaki 6 haneli kodu yaz."));
        return;
    }
    perform([this] { return signInAction(); });
}

QCoro::Task<> MokuAccount::resumeSessionAction() {
    QPointer<MokuAccount> self(this);
    co_await loadProfile();
    if (!self) co_return;
    code_.clear();
    sent_ = false;
    step_ = resumeStep();
    emit changed();
}

QCoro::Task<> MokuAccount::signInAction() {
    QPointer<MokuAccount> self(this);
    const QJsonObject body{{QStringLiteral("email"), email_}, {QStringLiteral("otp"), code_}};
    const QJsonObject reply =
        co_await request(QStringLiteral("/api/auth/sign-in/email-otp"), body, QStringLiteral("POST"));
    if (!self) co_return;
    const QJsonValue token = reply.value(QStringLiteral("token"));
    if (!token.isString() || token.toString().isEmpty()) {
        throw AccountFailure(core::localized("Oturum oluşturulamadı. Yeniden deneyelim."));
    }
    token_ = token.toString();
    sessionGeneration_.advance();
    MokuServerAPI::setSession(token_, origin_);
    bool stored = true;
    try {
        MokuAccountKeychain::save(*token_, origin_);
    } catch (const AccountFailure&) {
        stored = false;
    }

    co_await loadProfile();
    if (!self) co_return;
    code_.clear();
    sent_ = false;
    localTestCode_.reset();
    step_ = resumeStep();
    emit changed();
    if (!stored) {
        setError(
            core::localized("Giriş yaptın, ama oturumu anahtarlığa kaydedemedim. Zibo’yu yeniden açtığında tekrar "
                            "giriş yapman gerekebilir."));
    }
}

void MokuAccount::restore() {
    if (restored_) return;
    restored_ = true;
    if (origin_.isEmpty() || signedIn_) return;
    if (!token_) {
        const std::optional<QString> stored = MokuAccountKeychain::read(origin_);
        if (!stored) return;
        token_ = stored;
        sessionGeneration_.advance();
        MokuServerAPI::setSession(token_, origin_);
    }
    perform([this] { return restoreAction(); });
}

QCoro::Task<> MokuAccount::restoreAction() {
    QPointer<MokuAccount> self(this);
    try {
        co_await loadProfile();
    } catch (...) {
        // Unless the session expired (which dropped the token), a later call may try again.
        if (self && token_) restored_ = false;
        throw;
    }
    if (!self) co_return;
    setStep(resumeStep());
}

void MokuAccount::logout() {
    perform([this] { return logoutAction(); });
}

QCoro::Task<> MokuAccount::logoutAction() {
    QPointer<MokuAccount> self(this);
    if (workspaceSyncEnabled()) co_await neighbours_.pocket.synchronize();
    if (!self) co_return;
    try {
        co_await request(QStringLiteral("/api/auth/sign-out"), QJsonObject(), QStringLiteral("POST"));
    } catch (...) {
        // The local session ends whatever the server answered.
    }
    if (!self) co_return;
    signOutLocally(true);
}

}  // namespace tavlo::server

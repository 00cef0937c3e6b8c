#include "server/MokuServerAPI.h"

#include "base/DeploymentConfig.h"
#include "base/Environment.h"
#include "server/SessionVault.h"

namespace tavlo::server {
namespace {

std::optional<QString> environmentText(const char* name) {
    const std::optional<std::string> value = base::processEnvironment()(name);
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

std::optional<QString> deploymentText(std::string_view key) {
    const std::optional<std::string> value = base::DeploymentConfig::current().string(key);
    if (!value) return std::nullopt;
    return QString::fromStdString(*value);
}

}  // namespace

QString MokuServerAPI::origin(const std::optional<QString>& override) {
    if (override) return *override;
    if (auto fromEnvironment = environmentText("MOKU_API_URL")) return *fromEnvironment;
    if (auto fromDeployment = deploymentText(base::deployment_keys::kApiUrl)) return *fromDeployment;
    return {};
}

QString MokuServerAPI::keychainService() {
    if (auto fromEnvironment = environmentText("MOKU_KEYCHAIN_SERVICE")) return *fromEnvironment;
    if (auto fromDeployment = deploymentText(base::deployment_keys::kKeychainService)) return *fromDeployment;
    return QStringLiteral("com.domren.tavlo.moku-account");
}

void MokuServerAPI::setSession(const std::optional<QString>& token, const QString& origin) {
    SessionVault::shared().setSession(token, origin);
}

std::optional<QString> MokuServerAPI::credential(const std::optional<QString>& originOverride) {
    const QString resolved = origin(originOverride);
    if (resolved.isEmpty()) return std::nullopt;
    return SessionVault::shared().credential(resolved);
}

std::optional<QUrl> MokuServerAPI::endpoint(const QString& path, const QString& origin) {
    const QUrl base(origin, QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty()) return std::nullopt;
    if (!base.userInfo().isEmpty() || base.hasQuery() || base.hasFragment()) return std::nullopt;
    const QString scheme = base.scheme();
    const QString host = base.host();
    const bool localHost = host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1");
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && localHost)) return std::nullopt;

    const QUrl reference(path, QUrl::StrictMode);
    if (!reference.isValid()) return std::nullopt;
    const QUrl resolved = base.resolved(reference);
    if (!resolved.isValid()) return std::nullopt;
    return resolved;
}

std::optional<QString> MokuServerAPI::pathSegment(const QString& value) {
    if (value.isEmpty() || value == QLatin1String(".") || value == QLatin1String("..")) return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace tavlo::server

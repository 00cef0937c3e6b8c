#include "notifications/AppNoticeSource.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/StrictJson.h"
#include "notifications/NotificationSourceNames.h"
#include "platform/ApplicationFolders.h"

namespace tavlo::notifications {

const QList<AppNoticeSource>& AppNoticeSource::catalog() {
    static const QList<AppNoticeSource> sources{
        {QStringLiteral("mail"),
         QStringLiteral("Apple Mail"),
         {QStringLiteral("org.gnome.Evolution"), QStringLiteral("org.mozilla.Thunderbird"),
          QStringLiteral("thunderbird")},
         std::nullopt},
        {QStringLiteral("gmail"), QStringLiteral("Gmail"), {}, std::nullopt},
        {QStringLiteral("outlook"),
         QStringLiteral("Outlook"),
         {QStringLiteral("com.github.IsmaelMartinez.outlook_for_linux"), QStringLiteral("outlook-for-linux")},
         std::nullopt},
        {QStringLiteral("whatsapp"),
         QStringLiteral("WhatsApp"),
         {QStringLiteral("com.github.eneshecan.WhatsAppForLinux"), QStringLiteral("whatsapp-for-linux")},
         std::nullopt},
        {QStringLiteral("telegram"),
         QStringLiteral("Telegram"),
         {QStringLiteral("org.telegram.desktop"), QStringLiteral("telegramdesktop")},
         std::nullopt},
        {QStringLiteral("messages"), QStringLiteral("Mesajlar"), {QStringLiteral("sm.puri.Chatty")}, std::nullopt},
        {QStringLiteral("slack"),
         QStringLiteral("Slack"),
         {QStringLiteral("com.slack.Slack"), QStringLiteral("slack")},
         std::nullopt},
        {QStringLiteral("discord"),
         QStringLiteral("Discord"),
         {QStringLiteral("com.discordapp.Discord"), QStringLiteral("discord")},
         std::nullopt},
        {QStringLiteral("teams"),
         QStringLiteral("Microsoft Teams"),
         {QStringLiteral("com.github.IsmaelMartinez.teams_for_linux"), QStringLiteral("teams-for-linux")},
         std::nullopt},
    };
    return sources;
}

bool AppNoticeSource::isCatalogId(const QString& id) {
    for (const AppNoticeSource& source : catalog())
        if (source.id == id) return true;
    return false;
}

std::optional<QUrl> AppNoticeSource::url(const platform::ApplicationFolders& folders) const {
    if (path && QFileInfo(*path).isFile()) return QUrl::fromLocalFile(*path);
    for (const QString& bundleID : bundleIDs)
        if (const std::optional<QString> found = folders.findById(bundleID + QStringLiteral(".desktop")))
            return QUrl::fromLocalFile(*found);
    return std::nullopt;
}

std::optional<QUrl> AppNoticeSource::url() const {
    return url(platform::ApplicationFolders::fromEnvironment());
}

QByteArray AppNoticeSource::encodeList(const QList<AppNoticeSource>& sources) {
    QJsonArray array;
    for (const AppNoticeSource& source : sources) {
        QJsonObject object{{QStringLiteral("id"), source.id},
                           {QStringLiteral("name"), source.name},
                           {QStringLiteral("bundleIDs"), QJsonArray::fromStringList(source.bundleIDs)}};
        if (source.path) object.insert(QStringLiteral("path"), *source.path);
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<AppNoticeSource>> AppNoticeSource::decodeList(const QByteArray& data) {
    try {
        const QJsonDocument document = core::parseJsonStrict(data);
        if (!document.isArray()) return std::nullopt;
        QList<AppNoticeSource> sources;
        const QJsonArray array = document.array();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (!array[i].isObject()) return std::nullopt;
            const core::JsonObjectReader record(array[i].toObject(), QStringLiteral("[%1]").arg(i));
            sources.append({record.string(QStringLiteral("id")), record.string(QStringLiteral("name")),
                            record.stringList(QStringLiteral("bundleIDs")),
                            record.optionalString(QStringLiteral("path"))});
        }
        return sources;
    } catch (const core::JsonDecodeError&) {
        return std::nullopt;
    }
}

NotificationSourceNames catalogSourceNames() {
    return [] {
        QMap<QString, QString> names;
        for (const AppNoticeSource& source : AppNoticeSource::catalog()) names.insert(source.id, source.name);
        return names;
    };
}

QString comparisonPath(const QUrl& url) {
    const QFileInfo file(url.toLocalFile());
    const QString resolved = file.canonicalFilePath();
    return resolved.isEmpty() ? file.absoluteFilePath() : resolved;
}

}  // namespace tavlo::notifications

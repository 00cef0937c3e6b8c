#include "notifications/AppNoticeSource.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/StrictJson.h"
#include "core/ZiboLanguage.h"
#include "platform/ApplicationFolders.h"
#include "platform/DesktopEntry.h"

namespace tavlo::notifications {

const QList<AppNoticeSource>& AppNoticeSource::catalog() {
    static const QList<AppNoticeSource> sources{
        {QStringLiteral("mail"),
         QStringLiteral("E-posta"),
         {QStringLiteral("org.mozilla.Thunderbird"), QStringLiteral("thunderbird"),
          QStringLiteral("org.gnome.Evolution"), QStringLiteral("org.gnome.Geary"), QStringLiteral("org.kde.kmail2")},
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
        {QStringLiteral("messages"),
         QStringLiteral("Signal · Element"),
         {QStringLiteral("org.signal.Signal"), QStringLiteral("signal-desktop"), QStringLiteral("im.riot.Riot"),
          QStringLiteral("element-desktop")},
         std::nullopt},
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

QStringList AppNoticeSource::catalogSenderNames(const QString& id) {
    // The names these clients give their notifications, where they differ from the source's own.
    static const QHash<QString, QStringList> names{
        {QStringLiteral("mail"),
         {QStringLiteral("Thunderbird"), QStringLiteral("Evolution"), QStringLiteral("Geary"),
          QStringLiteral("KMail")}},
        {QStringLiteral("telegram"), {QStringLiteral("Telegram Desktop")}},
        {QStringLiteral("messages"), {QStringLiteral("Signal"), QStringLiteral("Element")}},
    };
    return names.value(id);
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

NotificationSender AppNoticeSource::sender() const {
    if (path) {
        // The chosen application alone, under its own name.
        const QFileInfo file(*path);
        const std::optional<platform::DesktopEntry> entry = platform::DesktopEntry::load(*path);
        // An entry that is gone or nameless leaves the name the source was given.
        const QString name = entry ? entry->localeString(QStringLiteral("Name"), {core::ZiboLanguage::locale().name()})
                                         .value_or(this->name)
                                   : this->name;
        QStringList names{name};
        if (entry)
            if (const std::optional<QString> plain = entry->string(QStringLiteral("Name")); plain && *plain != name)
                names << *plain;
        return {name, names, {file.completeBaseName()}};
    }
    return {core::ZiboStoredText::display(name), QStringList{name} + catalogSenderNames(id), bundleIDs};
}

NotificationSourceNames catalogSourceNames() {
    return [] {
        QMap<QString, NotificationSender> senders;
        for (const AppNoticeSource& source : AppNoticeSource::catalog()) senders.insert(source.id, source.sender());
        return senders;
    };
}

QString comparisonPath(const QUrl& url) {
    const QFileInfo file(url.toLocalFile());
    const QString resolved = file.canonicalFilePath();
    return resolved.isEmpty() ? file.absoluteFilePath() : resolved;
}

}  // namespace tavlo::notifications

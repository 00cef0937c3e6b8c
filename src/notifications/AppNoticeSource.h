#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "notifications/NotificationSourceNames.h"

namespace tavlo::platform {
class ApplicationFolders;
}

namespace tavlo::notifications {

// An application whose notifications and launcher badge are followed.
struct AppNoticeSource {
    // Built-in sources use short lowercase words; added ones a fresh UUID.
    QString id;
    QString name;
    // Desktop-file ids (without ".desktop") the application is looked up by, in order of preference.
    QStringList bundleIDs;
    // The desktop entry the user chose; absent until then.
    std::optional<QString> path;

    friend bool operator==(const AppNoticeSource&, const AppNoticeSource&) = default;

    // The nine built-in sources, in the order the lists show them.
    static const QList<AppNoticeSource>& catalog();
    static bool isCatalogId(const QString& id);
    // The other names a built-in source's applications give their notifications.
    static QStringList catalogSenderNames(const QString& id);

    // How its notifications are recognised: a chosen application by its desktop
    // entry's id and names (and named after it), else the source's name, its
    // desktop ids and, for a built-in source, its applications' names.
    NotificationSender sender() const;

    // The chosen desktop entry while it exists, else the first bundle id
    // installed in `folders`, else none.
    std::optional<QUrl> url(const platform::ApplicationFolders& folders) const;
    // Over the XDG applications folders of the environment.
    std::optional<QUrl> url() const;

    static QByteArray encodeList(const QList<AppNoticeSource>& sources);
    // Nullopt when the data is not a list of whole records: one record
    // without a required key fails the whole list.
    static std::optional<QList<AppNoticeSource>> decodeList(const QByteArray& data);
};

// The path two application URLs are compared by: absolute, with symbolic links resolved.
QString comparisonPath(const QUrl& url);

}  // namespace tavlo::notifications

#include "assistant/tools/ZiboFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace tavlo::assistant::ZiboFolders {

std::optional<QString> url(const QString& word) {
    static const QHash<QString, QStandardPaths::StandardLocation> userFolders{
        {QStringLiteral("downloads"), QStandardPaths::DownloadLocation},
        {QStringLiteral("desktop"), QStandardPaths::DesktopLocation},
        {QStringLiteral("documents"), QStandardPaths::DocumentsLocation},
        {QStringLiteral("pictures"), QStandardPaths::PicturesLocation},
        {QStringLiteral("movies"), QStandardPaths::MoviesLocation},
        {QStringLiteral("music"), QStandardPaths::MusicLocation},
    };
    if (const auto found = userFolders.constFind(word); found != userFolders.cend()) {
        const QStringList locations = QStandardPaths::standardLocations(*found);
        if (locations.isEmpty() || locations.first().isEmpty()) return std::nullopt;
        return locations.first();
    }
    if (word == u"applications") return QStringLiteral("/usr/share/applications");
    if (word == u"home") return QDir::homePath();
    if (word == u"icloud_drive") {
        const QString drive = QDir::homePath() + QStringLiteral("/Library/Mobile Documents/com~apple~CloudDocs");
        if (QFileInfo::exists(drive) || QFileInfo(drive).isSymLink()) return drive;
    }
    return std::nullopt;
}

}  // namespace tavlo::assistant::ZiboFolders

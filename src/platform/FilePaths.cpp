#include "platform/FilePaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "platform/ApplicationFolders.h"

namespace tavlo::platform {

QString resolvedPath(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

QString expandLeadingTilde(const QString& path) {
    if (path == u"~") return QDir::homePath();
    if (path.startsWith(u"~/")) return QDir::homePath() + path.mid(1);
    return path;
}

bool pathExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool isInTrash(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (clean.startsWith(resolvedPath(xdgDataHome() + QStringLiteral("/Trash")) + u'/')) return true;
    const QStringList components = clean.split(u'/', Qt::SkipEmptyParts);
    return std::any_of(components.cbegin(), components.cend(), [](const QString& component) {
        return component == u".Trash" || component.startsWith(u".Trash-");
    });
}

}  // namespace tavlo::platform

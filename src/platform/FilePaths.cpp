#include "platform/FilePaths.h"

#include <QDir>
#include <QFileInfo>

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

}  // namespace tavlo::platform

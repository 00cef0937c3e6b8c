#include "platform/ApplicationFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace tavlo::platform {
namespace {

QString absoluteEnvironmentPath(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

QStringList absoluteEnvironmentPaths(const char* name, const QStringList& fallback) {
    QStringList paths;
    for (const QString& part : qEnvironmentVariable(name).split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(part)) paths.append(QDir::cleanPath(part));
    }
    return paths.isEmpty() ? fallback : paths;
}

std::optional<QString> findInFolder(const QString& folder, QStringView id) {
    const QString direct = folder + u'/' + id.toString();
    if (QFileInfo(direct).isFile()) return direct;
    // "a-b-c.desktop" may also be a/b-c.desktop or a/b/c.desktop.
    for (qsizetype dash = id.indexOf(u'-'); dash > 0; dash = id.indexOf(u'-', dash + 1)) {
        const QStringView prefix = id.left(dash);
        if (prefix == u"." || prefix == u"..") continue;
        const QString subfolder = folder + u'/' + prefix.toString();
        if (!QFileInfo(subfolder).isDir()) continue;
        if (auto found = findInFolder(subfolder, id.mid(dash + 1))) return found;
    }
    return std::nullopt;
}

}  // namespace

ApplicationFolders::ApplicationFolders(QStringList folders) {
    for (const QString& folder : folders) {
        const QString clean = QDir::cleanPath(folder);
        if (!m_folders.contains(clean)) m_folders.append(clean);
    }
}

ApplicationFolders ApplicationFolders::fromEnvironment() {
    QStringList folders{xdgDataHome() + QStringLiteral("/applications")};
    for (const QString& dataDir : xdgDataDirs()) folders.append(dataDir + QStringLiteral("/applications"));
    return ApplicationFolders(folders);
}

QList<ApplicationFile> ApplicationFolders::scan() const {
    QList<ApplicationFile> files;
    QSet<QString> seenIds;
    for (const QString& folder : m_folders) {
        QList<ApplicationFile> inFolder;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::CaseSensitive,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QString id = path.mid(folder.size() + 1);
            id.replace(u'/', u'-');
            inFolder.append({id, path});
        }
        std::sort(inFolder.begin(), inFolder.end(),
                  [](const ApplicationFile& a, const ApplicationFile& b) { return a.path < b.path; });
        for (ApplicationFile& file : inFolder) {
            if (seenIds.contains(file.id)) continue;
            seenIds.insert(file.id);
            files.append(std::move(file));
        }
    }
    return files;
}

std::optional<QString> ApplicationFolders::findById(const QString& desktopId) const {
    if (!desktopId.endsWith(QStringLiteral(".desktop")) || desktopId.contains(u'/')) return std::nullopt;
    for (const QString& folder : m_folders) {
        if (auto found = findInFolder(folder, desktopId)) return found;
    }
    return std::nullopt;
}

bool ApplicationFolders::holds(const QString& path) const {
    const QString clean = QDir::cleanPath(path);
    return std::any_of(m_folders.cbegin(), m_folders.cend(), [&clean](const QString& folder) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        return clean.startsWith(folder + u'/') || (!canonical.isEmpty() && clean.startsWith(canonical + u'/'));
    });
}

QString xdgDataHome() {
    return absoluteEnvironmentPath("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
}

QStringList xdgDataDirs() {
    return absoluteEnvironmentPaths("XDG_DATA_DIRS",
                                    {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
}

QString xdgConfigHome() {
    return absoluteEnvironmentPath("XDG_CONFIG_HOME", QDir::homePath() + "/.config");
}

QStringList xdgConfigDirs() {
    return absoluteEnvironmentPaths("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
}

}  // namespace tavlo::platform

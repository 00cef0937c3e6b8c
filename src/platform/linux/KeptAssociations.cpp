#include "platform/linux/KeptAssociations.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace tavlo::platform {
namespace {

bool any(const QString&) {
    return true;
}

// A folder that is not there yet is awaited in the nearest folder above it that is.
void watchOrAwait(FolderChanges& changes, const QString& folder, FolderChanges::Matters matters) {
    if (QFileInfo(folder).isDir()) {
        changes.watch(folder, std::move(matters));
        return;
    }
    QString step = QDir::cleanPath(folder);
    for (QString above = QFileInfo(step).path(); above != step; step = above, above = QFileInfo(step).path()) {
        if (QFileInfo(above).isDir()) {
            changes.watch(above, [next = QFileInfo(step).fileName()](const QString& name) { return name == next; });
            return;
        }
    }
}

}  // namespace

std::shared_ptr<const ApplicationAssociations> KeptAssociations::current(const ApplicationFolders& folders,
                                                                         const QStringList& desktops) {
    const QStringList associationFolders = platform::associationFolders();
    const QMutexLocker lock(&mutex_);
    if (kept_ && !changes_->happened() && keptFolders_ == folders.folders() &&
        keptAssociationFolders_ == associationFolders && keptDesktops_ == desktops)
        return kept_;
    // Watched before the read, so whatever changes while it reads is seen by the next ask.
    changes_ = std::make_unique<FolderChanges>();
    for (const QString& folder : folders.folders()) {
        watchOrAwait(*changes_, folder, any);
        if (!QFileInfo(folder).isDir()) continue;
        QDirIterator below(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (below.hasNext()) changes_->watch(below.next(), any);
    }
    for (const QString& folder : associationFolders) {
        watchOrAwait(*changes_, folder,
                     [](const QString& name) { return name.endsWith(QStringLiteral("mimeapps.list")); });
    }
    // An entry that is a link changes where its target lies.
    for (const ApplicationFile& file : folders.scan()) {
        const QFileInfo entry(file.path);
        const QString target = entry.isSymLink() ? entry.canonicalFilePath() : QString();
        if (target.isEmpty()) continue;
        changes_->watch(QFileInfo(target).path(),
                        [name = QFileInfo(target).fileName()](const QString& changed) { return changed == name; });
    }
    kept_ = std::make_shared<const ApplicationAssociations>(ApplicationAssociations::read(folders, desktops));
    keptFolders_ = folders.folders();
    keptAssociationFolders_ = associationFolders;
    keptDesktops_ = desktops;
    return kept_;
}

}  // namespace tavlo::platform

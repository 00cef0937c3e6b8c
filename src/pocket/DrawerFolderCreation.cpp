#include "pocket/DrawerFolderCreation.h"

#include <QDir>
#include <QFile>

#include "pocket/PocketLogging.h"

namespace tavlo::pocket {

core::FileResult DrawerFolderCreation::begin(const QString& folder) const {
    return core::writeFileAtomically(notePath_, QFile::encodeName(folder), core::FilePrivacy::Private);
}

void DrawerFolderCreation::finish() const {
    if (!QFile::remove(notePath_) && QFile::exists(notePath_))
        qCWarning(lcPocket) << "The note of a drawer creation cannot be removed:" << notePath_;
}

void DrawerFolderCreation::abandon(const QString& folder) const {
    // rmdir removes only an empty folder: whatever landed in it stays.
    if (QDir(folder).exists() && !QDir().rmdir(folder))
        qCWarning(lcPocket) << "The folder of a drawer that was not created holds files and stays:" << folder;
    finish();
}

void DrawerFolderCreation::settle(const std::function<bool(const QString& folder)>& recorded) const {
    QFile note(notePath_);
    if (!note.open(QIODevice::ReadOnly)) return;
    const QString folder = QFile::decodeName(note.readAll());
    note.close();
    if (recorded(folder)) {
        finish();
    } else {
        abandon(folder);
    }
}

void DrawerFolderCreation::removeStaleTemporaries() const {
    core::removeStaleTemporaries(notePath_);
}

}  // namespace tavlo::pocket

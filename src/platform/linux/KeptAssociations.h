#pragma once

#include <QMutex>
#include <QStringList>

#include <memory>

#include "platform/ApplicationEntries.h"
#include "platform/linux/FolderChanges.h"

namespace tavlo::platform {

// The applications folders and mimeapps.list files as last read, kept until
// anything in them changes: reading them all takes tens of milliseconds, and
// every open needs them. A desktop entry added, edited, moved or removed, a
// mimeapps.list changed, or a missing folder made, is seen by the next ask.
// Safe from any thread; asked on a worker, as a read may take that long.
class KeptAssociations {
public:
    // What the folders hold now, read again only when they changed, or when
    // asked for other folders or desktops than last time. What was handed out
    // stays as it was when a later ask reads the folders again.
    std::shared_ptr<const ApplicationAssociations> current(const ApplicationFolders& folders,
                                                           const QStringList& desktops);

private:
    QMutex mutex_;
    std::shared_ptr<const ApplicationAssociations> kept_;
    QStringList keptFolders_;
    QStringList keptAssociationFolders_;
    QStringList keptDesktops_;
    std::unique_ptr<FolderChanges> changes_;
};

}  // namespace tavlo::platform

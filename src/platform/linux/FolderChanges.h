#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace tavlo::platform {

// Whether anything that matters changed in a set of folders since they began
// to be watched (inotify). The kernel queues a change before the call that made
// it returns, so a question asked after a change always sees it, and asking
// needs no event loop: the queue is read then. Where the kernel refuses a
// watch, every question is answered "changed".
class FolderChanges {
public:
    // Whether a change to the entry of this name in the folder matters.
    using Matters = std::function<bool(const QString& name)>;

    FolderChanges();
    ~FolderChanges();
    FolderChanges(const FolderChanges&) = delete;
    FolderChanges& operator=(const FolderChanges&) = delete;

    // Watches the folder's entries being made, changed, moved or removed, and
    // the folder itself being moved or removed (which always matters).
    void watch(const QString& folder, Matters matters);

    // Reads what the kernel queued; true from the first change that matters on.
    bool happened();

private:
    int descriptor_ = -1;
    bool happened_ = false;
    QHash<int, QList<Matters>> watches_;
};

}  // namespace tavlo::platform

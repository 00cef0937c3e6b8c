#pragma once

#include <QByteArray>

#include <dirent.h>

#include <cerrno>
#include <cstring>

namespace tavlo::pocket {

// Calls visit(name) for each entry of the folder but "." and "..", in the
// order the file system gives them, until visit returns an errno value.
// Returns 0, or the errno of the listing or of the visit that stopped it.
template <typename Visit>
int forEachEntry(const QByteArray& folder, Visit visit) {
    DIR* listing = ::opendir(folder.constData());
    if (!listing) return errno;
    int error = 0;
    for (;;) {
        errno = 0;  // readdir reports a failure only through errno
        const dirent* entry = ::readdir(listing);
        if (!entry) {
            error = errno;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        error = visit(entry->d_name);
        if (error) break;
    }
    ::closedir(listing);
    return error;
}

}  // namespace tavlo::pocket

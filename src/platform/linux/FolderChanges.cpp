#include "platform/linux/FolderChanges.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/Logging.h"

namespace tavlo::platform {
namespace {

constexpr uint32_t kEntryChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                                   IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

FolderChanges::FolderChanges() : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (descriptor_ < 0) {
        qCWarning(lcPlatform) << "Cannot watch folders:" << std::strerror(errno);
        happened_ = true;
    }
}

FolderChanges::~FolderChanges() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void FolderChanges::watch(const QString& folder, Matters matters) {
    if (happened_) return;
    const int watch = ::inotify_add_watch(descriptor_, QFile::encodeName(folder).constData(), kEntryChanges);
    if (watch < 0) {
        // Unwatched, a change there would go unseen: nothing can be trusted to stay as it was.
        qCWarning(lcPlatform) << "Cannot watch" << folder << ":" << std::strerror(errno);
        happened_ = true;
        return;
    }
    watches_[watch].append(std::move(matters));
}

bool FolderChanges::happened() {
    alignas(inotify_event) char buffer[16384];
    while (!happened_) {
        const ssize_t length = ::read(descriptor_, buffer, sizeof buffer);
        if (length < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) break;
            qCWarning(lcPlatform) << "Cannot read the folders' changes:" << std::strerror(errno);
            happened_ = true;
            break;
        }
        for (ssize_t offset = 0; offset < length && !happened_;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // A lost queue, or a folder gone or moved: what it held is unknown now.
            if (event->mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                happened_ = true;
                break;
            }
            const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
            const QList<Matters> filters = watches_.value(event->wd);
            happened_ = std::any_of(filters.cbegin(), filters.cend(), [&name](const Matters& m) { return m(name); });
        }
    }
    return happened_;
}

}  // namespace tavlo::platform

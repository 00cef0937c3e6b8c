#include "assistant/tools/FolderWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

namespace tavlo::assistant {
namespace {

struct OpenFolder {
    std::unique_ptr<DIR, int (*)(DIR*)> listing;
    QByteArray path;  // ending in '/'
};

std::optional<OpenFolder> openFolder(int parent, const char* name, QByteArray path) {
    const int descriptor = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    DIR* listing = fdopendir(descriptor);
    if (!listing) {
        close(descriptor);
        return std::nullopt;
    }
    if (!path.endsWith('/')) path.append('/');
    return OpenFolder{{listing, closedir}, std::move(path)};
}

WalkedEntry::Type typeOf(mode_t mode) {
    if (S_ISREG(mode)) return WalkedEntry::Type::File;
    if (S_ISDIR(mode)) return WalkedEntry::Type::Folder;
    if (S_ISLNK(mode)) return WalkedEntry::Type::Link;
    return WalkedEntry::Type::Other;
}

// From the directory entry alone where the file system fills it in.
WalkedEntry::Type typeOf(const dirent& entry, int folder) {
    switch (entry.d_type) {
        case DT_REG:
            return WalkedEntry::Type::File;
        case DT_DIR:
            return WalkedEntry::Type::Folder;
        case DT_LNK:
            return WalkedEntry::Type::Link;
        case DT_UNKNOWN: {
            struct stat metadata {};
            if (fstatat(folder, entry.d_name, &metadata, AT_SYMLINK_NOFOLLOW) != 0) return WalkedEntry::Type::Other;
            return typeOf(metadata.st_mode);
        }
        default:
            return WalkedEntry::Type::Other;
    }
}

}  // namespace

bool WalkedEntry::readMetadata(struct stat& metadata) const {
    return fstatat(folderDescriptor, name, &metadata, AT_SYMLINK_NOFOLLOW) == 0;
}

bool walkFolders(const QByteArray& root, const std::function<bool(const WalkedEntry&)>& visit) {
    std::vector<OpenFolder> open;
    if (auto top = openFolder(AT_FDCWD, root.constData(), root)) open.push_back(std::move(*top));
    while (!open.empty()) {
        OpenFolder& current = open.back();
        const dirent* entry = readdir(current.listing.get());
        if (!entry) {
            open.pop_back();
            continue;
        }
        if (entry->d_name[0] == '.') continue;
        const int descriptor = dirfd(current.listing.get());
        const WalkedEntry walked{current.path, entry->d_name, typeOf(*entry, descriptor), descriptor};
        if (!visit(walked)) return false;
        if (walked.type != WalkedEntry::Type::Folder) continue;
        // `current` may move when the list grows.
        if (auto inner = openFolder(descriptor, entry->d_name, walked.path())) open.push_back(std::move(*inner));
    }
    return true;
}

}  // namespace tavlo::assistant

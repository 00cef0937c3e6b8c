#pragma once

#include <QByteArray>
#include <functional>

struct stat;

namespace tavlo::assistant {

// One entry of a folder walk, as its directory entry tells it: no metadata is
// read unless the entry's type is not in the directory entry itself.
struct WalkedEntry {
    enum class Type { File, Folder, Link, Other };

    const QByteArray& folder;  // the folder's encoded path, ending in '/'
    const char* name;
    Type type;
    int folderDescriptor;  // the open folder, for reading the entry's metadata

    QByteArray path() const { return folder + name; }
    // The entry's own metadata (a link's, not its target's); false when it is gone.
    bool readMetadata(struct stat& metadata) const;
};

// Walks the tree below `root` (an encoded path) depth first, every folder
// listed just before its contents, in the order the file system lists them.
// Hidden entries (a name starting with '.') are neither listed nor entered,
// linked folders are not followed, and a folder that cannot be opened is
// listed but not entered. `visit` returns false to end the walk, and the walk
// then returns false.
bool walkFolders(const QByteArray& root, const std::function<bool(const WalkedEntry&)>& visit);

}  // namespace tavlo::assistant

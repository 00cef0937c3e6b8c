#include "pocket/views/FolderListing.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "core/Text.h"
#include "pocket/FolderEntries.h"

namespace tavlo::pocket::views {

std::optional<QList<FolderEntry>> listFolder(const QString& folder) {
    QList<FolderEntry> entries;
    const int error = forEachEntry(QFile::encodeName(folder), [&](const char* rawName) {
        const QString name = QFile::decodeName(rawName);
        if (name.startsWith(u'.')) return 0;
        const QString path = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
        entries.append({path, name, QFileInfo(path).isDir()});
        return 0;
    });
    if (error != 0) return std::nullopt;
    std::stable_sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return core::naturalCompare(a.name, b.name) < 0;
    });
    return entries;
}

}  // namespace tavlo::pocket::views

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tavlo::platform {

// The desktop's programs that pack files into a zip archive and read the text
// in a picture. Each call waits for its program: call it on a worker thread,
// never the main thread. Calls may run on several threads at once.
class FileTools {
public:
    virtual ~FileTools() = default;
    // Packs `entries`, names inside `folder` (a folder with all it holds, a
    // link as a link), into a new zip archive at `archive`; false when that failed.
    virtual bool zip(const QString& folder, const QStringList& entries, const QString& archive) = 0;
    // The text read in the PNG picture at `image` with the Turkish and English
    // models, as the program wrote it; nothing when the reading failed.
    virtual std::optional<QString> readText(const QString& image) = 0;
};

}  // namespace tavlo::platform

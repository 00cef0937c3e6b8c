#pragma once

#include <QString>

#include <functional>

class QObject;

namespace tavlo::platform {

// The desktop's own quick look at a file, where the desktop has one.
class FilePreviewer {
public:
    virtual ~FilePreviewer() = default;

    // Asks the desktop to show the file. Calls `completion` once on the main
    // thread with whether a previewer took it, unless `context` is gone by then.
    virtual void preview(const QString& path, QObject* context, std::function<void(bool)> completion) = 0;
};

}  // namespace tavlo::platform

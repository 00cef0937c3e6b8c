#pragma once

#include <QStringList>

#include "platform/FilePreviewer.h"

namespace tavlo::platform {

// A desktop with or without a previewer; every file asked for is recorded.
class MemoryFilePreviewer : public FilePreviewer {
public:
    void preview(const QString& path, QObject*, std::function<void(bool)> completion) override {
        previewed.append(path);
        completion(available);
    }

    bool available = true;
    QStringList previewed;
};

}  // namespace tavlo::platform

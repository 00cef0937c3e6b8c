#pragma once

#include <QFileInfo>
#include <QList>
#include <mutex>

#include "platform/FileSync.h"

namespace tavlo::platform {

// Syncs nothing: records each path asked for with the size it had then, and
// answers `failure` when one is set.
class MemoryFileSync : public FileSync {
public:
    struct Synced {
        QString path;
        qint64 size = 0;
    };

    std::optional<QString> sync(const QString& path) override {
        const std::lock_guard guard(lock_);
        synced_.append({path, QFileInfo(path).size()});
        return failure_;
    }

    void setFailure(std::optional<QString> failure) {
        const std::lock_guard guard(lock_);
        failure_ = std::move(failure);
    }
    QList<Synced> synced() const {
        const std::lock_guard guard(lock_);
        return synced_;
    }
    // The sizes `path` had at each of its syncs, in order.
    QList<qint64> sizesSynced(const QString& path) const {
        QList<qint64> sizes;
        for (const Synced& entry : synced())
            if (entry.path == path) sizes.append(entry.size);
        return sizes;
    }

private:
    mutable std::mutex lock_;
    QList<Synced> synced_;
    std::optional<QString> failure_;
};

}  // namespace tavlo::platform

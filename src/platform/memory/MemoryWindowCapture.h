#pragma once

#include <QHash>
#include <QList>
#include <mutex>

#include "platform/WindowCapture.h"

namespace tavlo::platform {

// Pictures a test hands out by window; each request is recorded.
class MemoryWindowCapture : public WindowCapture {
public:
    QImage capture(quint32 windowId) override {
        const std::lock_guard lock(mutex_);
        requests_.append(windowId);
        return images_.value(windowId);
    }

    void setImage(quint32 windowId, QImage image) {
        const std::lock_guard lock(mutex_);
        images_.insert(windowId, std::move(image));
    }
    QList<quint32> requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    mutable std::mutex mutex_;
    QHash<quint32, QImage> images_;
    QList<quint32> requests_;
};

}  // namespace tavlo::platform

#pragma once

#include <QList>
#include <QPointer>

#include "platform/Thumbnails.h"

namespace tavlo::platform {

// Keeps every request until the test answers it, so a test decides when a
// thumbnail arrives and what it is.
class MemoryThumbnails : public Thumbnails {
public:
    struct Pending {
        QString path;
        QSize pixels;
        QPointer<QObject> context;
        std::function<void(std::optional<QImage>)> completion;
    };

    void request(const QString& path, QSize pixels, QObject* context,
                 std::function<void(std::optional<QImage>)> completion) override {
        pending.append({path, pixels, context, std::move(completion)});
        requestedPaths.append(path);
    }

    // Answers the oldest pending request; those whose context is gone are dropped.
    void answerNext(std::optional<QImage> image) {
        if (pending.isEmpty()) return;
        Pending next = pending.takeFirst();
        if (next.context) next.completion(std::move(image));
    }

    QList<Pending> pending;
    QStringList requestedPaths;
};

}  // namespace tavlo::platform

#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace tavlo::platform {

// Small pictures of files' contents, drawn off the main thread.
class Thumbnails {
public:
    virtual ~Thumbnails() = default;

    // Draws the file to fit within `pixels`, keeping its proportions. Calls
    // `completion` once on the main thread with the picture, or with nothing
    // when the file has no picture to give, unless `context` is gone by then.
    virtual void request(const QString& path, QSize pixels, QObject* context,
                         std::function<void(std::optional<QImage>)> completion) = 0;
};

}  // namespace tavlo::platform

#pragma once

#include <QThreadPool>

#include "platform/Thumbnails.h"

namespace tavlo::platform {

// Thumbnails drawn in process: pictures through QImageReader (scaled while
// decoding where the format allows), PDFs as their first page (PdfPages).
// The work runs on a small pool of its own, so a folder of large files never
// takes every thread of the global pool.
class FileThumbnails : public Thumbnails {
public:
    static FileThumbnails& shared();
    explicit FileThumbnails(int threads = 2);
    ~FileThumbnails() override;

    void request(const QString& path, QSize pixels, QObject* context,
                 std::function<void(std::optional<QImage>)> completion) override;

    // Draws the picture on the calling thread.
    static std::optional<QImage> draw(const QString& path, QSize pixels);

private:
    QThreadPool pool_;
};

}  // namespace tavlo::platform

#include "platform/linux/FileThumbnails.h"

#include <QFile>
#include <QImageReader>

#include "platform/BackgroundWork.h"
#include "platform/PdfPages.h"

namespace tavlo::platform {
namespace {

std::optional<QImage> fitted(QImage image, QSize pixels) {
    if (image.isNull()) return std::nullopt;
    if (image.width() > pixels.width() || image.height() > pixels.height()) {
        image = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

std::optional<QImage> drawPicture(const QString& path, QSize pixels) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Decoders that can scale while reading (JPEG among them) then never hold the full picture.
    if (size.isValid() && (size.width() > pixels.width() || size.height() > pixels.height())) {
        reader.setScaledSize(size.scaled(pixels, Qt::KeepAspectRatio));
    }
    return fitted(reader.read(), pixels);
}

// Without its module a PDF has no thumbnail, as an unreadable one.
std::optional<QImage> drawFirstPage(const QString& path, QSize pixels) {
    PdfPages* pdf = loadedPdfPages();
    if (!pdf) return std::nullopt;
    std::optional<QImage> page = pdf->firstPage(path, pixels);
    return page ? fitted(std::move(*page), pixels) : std::nullopt;
}

}  // namespace

FileThumbnails& FileThumbnails::shared() {
    static FileThumbnails thumbnails;
    return thumbnails;
}

FileThumbnails::FileThumbnails(int threads) {
    pool_.setMaxThreadCount(threads);
}

FileThumbnails::~FileThumbnails() {
    pool_.clear();
    pool_.waitForDone();
}

std::optional<QImage> FileThumbnails::draw(const QString& path, QSize pixels) {
    if (pixels.isEmpty()) return std::nullopt;
    // The file's own first bytes decide, not the shared MIME database: its
    // lock would make the main thread's icon lookups wait behind these reads.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    if (file.peek(5) == "%PDF-") return drawFirstPage(path, pixels);
    file.close();
    if (!QImageReader::imageFormat(path).isEmpty()) return drawPicture(path, pixels);
    return std::nullopt;
}

void FileThumbnails::request(const QString& path, QSize pixels, QObject* context,
                             std::function<void(std::optional<QImage>)> completion) {
    runInBackground(
        pool_, context, [path, pixels] { return draw(path, pixels); },
        [completion = std::move(completion)](std::optional<QImage> image) { completion(std::move(image)); });
}

}  // namespace tavlo::platform

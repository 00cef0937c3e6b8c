#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace tavlo::platform {

// PDFs through poppler, which the module tavlo-pdf-pages offers, so that
// poppler and the libraries under it load only when a PDF is first drawn or
// attached. Safe to call from any thread.
class PdfPages {
public:
    static inline const QString moduleName = QStringLiteral("tavlo-pdf-pages");

    virtual ~PdfPages() = default;
    // The first page drawn at the size that fits within `pixels`; nothing when
    // the file is no readable, unlocked PDF with a page.
    virtual std::optional<QImage> firstPage(const QString& path, QSize pixels) = 0;
    // The number of pages; nothing when the bytes are no readable, unlocked PDF.
    virtual std::optional<int> pageCount(const QByteArray& bytes) = 0;
};

// The module's reader, loaded on the first call; null when the module cannot
// be loaded (the reason is logged).
PdfPages* loadedPdfPages();

}  // namespace tavlo::platform

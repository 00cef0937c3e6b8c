// The entry point of the module tavlo-pdf-pages (platform/PdfPages.h).
#include <poppler-qt6.h>

#include <algorithm>
#include <memory>

#include "platform/PdfPages.h"

namespace {

constexpr double kPointsPerInch = 72.0;

class PopplerPdfPages : public tavlo::platform::PdfPages {
public:
    std::optional<QImage> firstPage(const QString& path, QSize pixels) override {
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
        if (!document || document->isLocked() || document->numPages() < 1) return std::nullopt;
        const std::unique_ptr<Poppler::Page> page = document->page(0);
        if (!page) return std::nullopt;
        const QSizeF points = page->pageSizeF();
        if (points.isEmpty()) return std::nullopt;
        document->setRenderHint(Poppler::Document::Antialiasing);
        document->setRenderHint(Poppler::Document::TextAntialiasing);
        const double scale = std::min(pixels.width() / points.width(), pixels.height() / points.height());
        const double dpi = kPointsPerInch * scale;
        return page->renderToImage(dpi, dpi);
    }

    std::optional<int> pageCount(const QByteArray& bytes) override {
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
        if (!document || document->isLocked()) return std::nullopt;
        return document->numPages();
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT tavlo::platform::PdfPages* tavlo_pdf_pages() {
    static PopplerPdfPages pages;
    return &pages;
}

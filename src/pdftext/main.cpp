// tavlo-pdf-text PAGES PATH...: writes the text of the first PAGES pages of
// each PDF named, as the records of PdfTextRecords.h, each flushed as soon
// as it is written, so that a reader that ends this program keeps every page
// read until then. A file that does not open as a PDF or is locked gets its
// end record and the next file is read. Exits 64 on wrong arguments, 1 when
// the output fails.
#include <poppler-qt6.h>

#include <QByteArray>
#include <QFile>
#include <QRectF>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

#include "PdfTextRecords.h"

namespace {

constexpr int kUsage = 64;
constexpr int kOutputFailed = 1;

bool writeRecord(char kind, const QByteArray& payload = {}) {
    const auto length = uint32_t(std::min<qsizetype>(payload.size(), std::numeric_limits<uint32_t>::max()));
    const unsigned char header[tavlo::pdftext::kRecordHeaderBytes] = {
        static_cast<unsigned char>(kind), static_cast<unsigned char>(length >> 24),
        static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 8),
        static_cast<unsigned char>(length)};
    return std::fwrite(header, 1, sizeof header, stdout) == sizeof header &&
           std::fwrite(payload.constData(), 1, length, stdout) == length && std::fflush(stdout) == 0;
}

bool writePdf(const char* path, int limit) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(QFile::decodeName(path));
    if (!document || document->isLocked()) return writeRecord(tavlo::pdftext::kUnreadableRecord);
    const int pages = std::min(document->numPages(), limit);
    for (int index = 0; index < pages; ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!writeRecord(tavlo::pdftext::kPageRecord, page ? page->text(QRectF()).toUtf8() : QByteArray()))
            return false;
    }
    return writeRecord(tavlo::pdftext::kReadRecord);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return kUsage;
    bool number = false;
    const int limit = QByteArray(argv[1]).toInt(&number);
    if (!number || limit < 0) return kUsage;
    for (int index = 2; index < argc; ++index) {
        if (!writePdf(argv[index], limit)) return kOutputFailed;
    }
    return 0;
}

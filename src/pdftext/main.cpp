// tavlo-pdf-text PAGES PATH...: writes the text of the first PAGES pages of
// each PDF named, as the records of PdfTextRecords.h, each flushed as soon
// as it is written, so that a reader that ends this program keeps every page
// read until then. A file that does not open as a PDF or is locked gets its
// end record and the next file is read. Exits 64 on wrong arguments, 1 when
// the output fails.
//
// It uses poppler's own classes rather than a toolkit binding: the binding
// drags a GUI toolkit, X and GL libraries into every start, and a start per
// search is much of what a search waits for. The calls are the ones the
// binding makes for a page's text, so the text is the same.
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <TextOutputDev.h>
#include <goo/GooString.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "PdfTextRecords.h"

namespace {

constexpr int kUsage = 64;
constexpr int kOutputFailed = 1;
constexpr double kPointsPerInch = 72;

bool writeRecord(char kind, std::string_view payload = {}) {
    const auto length = uint32_t(std::min<size_t>(payload.size(), std::numeric_limits<uint32_t>::max()));
    const unsigned char header[tavlo::pdftext::kRecordHeaderBytes] = {
        static_cast<unsigned char>(kind), static_cast<unsigned char>(length >> 24),
        static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 8),
        static_cast<unsigned char>(length)};
    // An empty payload's data may be null, which fwrite must not be handed.
    return std::fwrite(header, 1, sizeof header, stdout) == sizeof header &&
           (length == 0 || std::fwrite(payload.data(), 1, length, stdout) == length) && std::fflush(stdout) == 0;
}

// One page's text in reading order within its crop box, UTF-8; empty when the
// page is missing. The text ends at its first NUL, as the Qt binding's does.
std::unique_ptr<GooString> pageText(PDFDoc& document, int number) {
    ::Page* page = document.getPage(number);
    if (!page) return std::make_unique<GooString>();
    TextOutputDev output(nullptr, false, 0, false, false);
    document.displayPageSlice(&output, number, kPointsPerInch, kPointsPerInch, 0, false, true, false, -1, -1, -1, -1,
                              nullptr, nullptr, nullptr, nullptr, true);
    const PDFRectangle* box = page->getCropBox();
    return std::unique_ptr<GooString>(output.getText(box->x1, box->y1, box->x2, box->y2));
}

bool writePdf(const char* path, int limit) {
    // Empty passwords open what opens without one; anything else stays locked.
    PDFDoc document(std::make_unique<GooString>(path), GooString(""), GooString(""));
    if (!document.isOk()) return writeRecord(tavlo::pdftext::kUnreadableRecord);
    const int pages = std::min(document.getNumPages(), limit);
    for (int number = 1; number <= pages; ++number) {
        if (!writeRecord(tavlo::pdftext::kPageRecord, pageText(document, number)->c_str())) return false;
    }
    return writeRecord(tavlo::pdftext::kReadRecord);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return kUsage;
    const std::string_view pages(argv[1]);
    int limit = -1;
    const auto [end, error] = std::from_chars(pages.data(), pages.data() + pages.size(), limit);
    if (error != std::errc() || end != pages.data() + pages.size() || limit < 0) return kUsage;
    // poppler's shared tables; its complaints about a malformed file go to standard error.
    const GlobalParamsIniter parameters(nullptr);
    for (int index = 2; index < argc; ++index) {
        if (!writePdf(argv[index], limit)) return kOutputFailed;
    }
    return 0;
}

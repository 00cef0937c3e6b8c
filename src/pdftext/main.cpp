// tavlo-pdf-text PATH PAGES: writes the text of the first PAGES pages of the
// PDF at PATH to standard output, each page followed by one NUL byte and
// flushed as soon as it is read, so that a reader that ends this program
// keeps every page read until then. Exits 2 when the file does not open as a
// PDF or is locked, 64 on wrong arguments.
#include <poppler-qt6.h>

#include <QByteArray>
#include <QFile>
#include <QRectF>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kUsage = 64;
constexpr int kUnreadable = 2;

bool writePage(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace('\0', ' ');  // the separator stays unambiguous
    bytes.append('\0');
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
           std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return kUsage;
    bool number = false;
    const int limit = QByteArray(argv[2]).toInt(&number);
    if (!number || limit < 0) return kUsage;

    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(QFile::decodeName(argv[1]));
    if (!document || document->isLocked()) return kUnreadable;
    const int pages = std::min(document->numPages(), limit);
    for (int index = 0; index < pages; ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!writePage(page ? page->text(QRectF()) : QString())) return 1;
    }
    return 0;
}

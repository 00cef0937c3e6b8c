// tavlo-pdf-text PAGES PATH...: writes the text of the first PAGES pages of
// each PDF named, as the records of PdfTextRecords.h, each flushed as soon
// as it is written, so that a reader that ends this program keeps every page
// read until then. A file that does not open as a PDF or is locked gets its
// end record and the next file is read. Exits 64 on wrong arguments, 1 when
// the output fails.
//
// The pages of one file are read on several threads, each with a document of
// its own, and written in their order. The files are read one after another,
// so that a file that crashes or hangs the program cuts only its own pages.
//
// It uses poppler's own classes rather than a toolkit binding: the binding
// drags a GUI toolkit, X and GL libraries into every start, and a start per
// search is much of what a search waits for. The calls are the ones the
// binding makes for a page's text, so the text is the same.
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <TextOutputDev.h>
#include <fcntl.h>
#include <goo/GooString.h>
#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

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

std::unique_ptr<PDFDoc> openPdf(const char* path) {
    // Empty passwords open what opens without one; anything else stays locked.
    return std::make_unique<PDFDoc>(std::make_unique<GooString>(path), GooString(""), GooString(""));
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

// A page's objects are many and small, and each reading thread has an arena
// of its own, which by default hands freed memory back and grows again page by
// page; a fault for each page of memory costs more than the objects. The
// program lives for one search, so what it freed it keeps for the next page.
void keepFreedMemory() {
    constexpr int kKeptBytes = 256 << 20;
    constexpr int kGrowthBytes = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
    mallopt(M_TOP_PAD, kGrowthBytes);
}

// The processors this program may run on: the threads that read pages at once.
int usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

// The pages of one file, taken by the reading threads one at a time in their
// order, and handed to the writer in that order as each is read.
class PageQueue {
public:
    explicit PageQueue(int pages) : texts_(size_t(pages)) {}

    // The next page to read, from 1; none once every page is taken or the writer gave up.
    int take() {
        const int number = next_.fetch_add(1) + 1;
        return number <= int(texts_.size()) ? number : 0;
    }

    void put(int number, std::unique_ptr<GooString> text) {
        {
            const std::lock_guard lock(mutex_);
            texts_[size_t(number - 1)] = std::move(text);
        }
        read_.notify_one();
    }

    // Waits for page `number`, and hands its text over.
    std::unique_ptr<GooString> await(int number) {
        std::unique_lock lock(mutex_);
        read_.wait(lock, [&] { return texts_[size_t(number - 1)] != nullptr; });
        return std::move(texts_[size_t(number - 1)]);
    }

    // Leaves the pages not yet taken unread.
    void abandon() { next_ = int(texts_.size()); }

private:
    std::atomic<int> next_ = 0;
    std::mutex mutex_;
    std::condition_variable read_;
    std::vector<std::unique_ptr<GooString>> texts_;
};

// Reads the pages of `queue` through `document`, or through a document of its
// own opened from `path` when it is given none. Poppler allows one thread in a
// document at a time, and any number of documents at once.
void readPages(PageQueue& queue, const char* path, std::unique_ptr<PDFDoc> document) {
    for (int number = queue.take(); number != 0; number = queue.take()) {
        if (!document) document = openPdf(path);
        queue.put(number, document->isOk() ? pageText(*document, number) : std::make_unique<GooString>());
    }
}

// The file one path names when it was opened, for as long as this lives: each
// thread opens its own document of it, and a file replaced in the meantime
// must not lend some of the pages.
class OpenedFile {
public:
    explicit OpenedFile(const char* path) : fd_(::open(path, O_RDONLY | O_CLOEXEC)) {}
    ~OpenedFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

bool writePdf(const char* named, int limit, int readers) {
    const OpenedFile file(named);
    if (!file.isOpen()) return writeRecord(tavlo::pdftext::kUnreadableRecord);
    const std::string opened = file.path();
    const char* path = opened.c_str();
    std::unique_ptr<PDFDoc> first = openPdf(path);
    if (!first->isOk()) return writeRecord(tavlo::pdftext::kUnreadableRecord);
    const int pages = std::min(first->getNumPages(), limit);
    bool written = true;
    {
        PageQueue queue(pages);
        std::vector<std::jthread> threads;
        threads.emplace_back(readPages, std::ref(queue), path, std::move(first));
        // As few threads as read the pages in as many rounds as all of them would: 12 pages take two rounds on
        // 8 processors, and 6 threads give the same.
        const int rounds = (pages + readers - 1) / std::max(1, readers);
        const int threadCount = rounds == 0 ? 1 : (pages + rounds - 1) / rounds;
        try {
            for (int index = 1; index < threadCount; ++index)
                threads.emplace_back(readPages, std::ref(queue), path, nullptr);
        } catch (const std::system_error& error) {
            // The threads already started read every page, only in more rounds.
            std::fprintf(stderr, "Reading %s on %zu threads: %s\n", named, threads.size(), error.what());
        }
        for (int number = 1; number <= pages && written; ++number) {
            written = writeRecord(tavlo::pdftext::kPageRecord, queue.await(number)->c_str());
        }
        if (!written) queue.abandon();
    }
    return written && writeRecord(tavlo::pdftext::kReadRecord);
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
    keepFreedMemory();
    const int readers = usableProcessors();
    for (int index = 2; index < argc; ++index) {
        if (!writePdf(argv[index], limit, readers)) return kOutputFailed;
    }
    return 0;
}

#include "assistant/tools/PdfTextMemory.h"

#include <sys/stat.h>

#include <QFile>
#include <QMutexLocker>
#include <algorithm>

namespace tavlo::assistant {
namespace {

// About 4 MB of text: some seventy PDFs read to their limit, and many more of the usual few pages.
constexpr qsizetype kSharedMaxCharacters = 2'000'000;

qint64 nanoseconds(const timespec& time) {
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

PdfTextMemory::PdfTextMemory(qsizetype maxCharacters) : kept_(maxCharacters) {}

PdfTextMemory& PdfTextMemory::shared() {
    static PdfTextMemory memory(kSharedMaxCharacters);
    return memory;
}

std::optional<PdfTextMemory::Stamp> PdfTextMemory::stampOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return std::nullopt;
    return Stamp{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size), nanoseconds(status.st_mtim),
                 nanoseconds(status.st_ctim)};
}

std::optional<QString> PdfTextMemory::recall(const QString& path, const Stamp& stamp) {
    const QMutexLocker lock(&mutex_);
    const Kept* kept = kept_.object(path);
    if (!kept || kept->stamp != stamp) return std::nullopt;
    return kept->text;
}

void PdfTextMemory::keep(const QString& path, const Stamp& stamp, const QString& text) {
    const QMutexLocker lock(&mutex_);
    // An empty text (no PDF, or a locked one) still costs its entry; one larger than the whole memory is dropped.
    kept_.insert(path, new Kept{stamp, text}, std::max<qsizetype>(text.size(), 1));
}

}  // namespace tavlo::assistant

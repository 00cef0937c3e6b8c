#include "assistant/tools/PdfTexts.h"

#include "assistant/tools/PdfTextMemory.h"

#include <QFileInfo>
#include <algorithm>

#include "core/Logging.h"
#include "core/Text.h"
#include "pdftext/PdfTextRecords.h"
#include "platform/ChildOutput.h"

namespace tavlo::assistant {
namespace {

// The program that writes PDFs' pages: beside the running program, unless
// the environment names another (tests and benchmarks run from other folders).
QString pdfTextProgram() {
    const QString named = qEnvironmentVariable(kPdfTextProgramVariable);
    if (!named.isEmpty()) return named;
    // Read here, on a worker thread, from the kernel rather than from the application object.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/tavlo-pdf-text");
}

// Takes the records one run of the program writes, for the files from `first` on.
class PdfRecordReader {
public:
    PdfRecordReader(QList<std::optional<QString>>& texts, QList<bool>& whole, qsizetype first)
        : texts_(texts), whole_(whole), current_(first) {}

    // False once the file being read has text enough or the records break their format.
    bool take(QByteArrayView bytes) {
        unfinished_.append(bytes);
        qsizetype offset = 0;
        bool more = true;
        while (more && unfinished_.size() - offset >= pdftext::kRecordHeaderBytes) {
            const auto* header = reinterpret_cast<const unsigned char*>(unfinished_.constData() + offset);
            const qsizetype length = pdftext::payloadLength(header);
            if (unfinished_.size() - offset - pdftext::kRecordHeaderBytes < length) break;
            more = takeRecord(char(header[0]),
                              QByteArrayView(unfinished_).sliced(offset + pdftext::kRecordHeaderBytes, length));
            offset += pdftext::kRecordHeaderBytes + length;
        }
        unfinished_.remove(0, offset);
        return more;
    }

    // The file being read; the number of files once every file has ended.
    qsizetype current() const { return current_; }
    bool broken() const { return broken_; }

    // Whether the file being read has all the text that is read of a file.
    bool hasTextEnough() const { return kept_ >= kMaxPdfCharacters; }

    // The file being read ends with the pages it has, `whole` when they are all that is read of it.
    void endCurrent(bool whole) {
        texts_[current_] = pages_.join(QLatin1Char('\n'));
        whole_[current_] = whole;
        pages_.clear();
        kept_ = 0;
        ++current_;
    }

private:
    bool takeRecord(char kind, QByteArrayView payload) {
        if (current_ >= texts_.size()) return breakFormat();
        switch (kind) {
            case pdftext::kPageRecord:
                return takePage(QString::fromUtf8(payload));
            case pdftext::kReadRecord:
            case pdftext::kUnreadableRecord:
                endCurrent(true);
                return true;
            default:
                return breakFormat();
        }
    }

    bool takePage(QString text) {
        const int length = core::graphemeCount(text);
        if (kept_ + length > kMaxPdfCharacters) text = core::graphemePrefix(text, kMaxPdfCharacters - kept_);
        kept_ += std::min(length, kMaxPdfCharacters - kept_);
        pages_.append(text);
        return kept_ < kMaxPdfCharacters;
    }

    bool breakFormat() {
        broken_ = true;
        return false;
    }

    QList<std::optional<QString>>& texts_;
    QList<bool>& whole_;
    qsizetype current_;
    QStringList pages_;
    int kept_ = 0;
    QByteArray unfinished_;
    bool broken_ = false;
};

// Runs the program over `paths` until each has its text, or the time is up, or the cancellation fires. `whole` tells
// which texts are all that is read of their file, rather than what a stop left.
QList<std::optional<QString>> readUnkeptPdfTexts(const QStringList& paths, QList<bool>& whole,
                                                 std::chrono::milliseconds expiresAt, const core::Clock& clock,
                                                 const core::CancellationToken& cancellation) {
    QList<std::optional<QString>> texts(paths.size());
    whole = QList<bool>(paths.size(), false);
    const QString program = pdfTextProgram();
    // Each run ends at least one file, so there are never more runs than files.
    for (qsizetype next = 0; next < paths.size() && clock.uptime() < expiresAt && !cancellation.isCancelled();) {
        PdfRecordReader reader(texts, whole, next);
        const platform::ChildRun run = platform::readChildOutput(
            program, QStringList{QString::number(kMaxPdfPagesRead)} + paths.mid(next), expiresAt - clock.uptime(),
            cancellation, [&reader](QByteArrayView bytes) { return reader.take(bytes); });
        if (reader.current() == paths.size()) break;
        if (run.end == platform::ChildEnd::failed || reader.broken()) {
            qCWarning(lcApp) << "The PDF text program failed; unread:" << paths.mid(reader.current());
            break;
        }
        const QString& cut = paths.at(reader.current());
        if (run.end == platform::ChildEnd::exited)
            qCWarning(lcApp) << "The PDF text program ended while reading" << cut << "with code" << run.exitCode;
        reader.endCurrent(reader.hasTextEnough());
        next = reader.current();
    }
    return texts;
}

}  // namespace

QList<std::optional<QString>> readPdfTexts(const QStringList& paths, std::chrono::milliseconds expiresAt,
                                           const core::Clock& clock, const core::CancellationToken& cancellation) {
    PdfTextMemory& memory = PdfTextMemory::shared();
    QList<std::optional<QString>> texts(paths.size());
    QStringList unkept;
    QList<qsizetype> unkeptIndexes;
    QList<std::optional<PdfTextMemory::Stamp>> unkeptStamps;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        const std::optional<PdfTextMemory::Stamp> stamp = PdfTextMemory::stampOf(paths.at(index));
        if (stamp) texts[index] = memory.recall(paths.at(index), *stamp);
        if (texts.at(index)) continue;
        unkept << paths.at(index);
        unkeptIndexes << index;
        unkeptStamps << stamp;
    }
    if (unkept.isEmpty()) return texts;
    QList<bool> whole;
    const QList<std::optional<QString>> read = readUnkeptPdfTexts(unkept, whole, expiresAt, clock, cancellation);
    for (qsizetype index = 0; index < unkept.size(); ++index) {
        texts[unkeptIndexes.at(index)] = read.at(index);
        if (whole.at(index) && read.at(index) && unkeptStamps.at(index))
            memory.keep(unkept.at(index), *unkeptStamps.at(index), *read.at(index));
    }
    return texts;
}

}  // namespace tavlo::assistant

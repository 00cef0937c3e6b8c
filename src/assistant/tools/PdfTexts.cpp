#include "assistant/tools/PdfTexts.h"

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
    PdfRecordReader(QList<std::optional<QString>>& texts, qsizetype first) : texts_(texts), current_(first) {}

    // False once the file being read has text enough or the records break their format.
    bool take(QByteArrayView bytes) {
        unfinished_.append(bytes);
        qsizetype offset = 0;
        bool more = true;
        while (more && unfinished_.size() - offset >= pdftext::kRecordHeaderBytes) {
            const auto* header = reinterpret_cast<const unsigned char*>(unfinished_.constData() + offset);
            const qsizetype length =
                qsizetype(header[1]) << 24 | qsizetype(header[2]) << 16 | qsizetype(header[3]) << 8 | header[4];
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

    // The file being read ends with the pages it has.
    void endCurrent() {
        texts_[current_] = pages_.join(QLatin1Char('\n'));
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
                endCurrent();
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
    qsizetype current_;
    QStringList pages_;
    int kept_ = 0;
    QByteArray unfinished_;
    bool broken_ = false;
};

}  // namespace

QList<std::optional<QString>> readPdfTexts(const QStringList& paths, std::chrono::milliseconds expiresAt,
                                           const core::Clock& clock, const core::CancellationToken& cancellation) {
    QList<std::optional<QString>> texts(paths.size());
    const QString program = pdfTextProgram();
    // Each run ends at least one file, so there are never more runs than files.
    for (qsizetype next = 0; next < paths.size() && clock.uptime() < expiresAt && !cancellation.isCancelled();) {
        PdfRecordReader reader(texts, next);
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
        reader.endCurrent();
        next = reader.current();
    }
    return texts;
}

}  // namespace tavlo::assistant

#include "assistant/tools/SearchableText.h"

#include <QFile>
#include <QFileInfo>

#include "assistant/tools/FileKinds.h"
#include "core/Logging.h"
#include "core/Text.h"
#include "platform/ChildOutput.h"

namespace tavlo::assistant {
namespace {

QString textFileContent(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(kMaxTextBytesRead);
    if (file.error() != QFileDevice::NoError) return {};
    return QString::fromUtf8(bytes);
}

// The program that writes a PDF's pages, each followed by a NUL byte: beside
// the running program, unless the environment names another (tests and
// benchmarks run from other folders).
QString pdfTextProgram() {
    const QString named = qEnvironmentVariable(kPdfTextProgramVariable);
    if (!named.isEmpty()) return named;
    // Read here, on a worker thread, from the kernel rather than from the application object.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/tavlo-pdf-text");
}

QString pdfContent(const QString& path, std::chrono::milliseconds expiresAt, const core::Clock& clock,
                   const core::CancellationToken& cancellation) {
    QStringList pieces;
    int kept = 0;
    QByteArray unfinished;
    // Takes the pages as they come; false once the text is long enough.
    const auto take = [&](QByteArrayView bytes) {
        unfinished.append(bytes);
        for (qsizetype end = unfinished.indexOf('\0'); end >= 0; end = unfinished.indexOf('\0')) {
            QString text = QString::fromUtf8(unfinished.first(end));
            unfinished.remove(0, end + 1);
            const int length = core::graphemeCount(text);
            if (kept + length > kMaxPdfCharacters) text = core::graphemePrefix(text, kMaxPdfCharacters - kept);
            kept += std::min(length, kMaxPdfCharacters - kept);
            pieces.append(text);
            if (kept >= kMaxPdfCharacters) return false;
        }
        return true;
    };
    const platform::ChildRun run = platform::readChildOutput(
        pdfTextProgram(), {path, QString::number(kMaxPdfPagesRead)}, expiresAt - clock.uptime(), cancellation, take);
    if (run.end == platform::ChildEnd::failed) qCWarning(lcApp) << "A PDF's text could not be read:" << path;
    return pieces.join(QLatin1Char('\n'));
}

}  // namespace

QString searchableText(const QString& path, const QString& extension, std::chrono::milliseconds expiresAt,
                       const core::Clock& clock, const core::CancellationToken& cancellation) {
    if (clock.uptime() >= expiresAt || cancellation.isCancelled()) return {};
    if (isTextExtension(extension)) return textFileContent(path);
    if (extension == u"pdf") return pdfContent(path, expiresAt, clock, cancellation);
    return {};
}

qsizetype foldedIndexOf(const QString& text, const QString& needle) {
    // Folding one code point at a time keeps, for every folded character,
    // where it came from; combining marks fold to nothing.
    QString folded;
    QList<qsizetype> origins;
    folded.reserve(text.size());
    origins.reserve(text.size());
    for (qsizetype index = 0; index < text.size();) {
        const qsizetype start = index;
        const char16_t unit = text.at(index).unicode();
        if (unit < 0x80) {
            folded.append(QChar(unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit));
            origins.append(start);
            ++index;
            continue;
        }
        index += QChar::isHighSurrogate(unit) && index + 1 < text.size() && text.at(index + 1).isLowSurrogate() ? 2 : 1;
        const QString piece = core::fold(text.mid(start, index - start));
        folded.append(piece);
        for (qsizetype i = 0; i < piece.size(); ++i) origins.append(start);
    }
    const qsizetype found = folded.indexOf(needle);
    return found < 0 ? -1 : origins.at(found);
}

}  // namespace tavlo::assistant

#include "assistant/tools/SearchableText.h"

#include <poppler-qt6.h>
#include <QFile>
#include <QRectF>
#include <memory>

#include "assistant/tools/FileKinds.h"
#include "core/Text.h"

namespace tavlo::assistant {
namespace {

QString textFileContent(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(kMaxTextBytesRead);
    if (file.error() != QFileDevice::NoError) return {};
    return QString::fromUtf8(bytes);
}

QString pdfContent(const QString& path, std::chrono::milliseconds expiresAt, const core::Clock& clock) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) return {};
    const int pages = std::min(document->numPages(), kMaxPdfPagesRead);
    QStringList pieces;
    int kept = 0;
    for (int index = 0; index < pages && kept < kMaxPdfCharacters && clock.uptime() < expiresAt; ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        QString text = page ? page->text(QRectF()) : QString();
        const int length = core::graphemeCount(text);
        if (kept + length > kMaxPdfCharacters) text = core::graphemePrefix(text, kMaxPdfCharacters - kept);
        kept += std::min(length, kMaxPdfCharacters - kept);
        pieces.append(text);
    }
    return pieces.join(QLatin1Char('\n'));
}

}  // namespace

QString searchableText(const QString& path, const QString& extension, std::chrono::milliseconds expiresAt,
                       const core::Clock& clock) {
    if (clock.uptime() >= expiresAt) return {};
    if (isTextExtension(extension)) return textFileContent(path);
    if (extension == u"pdf") return pdfContent(path, expiresAt, clock);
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

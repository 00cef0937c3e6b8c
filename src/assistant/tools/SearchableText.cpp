#include "assistant/tools/SearchableText.h"

#include <QFile>

#include "core/Text.h"

namespace tavlo::assistant {

QString textFileContent(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(kMaxTextBytesRead);
    if (file.error() != QFileDevice::NoError) return {};
    return QString::fromUtf8(bytes);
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

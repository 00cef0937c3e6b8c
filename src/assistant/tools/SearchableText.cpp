#include "assistant/tools/SearchableText.h"

#include <QFile>

#include "core/FoldedScan.h"

namespace tavlo::assistant {

QString textFileContent(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(kMaxTextBytesRead);
    if (file.error() != QFileDevice::NoError) return {};
    return QString::fromUtf8(bytes);
}

qsizetype foldedIndexOf(const QString& text, const QString& needle, qsizetype from) {
    return core::FoldedScan::indexOfFrom(text, needle, from);
}

}  // namespace tavlo::assistant

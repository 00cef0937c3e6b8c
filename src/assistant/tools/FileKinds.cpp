#include "assistant/tools/FileKinds.h"

#include <QSet>

namespace tavlo::assistant {

bool isImageExtension(const QString& extension) {
    static const QSet<QString> images{
        QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("tiff"),
        QStringLiteral("bmp"),  QStringLiteral("svg"),
    };
    return images.contains(extension);
}

bool isTextExtension(const QString& extension) {
    static const QSet<QString> texts{
        QStringLiteral("txt"),  QStringLiteral("md"),  QStringLiteral("csv"),
        QStringLiteral("json"), QStringLiteral("rtf"),
    };
    return texts.contains(extension);
}

}  // namespace tavlo::assistant

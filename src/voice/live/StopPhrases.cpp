#include "voice/live/StopPhrases.h"

#include <QStringList>

#include "core/Text.h"

namespace tavlo::voice::live {

bool isStopPhrase(const QString& utterance) {
    static const QStringList phrases{QStringLiteral("dur"), QStringLiteral("vazgeç"), QStringLiteral("iptal"),
                                     QStringLiteral("dikteyi bitir"), QStringLiteral("yazmayı bırak")};
    return phrases.contains(core::turkishLower(utterance).trimmed()) || phrases.contains(utterance.toLower().trimmed());
}

}  // namespace tavlo::voice::live

#include "voice/ConversationLanguage.h"

#include <QRegularExpression>
#include <QSet>

#include "core/Text.h"

namespace tavlo::voice {

std::optional<QString> dominantLanguage(const QString& text) {
    static const QSet<QString> turkishWords{"ve",   "bir",    "bu",    "için", "ile",   "de",    "da",    "mi",
                                            "ne",   "çok",    "ben",   "sen",  "var",   "yok",   "ama",   "gibi",
                                            "daha", "olarak", "şimdi", "evet", "hayır", "nasıl", "neden", "değil"};
    static const QSet<QString> englishWords{"the",  "and",  "is",   "you",  "to",   "of",   "it",    "for",
                                            "that", "with", "are",  "this", "what", "how",  "can",   "not",
                                            "yes",  "no",   "your", "have", "was",  "will", "there", "about"};
    static const QString turkishLetters = QStringLiteral("çğışöüÇĞİŞÖÜ");
    int turkish = 0;
    int english = 0;
    for (const QChar c : text) {
        if (turkishLetters.contains(c)) ++turkish;
    }
    static const QRegularExpression wordBreak(QStringLiteral("[^\\p{L}]+"));
    // Each language's own rule for capital I.
    for (const QString& word : core::turkishLower(text).split(wordBreak, Qt::SkipEmptyParts)) {
        if (turkishWords.contains(word)) turkish += 2;
    }
    for (const QString& word : text.toLower().split(wordBreak, Qt::SkipEmptyParts)) {
        if (englishWords.contains(word)) english += 2;
    }
    if (turkish > english) return QStringLiteral("tr");
    if (english > turkish) return QStringLiteral("en");
    return std::nullopt;
}

}  // namespace tavlo::voice

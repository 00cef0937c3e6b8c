#include "assistant/tools/TextLanguage.h"

#include <algorithm>

#include "assistant/tools/LanguageGuess.h"

namespace tavlo::assistant {
namespace {

// How much nearer the text must be to one language than to the other for a
// plain guess. Short Turkish sentences without Turkish letters ("Saat on iki.")
// read as English by up to 5%; English sentences of a few words lead by 9% and
// more.
constexpr double kPlainLead = 1.10;

bool hasTurkishLetter(const QString& text) {
    static const QString letters = QStringLiteral("çğıİöşüÇĞÖŞÜ");
    return std::any_of(text.begin(), text.end(), [](QChar character) { return letters.contains(character); });
}

}  // namespace

std::optional<QString> dominantLanguage(const QString& text) {
    LanguageGuess* guess = loadedLanguageGuess();
    return guess ? guess->turkishOrEnglish(text) : std::nullopt;
}

std::optional<QString> plainLanguage(const QString& text) {
    LanguageGuess* guess = loadedLanguageGuess();
    const std::optional<LanguageDistances> distances = guess ? guess->distances(text) : std::nullopt;
    if (!distances || distances->turkish <= 0 || distances->english <= 0) return std::nullopt;
    const bool englishLeads = distances->turkish >= distances->english * kPlainLead;
    const bool turkishLeads = distances->english >= distances->turkish * kPlainLead;
    // The n-grams of short Turkish sentences are close to English ones, even
    // with Turkish letters in them ("Yarın saat üçte toplantın var." reads as
    // English); those letters are the plainer sign.
    const bool turkishLetters = hasTurkishLetter(text);
    if (englishLeads && !turkishLetters) return QStringLiteral("en");
    if (turkishLeads || (turkishLetters && !englishLeads)) return QStringLiteral("tr");
    return std::nullopt;
}

}  // namespace tavlo::assistant

#include "assistant/tools/TextLanguage.h"

#include "assistant/tools/LanguageGuess.h"

namespace tavlo::assistant {

std::optional<QString> dominantLanguage(const QString& text) {
    LanguageGuess* guess = loadedLanguageGuess();
    return guess ? guess->turkishOrEnglish(text) : std::nullopt;
}

}  // namespace tavlo::assistant

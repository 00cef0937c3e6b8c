#pragma once

#include <QString>
#include <optional>

namespace tavlo::assistant {

// The n-gram language guess through libexttextcat, which the module
// tavlo-language-textcat offers, so that the library loads the first time a
// text's language is guessed, not at every start. Any thread.
struct LanguageDistances {
    int turkish = 0;
    int english = 0;
};

class LanguageGuess {
public:
    static inline const QString moduleName = QStringLiteral("tavlo-language-textcat");

    virtual ~LanguageGuess() = default;
    // "tr" or "en" as the text reads best; nothing when it reads as neither
    // or the guess is unavailable.
    virtual std::optional<QString> turkishOrEnglish(const QString& text) = 0;
    // How far the text is from Turkish and from English (n-gram out-of-place
    // distances, smaller when nearer), to tell a plain guess from a close one;
    // nothing when the guess is unavailable.
    virtual std::optional<LanguageDistances> distances(const QString& text) = 0;
};

// The module's guess, loaded on the first call; null when the module cannot
// be loaded (the reason is logged).
LanguageGuess* loadedLanguageGuess();

}  // namespace tavlo::assistant

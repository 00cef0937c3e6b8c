#include "assistant/tools/LanguageGuess.h"

#include "core/OptionalModule.h"

namespace tavlo::assistant {

LanguageGuess* loadedLanguageGuess() {
    static core::OptionalModule module(LanguageGuess::moduleName);
    using Entry = LanguageGuess* (*)();
    const auto entry = reinterpret_cast<Entry>(module.entry("tavlo_language_guess"));
    return entry ? entry() : nullptr;
}

}  // namespace tavlo::assistant

#pragma once

#include <QString>

#include <optional>

namespace tavlo::assistant {

// "tr" or "en" when the text reads as mostly Turkish or mostly English (n-gram
// guess, libexttextcat); nothing for a text too short or in neither language,
// or when the guess is unavailable.
// Any thread.
std::optional<QString> dominantLanguage(const QString& text);

// The same, only when the guess is plain: the text reads clearly nearer one
// language than the other, and a text with a letter only Turkish writes (ç, ğ,
// ı, İ, ö, ş, ü) is never English. Any thread.
std::optional<QString> plainLanguage(const QString& text);

}  // namespace tavlo::assistant

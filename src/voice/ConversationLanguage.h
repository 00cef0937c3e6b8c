#pragma once

#include <QString>
#include <optional>

namespace tavlo::voice {

// Whether a text reads as Turkish ("tr") or English ("en"), judged by the
// letters only Turkish uses and by the commonest short words of each; none
// when neither clearly wins.
std::optional<QString> dominantLanguage(const QString& text);

}  // namespace tavlo::voice

#pragma once

#include <QString>

namespace tavlo::assistant {

// Lower-cased extensions (without the dot) the assistant's searches treat as
// pictures, and those whose bytes it searches as text.
bool isImageExtension(const QString& extension);
bool isTextExtension(const QString& extension);

}  // namespace tavlo::assistant

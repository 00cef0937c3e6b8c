#pragma once

#include <QList>
#include <QString>

#include "server/MokuMemory.h"

namespace tavlo::settings {

// A memory holds 1 to 1,200 user-perceived characters once trimmed.
inline constexpr int kMemoryLimit = 1200;

// The memories whose content or kind label contains the trimmed search, ignoring
// letter case under the display language; all of them for a blank search.
QList<server::MokuMemory> filteredMemories(const QList<server::MokuMemory>& memories, const QString& search);
// Whether the text, trimmed, is a memory the store accepts.
bool fitsMemoryLimit(const QString& text);
// The counter under an editor ("37/1.200"), counting the text as typed.
QString memoryCounter(const QString& text);
bool overMemoryLimit(const QString& text);
// The symbol of a kind; anything but the four named kinds is the user's own.
QString memoryKindSymbol(const QString& kind);

}  // namespace tavlo::settings

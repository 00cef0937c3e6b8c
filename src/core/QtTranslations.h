#pragma once

#include <QString>

namespace tavlo::core {

// Qt's own texts (file choosers, message boxes' standard buttons, the context
// menus of text fields) in the interface language "tr" or "en", from the
// catalogues Qt keeps in its translations folder. A later call replaces the
// catalogue of an earlier one. Returns false, with a logged line, when the
// language's catalogue is not installed; Qt's texts then stay English.
bool useQtTranslations(const QString& languageCode);

}  // namespace tavlo::core

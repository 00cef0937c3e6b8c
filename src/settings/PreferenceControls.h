#pragma once

#include <QList>

#include "settings/SettingsPreferences.h"
#include "settings/kit/ZiboSelectField.h"

class QLineEdit;

namespace tavlo::settings {

namespace kit {
class SettingsToggle;
}

// Controls bound both ways to a preference: the user's change is written at
// once, and a write from elsewhere shows in the control.
kit::SettingsToggle* boundToggle(BoundPreferences& preferences, Preference field, const QString& title,
                                 const QString& detail, const QString& symbol);
kit::ZiboSelectField* boundSelect(BoundPreferences& preferences, Preference field, const QString& title,
                                  QList<kit::SelectOption> options, int width);
QLineEdit* boundTextField(BoundPreferences& preferences, Preference field, const QString& placeholder, int width);

}  // namespace tavlo::settings

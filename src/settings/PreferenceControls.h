#pragma once

#include <QList>

#include "settings/SettingsPreferences.h"
#include "ui/kit/ZiboSelectField.h"

class QLineEdit;

namespace tavlo::ui::kit {
class SettingsToggle;
}  // namespace tavlo::ui::kit

namespace tavlo::settings {

// Controls bound both ways to a preference: the user's change is written at
// once, and a write from elsewhere shows in the control.
ui::kit::SettingsToggle* boundToggle(BoundPreferences& preferences, Preference field, const QString& title,
                                     const QString& detail, const QString& symbol);
ui::kit::ZiboSelectField* boundSelect(BoundPreferences& preferences, Preference field, const QString& title,
                                      QList<ui::kit::SelectOption> options, int width);
QLineEdit* boundTextField(BoundPreferences& preferences, Preference field, const QString& placeholder, int width);

}  // namespace tavlo::settings

#pragma once

#include <QColor>

#include "ui/Colors.h"
#include "ui/ColourRoles.h"
#include "ui/SchemePalette.h"

namespace tavlo::ui {
class Appearance;
}

// The kit's colours: the roles of ui/ColourRoles.h in the installed
// appearance's scheme, read when they are asked for, so a change of
// appearance shows at the next paint.
namespace tavlo::ui::kit {

// The appearance every kit colour reads: the one the shell or a test installs;
// null, or nothing installed, paints the light scheme with motion.
Appearance& appearance();
void useAppearance(Appearance* appearance);
ColorScheme currentScheme();
// The role's colour in the installed appearance's scheme.
QColor colour(ColourRole role);

namespace SettingsTheme {
QColor contrast();
QColor text();
QColor lavender();
QColor accentText();
QColor ink();
QColor base();
QColor sidebar();
QColor card();
QColor stroke();
QColor hairline();
// The secondary and tertiary label colours of the scheme.
QColor secondary();
QColor tertiary();
// The secondary at 35 %: empty marks and disabled symbols.
QColor faintSecondary();
}  // namespace SettingsTheme

// The app-wide pair used outside the settings window.
namespace ZiboUI {
QColor accent();
QColor accentText();
}  // namespace ZiboUI

using ui::colors::withOpacity;

}  // namespace tavlo::ui::kit

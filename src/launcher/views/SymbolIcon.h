#pragma once

#include <QIcon>
#include <QString>

namespace tavlo::launcher::views {

// A monochrome symbol by its design name ("magnifyingglass", "plus",
// "checkmark", ...): the desktop theme's symbolic icon when it has one, else
// the symbol drawn as a glyph. Always a mask icon, so ReadableIcon tints it.
QIcon symbolIcon(const QString& name);

}  // namespace tavlo::launcher::views

#pragma once

#include <QStringList>

namespace tavlo::platform {

// The languages the localized keys of desktop entries are read in, most
// preferred first, by the Desktop Entry rule: LC_ALL, else LC_MESSAGES, else
// LANG names the one locale, which LANGUAGE's list replaces; none (the plain
// values) when no locale is set or it is exactly C or POSIX.
QStringList desktopEntryLanguages();

// tavlo's own interface language first when the user chose one, then
// desktopEntryLanguages(): the one choice for the names shown and for what
// an application is told its name is.
QStringList preferredEntryLanguages();

}  // namespace tavlo::platform

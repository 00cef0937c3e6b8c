#pragma once

#include <QString>
#include <QStringList>

#include "platform/DesktopEntry.h"

namespace tavlo::launcher {

// The name an installed application is shown under and the further names the
// launcher search finds it by, from its desktop entry.
namespace ApplicationNames {

struct Names {
    QString name;
    QStringList aliases;
};

// The user's languages, most preferred first: tavlo's own language when the
// user chose one, then the desktop session's languages (platform::preferredEntryLanguages).
QStringList preferredLanguages();

// name: Name in the first preferred language the entry has, else its plain
// Name, else the file name without ".desktop". aliases: the file name without
// ".desktop" and the plain Name, leaving out empty ones. Reads only; safe on
// any thread; never fails.
Names names(const QString& desktopFilePath, const QStringList& preferences = preferredLanguages());
Names names(const QString& desktopFilePath, const platform::DesktopEntry* entry, const QStringList& preferences);

}  // namespace ApplicationNames

}  // namespace tavlo::launcher

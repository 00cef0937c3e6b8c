#pragma once

#include <QString>
#include <QStringList>

namespace tavlo::launcher {

// An application the catalogue lists, with what its launcher entry leaves out:
// the desktop-file ids that name its entry and the categories it declares.
struct InstalledApplication {
    // The walk's first id first; a link in another folder to the same entry adds its own.
    QStringList ids;
    QStringList categories;
    // As the launcher shows it, in the user's language.
    QString name;

    friend bool operator==(const InstalledApplication&, const InstalledApplication&) = default;
};

}  // namespace tavlo::launcher

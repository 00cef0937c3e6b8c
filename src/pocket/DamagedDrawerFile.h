#pragma once

#include <QString>

#include <optional>

#include "pocket/DrawerFileSalvage.h"

namespace tavlo::pocket {

// A drawer file that did not read whole. Before anything of it is taken, the
// file as it was is moved aside byte for byte, so no later write can cost the
// user what did not read; the store then takes what was salvaged.
class DamagedDrawerFile {
public:
    // The source of what reading the drawer file in use has to tell on the error line.
    static inline const QString kNoticeSource = QStringLiteral("drawerFile");

    // Moves the file at `path` aside; nullopt when it cannot be moved, and so must stay as it is.
    static std::optional<DamagedDrawerFile> setAside(const QString& path, SalvagedSnapshot salvaged);

    const SalvagedSnapshot& salvaged() const { return salvaged_; }
    const QString& copyPath() const { return copyPath_; }
    // What the user is told: how many drawers and items were kept and how
    // many did not read, and where the file as it was lies now.
    QString notice() const;

    // A drawer file left in place because nothing of it could be taken
    // safely: the user learns which file it is and that changes are not saved.
    static QString keptInPlaceNotice(const QString& path);
    // The same for a drawer file a newer version of the program wrote, which this one does not know how to read.
    static QString newerVersionNotice(const QString& path);
    // The same for an account's own drawer file, which is not synced either.
    static QString accountFileKeptInPlaceNotice(const QString& path);

private:
    DamagedDrawerFile(SalvagedSnapshot salvaged, QString copyPath);

    SalvagedSnapshot salvaged_;
    QString copyPath_;
};

}  // namespace tavlo::pocket

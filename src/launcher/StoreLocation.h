#pragma once

#include <QString>

#include "base/DeploymentConfig.h"
#include "base/Environment.h"

namespace tavlo::launcher {

// Where the launcher keeps its files. Unlike the shared data-directory rule,
// an override is taken as written, even when empty (then the files lie in
// the current directory), and an overridden folder is created (0700) only by
// the store's first write; the items file is then "config.json" instead of
// "items.json".
struct StoreLocation {
    QString folder;
    QString itemsPath;    // the items file
    QString foldersPath;  // "shortcut-folders.json"
    QString backupPath;   // the items file's name plus ".bak"; later copies add ".1", ".2", …

    // "items.json" or "config.json", as the log names it.
    QString itemsFileName() const;

    // Decides the location; creates the default folder (0700) when no override applies.
    static StoreLocation resolve(const base::EnvironmentLookup& environment, const base::DeploymentConfig& deployment);
    // Decided once per process, on first use.
    static const StoreLocation& forProcess();

    static StoreLocation inFolder(const QString& folder, const QString& itemsFileName);
};

}  // namespace tavlo::launcher

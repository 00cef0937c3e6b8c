#pragma once

#include <QString>

#include <functional>

#include "core/AtomicFile.h"

namespace tavlo::pocket {

// A drawer creation makes the drawer's folder before the drawer file records
// the drawer. A note beside that drawer file names the folder in between, so
// that a creation that fails, or a process killed in between, leaves no folder
// without a drawer. Only an empty folder is ever taken back.
class DrawerFolderCreation {
public:
    explicit DrawerFolderCreation(QString notePath) : notePath_(std::move(notePath)) {}

    // Notes the folder about to be made; the creation stops when this fails.
    core::FileResult begin(const QString& folder) const;
    // The drawer is recorded: the folder stays.
    void finish() const;
    // The creation failed: its folder goes when it is still empty.
    void abandon(const QString& folder) const;
    // At start: a noted folder whose drawer never got recorded goes when it is
    // still empty.
    void settle(const std::function<bool(const QString& folder)>& recorded) const;
    // The note's own temporaries that a killed process left.
    void removeStaleTemporaries() const;

private:
    QString notePath_;
};

}  // namespace tavlo::pocket

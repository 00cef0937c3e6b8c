#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "pocket/FileMover.h"

namespace tavlo::pocket {

// One file move into a drawer folder, which can be taken back.
struct PocketFileMove {
    QString source;       // where the item was, standardized
    QString destination;  // where it is now

    friend bool operator==(const PocketFileMove&, const PocketFileMove&) = default;

    // Moves the item back; refuses (FileError::UndoBlocked) when something
    // now takes the old place, and never overwrites.
    void undo(const FileMover& mover) const;
};

// The drawer folders under one root ("Zibo" in the home): each drawer's
// folder, created safely, and files moved into it under a free name.
class PocketFileFolders {
public:
    explicit PocketFileFolders(QString root, FileMover mover = {});

    const QString& root() const { return root_; }
    const FileMover& mover() const { return mover_; }

    // root/<name with "/" and ":" as "−">; "Çekmece" for an empty, "." or ".." name.
    QString directory(const QString& name) const;
    // The drawer's folder, created with its parents; throws FileError, also
    // when the folder leads out of the root through a link.
    QString ensure(const QString& name) const;
    // Moves the file or folder into the drawer folder under a free name;
    // nothing when it already lies directly in that folder. Throws FileError.
    std::optional<PocketFileMove> place(const QString& path, const QString& folder) const;

private:
    QString root_;
    FileMover mover_;
};

// The names in the folder, hidden ones (".name") left out, in the order the
// file system gives them; throws FileError when the folder cannot be listed.
QStringList visibleEntries(const QString& folder);

// "report (3).pdf": the name with the number before its extension, as the
// platform reads extensions (".bashrc" has none, "a.tar.gz" has "gz").
QString numberedName(const QString& name, int number);

}  // namespace tavlo::pocket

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
    // What of the original stayed at the source (see FileMover::move); the item is the copy.
    std::optional<FileError> leftBehind = std::nullopt;

    // Moves the item back; refuses (FileError::UndoBlocked) when something
    // now takes the old place, and never overwrites. Returns what of the drawer's
    // copy stayed behind, as FileMover::move does.
    [[nodiscard]] std::optional<FileError> undo(const FileMover& mover) const;
};

// What the moves left at their sources, one line each; nothing when all went cleanly.
std::optional<QString> leftBehindText(const QList<PocketFileMove>& moves);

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
    // Whether the path lies inside the root, the links in its folders resolved: a link that leads out of the
    // root leaves what is behind it outside.
    bool holds(const QString& path) const;
    // Moves the file or folder into the drawer folder under a free name;
    // nothing when it already lies directly in that folder. Throws FileError,
    // also (NotMovable) for the folder of one of `drawerNames` or one holding it.
    std::optional<PocketFileMove> place(const QString& path, const QString& folder,
                                        const QStringList& drawerNames = {}) const;

private:
    bool holdsDrawerFolder(const QString& item, const QStringList& drawerNames) const;

    QString root_;
    FileMover mover_;
};

// The names in a folder, hidden ones (".name") left out, in the order the file
// system gives them. A name that is not valid in the system's encoding cannot be
// found again from its decoded form, so it stands apart, decoded for showing.
struct FolderListing {
    QStringList names;
    QStringList undecodable;
};
// Throws FileError when the folder cannot be listed.
FolderListing visibleEntries(const QString& folder);

// "report (3).pdf": the name with the number before its extension, as the
// platform reads extensions (".bashrc" has none, "a.tar.gz" has "gz").
QString numberedName(const QString& name, int number);

}  // namespace tavlo::pocket

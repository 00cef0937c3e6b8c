#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tavlo::pocket {

// A failure of the drawer's file layer. Its description is the text the user
// sees; code is one of the drawer's own refusals, or 0 for the file system's.
class FileError : public std::runtime_error {
public:
    enum Code { System = 0, UndoBlocked = 1, OutsideRoot = 2, NotMovable = 3, LeftBehind = 4 };

    FileError(Code code, const QString& description);
    Code code() const { return code_; }
    QString description() const { return QString::fromUtf8(what()); }

    // The drawer's own refusals, with their fixed texts.
    static FileError undoBlocked();
    static FileError outsideRoot();
    static FileError notMovable();
    // The system's failure of an operation on a path, from errno.
    static FileError system(const char* operationTurkish, const QString& path, int error);

private:
    Code code_;
};

// Moves files and folders as the file manager does: never over something
// that exists, and across file systems by copying (contents, permissions,
// owners where allowed, times and links) and then removing the original.
class FileMover {
public:
    // Renames without replacing; returns 0 or an errno value.
    using Rename = std::function<int(const QString& source, const QString& destination)>;

    FileMover();
    explicit FileMover(Rename rename);

    // Throws FileError; leaves nothing behind at the destination when it fails.
    // A move that completed but could not remove all of the original (across
    // file systems the original goes only after the copy is complete) returns a
    // LeftBehind error naming what stayed there.
    [[nodiscard]] std::optional<FileError> move(const QString& source, const QString& destination) const;

private:
    Rename rename_;
};

// Something is at the path: a file, a folder or a link, dangling or not.
bool somethingAt(const QString& path);

}  // namespace tavlo::pocket

#pragma once

#include <QString>
#include <optional>

namespace tavlo::island {

// The folder that takes the shelf's outputs when a source's own folder is
// read-only: "velnar-shelf" in the user's runtime folder, or, without a
// private runtime folder, a fresh "velnar-shelf-XXXXXX" in the temporary
// folder, kept for the life of the process. Either is 0700 and the user's
// own; a "velnar-shelf" that another user owns, or that is a link, is
// refused, so nothing is written where others can read it. Nothing when no
// such folder can be had.
std::optional<QString> shelfOutputFolder();

}  // namespace tavlo::island

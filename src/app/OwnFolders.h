#pragma once

namespace tavlo::app {

// Makes tavlo's own folders and everything in them the user's alone, as an
// earlier version may have left them open to others; what stays open is logged.
void makeOwnFoldersPrivate();

}  // namespace tavlo::app

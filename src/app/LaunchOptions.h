#pragma once

#include <QStringList>

namespace tavlo::app {

// The command-line switches of tavlo. A switch counts when an argument equals
// it exactly, at any position; every other argument is ignored.
struct LaunchOptions {
    bool previewDark = false;
    bool previewLight = false;
    bool welcome = false;

    static LaunchOptions parse(const QStringList& arguments);
};

}  // namespace tavlo::app

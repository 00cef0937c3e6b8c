#include <gtest/gtest.h>

#include "app/DisplayPlatform.h"

namespace tavlo::app {
namespace {

TEST(DisplayPlatform, AnXDisplayIsUsedUnlessThePlatformWasChosenAndWithoutOneNothingStarts) {
    const struct {
        const char* what;
        std::vector<const char*> arguments;
        QByteArray qtPlatform;
        QByteArray display;
        QByteArray platform;
        bool missing;
    } cases[] = {
        {"X11 session", {"tavlo"}, "", ":0", "xcb", false},
        {"Wayland session with Xwayland", {"tavlo"}, "", ":1", "xcb", false},
        {"platform chosen in the environment", {"tavlo"}, "wayland", ":1", "", false},
        {"platform chosen on the command line", {"tavlo", "-platform", "wayland"}, "", ":1", "", false},
        {"platform chosen, no X display", {"tavlo"}, "wayland", "", "", false},
        {"no X display", {"tavlo"}, "", "", "", true},
        {"no X display, other arguments", {"tavlo", "--welcome"}, "", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DisplayChoice choice =
            chooseDisplayPlatform(int(c.arguments.size()), c.arguments.data(), c.qtPlatform, c.display);
        EXPECT_EQ(choice.platform, c.platform);
        EXPECT_EQ(choice.missingDisplay, c.missing);
    }
}

}  // namespace
}  // namespace tavlo::app

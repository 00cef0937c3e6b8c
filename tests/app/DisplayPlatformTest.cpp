#include <gtest/gtest.h>

#include "app/DisplayPlatform.h"

namespace tavlo::app {
namespace {

TEST(DisplayPlatform, AnXDisplayIsUsedUnlessThePlatformWasChosenAndWithoutOneThatAnswersNothingStarts) {
    const struct {
        const char* what;
        std::vector<const char*> arguments;
        QByteArray qtPlatform;
        QByteArray display;
        bool answers;
        QByteArray platform;
        bool missing;
        bool silent;
    } cases[] = {
        {"X11 session", {"tavlo"}, "", ":0", true, "xcb", false, false},
        {"Wayland session with Xwayland", {"tavlo"}, "", ":1", true, "xcb", false, false},
        {"platform chosen in the environment", {"tavlo"}, "wayland", ":1", false, "", false, false},
        {"platform chosen on the command line", {"tavlo", "-platform", "wayland"}, "", ":1", false, "", false, false},
        {"platform chosen, no X display", {"tavlo"}, "wayland", "", false, "", false, false},
        {"no X display", {"tavlo"}, "", "", false, "", true, false},
        {"no X display, other arguments", {"tavlo", "--welcome"}, "", "", false, "", true, false},
        {"X display not up yet", {"tavlo"}, "", ":0", false, "", false, true},
        {"X display not up yet, other arguments", {"tavlo", "--welcome"}, "", ":3", false, "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArrayList asked;
        const DisplayChoice choice = chooseDisplayPlatform(int(c.arguments.size()), c.arguments.data(), c.qtPlatform,
                                                           c.display, [&](const QByteArray& display) {
                                                               asked.append(display);
                                                               return c.answers;
                                                           });
        EXPECT_EQ(choice.platform, c.platform);
        EXPECT_EQ(choice.missingDisplay, c.missing);
        EXPECT_EQ(choice.silentDisplay, c.silent);
        // A display tavlo does not start on is left alone.
        EXPECT_EQ(asked, c.platform.isEmpty() && !c.silent ? QByteArrayList() : QByteArrayList{c.display});
    }
}

}  // namespace
}  // namespace tavlo::app

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/linux/XcbConnection.h"

namespace tavlo::platform {
namespace {

// Restores DISPLAY as it stood when the case began.
class DisplayVariable {
public:
    DisplayVariable() : had_(qEnvironmentVariableIsSet("DISPLAY")), value_(qgetenv("DISPLAY")) {}
    ~DisplayVariable() {
        if (had_)
            qputenv("DISPLAY", value_);
        else
            qunsetenv("DISPLAY");
    }

private:
    bool had_;
    QByteArray value_;
};

TEST(XcbConnection, ASessionWithoutDisplayMayAskAgainButARefusingDisplayIsNotAskedTwice) {
    DisplayVariable restore;
    bool failed = false;
    int screen = -1;

    qunsetenv("DISPLAY");
    EXPECT_EQ(connectToDisplay(failed, screen, "test"), nullptr);
    EXPECT_FALSE(failed) << "a display may still come";

    // A display number no server listens on refuses the connection.
    qputenv("DISPLAY", ":4097");
    EXPECT_EQ(connectToDisplay(failed, screen, "test"), nullptr);
    EXPECT_TRUE(failed);
    EXPECT_EQ(connectToDisplay(failed, screen, "test"), nullptr);
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace tavlo::platform

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication so that signals, timers,
// sockets and widgets behave as in tavlo. Headless unless a wrapper set up a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

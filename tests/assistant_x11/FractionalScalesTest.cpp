#include <gtest/gtest.h>

#include "AccessibleFixture.h"
#include "ClickByName.h"
#include "DesktopElementActions.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

// A program drawn at a scale that is no whole number, as its toolkit does on
// X11: Qt at the scale itself; GTK, whose windows scale by whole numbers
// only, with its text scaled apart, at 1 or at 2.
struct FractionalProgram {
    const char* name;
    int gtk;  // 0 for Qt
    QList<std::pair<const char*, QByteArray>> environment;
};

const FractionalProgram kFractionalPrograms[] = {
    {"Qt at 1.5", 0, {{"QT_SCALE_FACTOR", "1.5"}}},
    {"Qt at 1.25", 0, {{"QT_SCALE_FACTOR", "1.25"}}},
    {"Qt at 1.75", 0, {{"QT_SCALE_FACTOR", "1.75"}}},
    {"GTK 3 with text at 1.5", 3, {{"GDK_SCALE", "1"}, {"GDK_DPI_SCALE", "1.5"}}},
    {"GTK 4 with text at 1.5", 4, {{"GDK_SCALE", "1"}, {"GDK_DPI_SCALE", "1.5"}}},
    {"GTK 3 at 2 with text at 0.75", 3, {{"GDK_SCALE", "2"}, {"GDK_DPI_SCALE", "0.75"}}},
    {"GTK 4 at 2 with text at 0.75", 4, {{"GDK_SCALE", "2"}, {"GDK_DPI_SCALE", "0.75"}}},
};

// The assistant's click lands on the element, and says so, whatever scale the
// clicked program draws at. This program runs at a device pixel ratio of 1 and
// again at 1.5 (tavlo_assistant_x11_fractional_tests).
TEST(FractionalScalesTest, TheClickLandsOnTheElementAtAnyScale) {
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    for (const FractionalProgram& program : kFractionalPrograms) {
        SCOPED_TRACE(program.name);
        StartedProgramsEnvironment environment(program.environment);
        if (program.gtk == 0) {
            AccessibleFixture qt({QStringLiteral("--many"), QStringLiteral("8")});
            ASSERT_TRUE(qt.started());
            const QString answer = clickByName(accessibility, reader, desktop.actions(), qt.pid(), qt.window(),
                                               QStringLiteral("Erişim"), QStringLiteral("Kaydet"));
            EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
            EXPECT_TRUE(qt.waitForLine(QStringLiteral("clicked:Kaydet")));
            continue;
        }
        GtkWindowProcess window(program.gtk, QStringLiteral("org.example.Fractional"), QStringLiteral("Kesir"));
        ASSERT_TRUE(window.waitUntilReady());
        const QString answer = clickByName(accessibility, reader, desktop.actions(), window.processId(),
                                           window.window(), QStringLiteral("Kesir"), QStringLiteral("Kaydet"));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks() == QStringList{QStringLiteral("Kaydet")}; }, 10000))
            << qPrintable(window.clicks().join(u','));
    }
}

}  // namespace
}  // namespace tavlo::test

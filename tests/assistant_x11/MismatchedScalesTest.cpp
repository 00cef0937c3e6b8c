#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>

#include "AccessibleFixture.h"
#include "ClickByName.h"
#include "DesktopElementActions.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

// The assistant's click lands on the element whatever scale it and the clicked
// program draw at. This program runs at a device pixel ratio of 1 and again at
// 2 (tavlo_assistant_x11_scaled_tests); the programs it clicks draw at the other.
TEST(MismatchedScalesTest, TheClickLandsOnTheElementInEveryToolkit) {
    const bool scaled = QGuiApplication::primaryScreen()->devicePixelRatio() > 1;
    const QByteArray theirs = scaled ? "1" : "2";
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", theirs}, {"GDK_SCALE", theirs}});
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    const auto clickSave = [&](qint64 pid, quint32 window, const QString& title) {
        return clickByName(accessibility, reader, desktop.actions(), pid, window, title, QStringLiteral("Kaydet"));
    };

    for (const int gtk : {3, 4}) {
        SCOPED_TRACE(gtk);
        GtkWindowProcess window(gtk, QStringLiteral("org.example.Scaled"), QStringLiteral("Ölçek"));
        ASSERT_TRUE(window.waitUntilReady());
        const QString answer = clickSave(window.processId(), window.window(), QStringLiteral("Ölçek"));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks() == QStringList{QStringLiteral("Kaydet")}; }, 10000))
            << qPrintable(window.clicks().join(u','));
    }
    AccessibleFixture qt({QStringLiteral("--many"), QStringLiteral("8")});
    ASSERT_TRUE(qt.started());
    const QString answer = clickSave(qt.pid(), qt.window(), QStringLiteral("Erişim"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
    EXPECT_TRUE(qt.waitForLine(QStringLiteral("clicked:Kaydet")));
}

}  // namespace
}  // namespace tavlo::test

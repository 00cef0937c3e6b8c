#include <gtest/gtest.h>
#include <QRegularExpression>
#include <memory>

#include "AccessibleFixture.h"
#include "assistant/tools/TargetWindow.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

using assistant::tools::WindowReader;

// The buttons a read lists, in order.
QStringList listedButtons(const QString& text) {
    static const QRegularExpression line(QStringLiteral("^\\d+ button \"([^\"]*)\""),
                                         QRegularExpression::MultilineOption);
    QStringList names;
    for (auto match = line.globalMatch(text); match.hasNext();) names.append(match.next().captured(1));
    return names;
}

// The title the assistant gives the desktop's window `id` in its texts, "<class> — <title>".
std::optional<QString> shownTitle(quint32 id) {
    for (const platform::DesktopWindow& window : platform::X11DesktopWindows::shared().onScreenWindows()) {
        if (window.id == id) return assistant::tools::windowTitle(window);
    }
    return std::nullopt;
}

// One program with two windows, the second of them active.
struct TwoWindows {
    std::unique_ptr<AccessibleFixture> qt;
    std::unique_ptr<GtkWindowProcess> gtk;
    qint64 pid = 0;
    quint32 main = 0;
    quint32 palette = 0;

    explicit TwoWindows(int toolkit) {
        if (toolkit == 0) {
            qt = std::make_unique<AccessibleFixture>(
                QStringList{QStringLiteral("--many"), QStringLiteral("10"), QStringLiteral("--palette")});
            if (!qt->started()) return;
            pid = qt->pid();
            main = qt->window();
            palette = qt->waitForWord(QStringLiteral("palette")).value_or(QString()).toUInt();
            return;
        }
        gtk = std::make_unique<GtkWindowProcess>(toolkit, QStringLiteral("org.example.Palette"),
                                                 QStringLiteral("Ana pencere"),
                                                 GtkWindowProcess::Content::FormAndPalette, 10);
        if (!gtk->waitUntilReady() || !gtk->waitForPalette()) return;
        pid = gtk->processId();
        main = gtk->window();
        palette = gtk->palette();
    }
};

// The assistant asks for a window by its desktop id and the title it shows
// people ("<class> — <title>"), which no accessible window is named. With the
// program's other window active, the read lists the window asked for, on
// every toolkit; asked for a window the program does not show, it lists none
// of the program's windows.
TEST(AskedWindowTest, TheWindowAskedForIsReadByItsDesktopIdWhileAnotherWindowIsActive) {
    for (const int toolkit : {0, 3, 4}) {
        SCOPED_TRACE(toolkit == 0 ? "Qt" : toolkit == 3 ? "GTK 3" : "GTK 4");
        TwoWindows program(toolkit);
        ASSERT_NE(program.main, 0U);
        ASSERT_NE(program.palette, 0U);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return platform::X11DesktopWindows::shared().activeWindow() == program.palette; }, 20000));
        platform::AtSpiAccessibility accessibility;
        WindowReader reader(accessibility, [](std::chrono::milliseconds) {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(program.pid).has_value(); }, 20000));
        const std::optional<QString> mainTitle = shownTitle(program.main);
        ASSERT_TRUE(mainTitle);
        ASSERT_TRUE(mainTitle->contains(QStringLiteral(" — "))) << qPrintable(*mainTitle);

        const QString main = reader.read(program.pid, program.main, *mainTitle, 300);
        EXPECT_TRUE(main.startsWith(QStringLiteral("Window “") + *mainTitle + QStringLiteral("”"))) << qPrintable(main);
        EXPECT_TRUE(listedButtons(main).contains(QStringLiteral("Kaydet"))) << qPrintable(main);
        EXPECT_FALSE(listedButtons(main).contains(QStringLiteral("Kalem"))) << qPrintable(main);

        // A window of no accessible counterpart: the desktop's id of nothing the program shows.
        const QString none = reader.read(program.pid, program.main + program.palette, *mainTitle, 300);
        EXPECT_TRUE(none.startsWith(QStringLiteral("Accessibility shows nothing useful in “"))) << qPrintable(none);
    }
}

}  // namespace
}  // namespace tavlo::test

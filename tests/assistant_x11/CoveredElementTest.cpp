#include <gtest/gtest.h>

#include "ClickByName.h"
#include "DesktopElementActions.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/BuildPaths.h"
#include "support/GtkWindowProcess.h"
#include "support/InputFixtureProcess.h"

namespace tavlo::test {
namespace {

const QString kCovered = QStringLiteral(
    "“Kaydet” tıklanmadı: ekrandaki yerini başka bir pencere örtüyor. Kullanıcıdan o pencereyi kapatmasını ya da "
    "kenara çekmesini iste.");

// A window of another program kept above the clicked one would take the
// assistant's click: nothing is pressed, in either window, and the answer
// says the element is covered. Once that window is gone, the click lands.
TEST(CoveredElementTest, AClickOnACoveredElementSaysSoAndPressesNothing) {
    // Both programs at a scale of 1, so the cover's place is the window's in device pixels too.
    StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", "1"}, {"GDK_SCALE", "1"}});
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    platform::X11DesktopWindows windows;

    GtkWindowProcess window(3, QStringLiteral("org.example.Covered"), QStringLiteral("Örtülü"));
    ASSERT_TRUE(window.waitUntilReady());
    ASSERT_TRUE(window.activate(windows));
    std::optional<QRect> place;
    for (const platform::DesktopWindow& listed : windows.onScreenWindowsInDevicePixels()) {
        if (listed.id == window.window()) place = listed.bounds;
    }
    ASSERT_TRUE(place);
    InputFixtureProcess cover(QString::fromUtf8(tavlo::build_paths::kInputFixture), QStringLiteral("Örtü"),
                              place->marginsAdded(QMargins(20, 20, 20, 20)), Qt::red,
                              InputFixtureProcess::Stacking::KeptAbove);
    ASSERT_TRUE(cover.waitUntilReady());
    ASSERT_TRUE(cover.activate(windows));

    // The click activates the clicked window first, which a window kept above stays over.
    const QString covered = clickByName(accessibility, reader, desktop.actions(), window.processId(),
                                        QStringLiteral("Örtülü"), QStringLiteral("Kaydet"));
    EXPECT_EQ(covered, kCovered) << qPrintable(covered);

    cover.hide();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto listed = windows.onScreenWindows();
            return std::none_of(listed.cbegin(), listed.cend(),
                                [&](const platform::DesktopWindow& shown) { return shown.id == cover.window(); });
        },
        10000));
    const QString answer = clickByName(accessibility, reader, desktop.actions(), window.processId(),
                                       QStringLiteral("Örtülü"), QStringLiteral("Kaydet"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
    // One click: the covered one reached neither window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks() == QStringList{QStringLiteral("Kaydet")}; }, 10000))
        << qPrintable(window.clicks().join(u','));
    EXPECT_EQ(cover.clicks(), 0);
}

}  // namespace
}  // namespace tavlo::test

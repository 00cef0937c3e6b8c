#include <gtest/gtest.h>
#include <QRegularExpression>
#include <algorithm>

#include "AccessibleFixture.h"
#include "ActOnWorker.h"
#include "ClickByName.h"
#include "DesktopElementActions.h"
#include "StartedProgramsEnvironment.h"
#include "UncoveredClick.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/BuildPaths.h"
#include "support/GtkWindowProcess.h"
#include "support/InputFixtureProcess.h"

namespace tavlo::test {
namespace {

const QString kCovered = QStringLiteral(
    "“Kaydet” was not clicked: another window covers its place on screen. Ask the user to close that window or move "
    "it aside.");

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
    const QString covered = clickByName(accessibility, reader, desktop.actions(), window.processId(), window.window(),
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
    const QString answer = clickByName(accessibility, reader, desktop.actions(), window.processId(), window.window(),
                                       QStringLiteral("Örtülü"), QStringLiteral("Kaydet"));
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
    // One click: the covered one reached neither window, not even the cover's background.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks() == QStringList{QStringLiteral("Kaydet")}; }, 10000))
        << qPrintable(window.clicks().join(u','));
    EXPECT_EQ(cover.presses(), 0);
}

// A window of the clicked program itself over the element takes the press
// just as another program's would: a palette kept above its window, or its
// own open menu, at whole and fractional scales. Nothing is pressed and the
// answer says the element is covered; once the cover is gone, the click
// lands on the element, and the program heard of no other press.
TEST(CoveredElementTest, AWindowOfTheSameProgramOverTheElementCoversItToo) {
    struct Cover {
        const char* command;
        QByteArray scale;
    };
    platform::AtSpiAccessibility accessibility;
    assistant::tools::WindowReader reader(accessibility, assistant::tools::WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    for (const Cover& cover :
         {Cover{"palette", "1"}, Cover{"palette", "1.5"}, Cover{"menu", "1"}, Cover{"menu", "1.5"}}) {
        SCOPED_TRACE(std::string(cover.command) + " at " + cover.scale.toStdString());
        StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", cover.scale}});
        AccessibleFixture fixture({QStringLiteral("--many"), QStringLiteral("8")});
        ASSERT_TRUE(fixture.started());
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(fixture.pid()).has_value(); }, 20000));
        // Read before the cover comes up, as when it opens between the assistant's read and its click.
        const QString list = reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300);
        const auto entries = reader.table().entries;
        const auto save = std::find_if(entries.cbegin(), entries.cend(),
                                       [](const auto& entry) { return entry.name == QStringLiteral("Kaydet"); });
        ASSERT_NE(save, entries.cend()) << qPrintable(list);
        const int id = int(save - entries.cbegin());

        fixture.send(cover.command);
        ASSERT_TRUE(fixture.waitForLine(QStringLiteral("covered ") + QString::fromLatin1(cover.command)));
        const QString covered =
            actOnWorker(desktop.actions(), id, QStringLiteral("click"), {}, false, QStringLiteral("Kaydet"));
        EXPECT_EQ(covered, kCovered) << qPrintable(covered);

        fixture.send("uncover");
        ASSERT_TRUE(fixture.waitForLine(QStringLiteral("uncovered")));
        const QString answer = clickOnceUncovered(desktop.actions(), id, kCovered);
        EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
        const QStringList heard = heardOnceKaydetClicked(fixture);
        EXPECT_EQ(heard, (QStringList{QStringLiteral("pressed Erişim"), QStringLiteral("clicked:Kaydet")}))
            << qPrintable(heard.join(u','));
    }
}

}  // namespace
}  // namespace tavlo::test

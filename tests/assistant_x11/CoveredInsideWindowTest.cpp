#include <gtest/gtest.h>
#include <algorithm>

#include "AccessibleFixture.h"
#include "ActOnWorker.h"
#include "DesktopElementActions.h"
#include "StartedProgramsEnvironment.h"
#include "UncoveredClick.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

using assistant::tools::WindowReader;

// The id of the element listed as `name` in the reader's latest table; -1 when none is.
int idOf(const WindowReader& reader, const QString& name) {
    const auto entries = reader.table().entries;
    const auto found =
        std::find_if(entries.cbegin(), entries.cend(), [&](const auto& entry) { return entry.name == name; });
    return found == entries.cend() ? -1 : int(found - entries.cbegin());
}

// What an action answers while `cover` of the window lies over "Kaydet".
QString coveredBy(const QString& cover, const QString& done = QStringLiteral("clicked")) {
    return QStringLiteral("“Kaydet” was not ") + done + QStringLiteral(": “") + cover +
           QStringLiteral(
               "” of the same window lies over its place on screen, such as a popover or panel. Nothing was done; "
               "close it (escape often does) or call read_ui again.");
}

// A click and a press on "Kaydet" by `id` while `cover` lies over it: each is answered covered.
void expectClickAndPressRefused(assistant::tools::ElementActions& actions, int id, const QString& cover) {
    for (const auto& [action, done] : {std::pair{"click", "clicked"}, std::pair{"press", "pressed"}}) {
        const QString answer =
            actOnWorker(actions, id, QString::fromLatin1(action), {}, false, QStringLiteral("Kaydet"));
        EXPECT_EQ(answer, coveredBy(cover, QString::fromLatin1(done))) << qPrintable(answer);
    }
}

// A GTK 3 window "Açılır" that can open a popover over "Kaydet", in front, its application on the accessibility bus.
class ActiveGtk3Window {
public:
    bool ready() {
        return desktop_.ready() && window_.waitUntilReady() && window_.activate(windows_) &&
               QTest::qWaitFor([&] { return accessibility_.application(window_.processId()).has_value(); }, 20000);
    }
    struct Parts {
        WindowReader& reader;
        DesktopElementActions& desktop;
        platform::X11DesktopWindows& windows;
        GtkWindowProcess& window;
    };
    Parts parts() { return {reader_, desktop_, windows_, window_}; }

private:
    StartedProgramsEnvironment environment_{{{"GDK_SCALE", QByteArray("1")}}};
    platform::AtSpiAccessibility accessibility_;
    WindowReader reader_{accessibility_, WindowReader::sleep};
    DesktopElementActions desktop_{reader_};
    platform::X11DesktopWindows windows_;
    GtkWindowProcess window_{3, QStringLiteral("org.example.Popover"), QStringLiteral("Açılır")};
};

// A GTK 3 popover opened over a control after the assistant read the window
// lies inside the same X window: the click and the press say the control is
// covered and press nothing, neither the control nor the popover's button.
// Once the popover is closed, the click lands on the control.
TEST(CoveredInsideWindowTest, AGtkPopoverOverTheElementCoversIt) {
    ActiveGtk3Window gtk;
    ASSERT_TRUE(gtk.ready());
    auto [reader, desktop, windows, window] = gtk.parts();
    const QString list = reader.read(window.processId(), window.window(), QStringLiteral("Açılır"), 300);
    const int id = idOf(reader, QStringLiteral("Kaydet"));
    ASSERT_GE(id, 0) << qPrintable(list);

    window.change("popover");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.changed().contains(QStringLiteral("popover")); }, 10000));
    expectClickAndPressRefused(desktop.actions(), id, QStringLiteral("Popover düğmesi"));

    window.change("popdown");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.changed().contains(QStringLiteral("popdown")); }, 10000));
    const QString uncovered = clickOnceUncovered(desktop.actions(), id, coveredBy(QStringLiteral("Popover düğmesi")));
    EXPECT_TRUE(uncovered.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(uncovered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.clicks().isEmpty(); }, 10000));
    EXPECT_EQ(window.clicks(), QStringList{QStringLiteral("Kaydet")}) << qPrintable(window.clicks().join(u','));
}

// A child widget that a Qt window lays over one of its controls takes a press
// there; at whole and fractional scales, the click and the press say the
// control is covered and the program hears of no press until the widget is
// gone.
TEST(CoveredInsideWindowTest, AQtWidgetLaidOverTheElementCoversIt) {
    platform::AtSpiAccessibility accessibility;
    WindowReader reader(accessibility, WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    for (const char* scale : {"1", "1.5"}) {
        SCOPED_TRACE(std::string("at ") + scale);
        StartedProgramsEnvironment environment({{"QT_SCALE_FACTOR", QByteArray(scale)}});
        AccessibleFixture fixture({QStringLiteral("--many"), QStringLiteral("8")});
        ASSERT_TRUE(fixture.started());
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(fixture.pid()).has_value(); }, 20000));
        const QString list = reader.read(fixture.pid(), fixture.window(), QStringLiteral("Erişim"), 300);
        const int id = idOf(reader, QStringLiteral("Kaydet"));
        ASSERT_GE(id, 0) << qPrintable(list);

        fixture.send("overlay");
        ASSERT_TRUE(fixture.waitForLine(QStringLiteral("covered overlay")));
        expectClickAndPressRefused(desktop.actions(), id, QStringLiteral("Örtü"));

        fixture.send("uncover");
        ASSERT_TRUE(fixture.waitForLine(QStringLiteral("uncovered")));
        const QString uncovered = clickOnceUncovered(desktop.actions(), id, coveredBy(QStringLiteral("Örtü")));
        EXPECT_TRUE(uncovered.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(uncovered);
        const QStringList heard = heardOnceKaydetClicked(fixture);
        EXPECT_EQ(heard, (QStringList{QStringLiteral("pressed Erişim"), QStringLiteral("clicked:Kaydet")}))
            << qPrintable(heard.join(u','));
    }
}

// GTK 3 slides a closed popover out, telling it showing all the while, though a click there already goes through it:
// its button, pressed while open, is refused as not shown once it closed, whatever the window does next, the program
// hearing nothing more, and is no longer listed.
TEST(CoveredInsideWindowTest, AClosedGtkPopoversButtonIsNeitherListedNorPressed) {
    ActiveGtk3Window gtk;
    ASSERT_TRUE(gtk.ready());
    auto [reader, desktop, windows, window] = gtk.parts();
    const QString name = QStringLiteral("Popover düğmesi");
    const QList<QList<QByteArray>> afterwards{{}, {"hide"}, {"close", "reopen"}, {"show"}};
    for (const QList<QByteArray>& changes : afterwards) {
        SCOPED_TRACE(changes.isEmpty() ? QByteArray("closed alone").constData() : changes.join(',').constData());
        window.change("popover");
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.changed().endsWith(QStringLiteral("popover")); }, 20000));
        QString list = reader.read(window.processId(), window.window(), QStringLiteral("Açılır"), 300);
        const int id = idOf(reader, name);
        ASSERT_GE(id, 0) << qPrintable(list);
        // Open, it is pressed.
        const qsizetype heard = window.clicks().size();
        const QString pressed = actOnWorker(desktop.actions(), id, QStringLiteral("press"), {}, false, name);
        EXPECT_TRUE(pressed.startsWith(QStringLiteral("Pressed “Popover düğmesi”."))) << qPrintable(pressed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.clicks().size() > heard; }, 20000));
        window.change("popdown");
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.changed().endsWith(QStringLiteral("popdown")); }, 20000));
        for (const QByteArray& change : changes) {
            window.change(change);
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.changed().endsWith(QString::fromLatin1(change)); }, 20000));
        }
        ASSERT_TRUE(window.activate(windows));
        const QString answer = actOnWorker(desktop.actions(), id, QStringLiteral("press"), {}, false, name);
        EXPECT_TRUE(answer.startsWith(QStringLiteral("“Popover düğmesi” is not shown on screen now")))
            << qPrintable(answer);
        list = reader.read(window.processId(), window.window(), QStringLiteral("Açılır"), 300);
        EXPECT_LT(idOf(reader, name), 0) << qPrintable(list);
        EXPECT_EQ(window.clicks().size(), heard + 1) << qPrintable(window.clicks().join(u','));
    }
}

}  // namespace
}  // namespace tavlo::test

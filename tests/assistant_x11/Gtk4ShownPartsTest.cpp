#include <gtest/gtest.h>

#include "ActOnWorker.h"
#include "DesktopElementActions.h"
#include "ListedNumber.h"
#include "StartedProgramsEnvironment.h"
#include "assistant/tools/WindowReader.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/X11DesktopWindows.h"
#include "support/GtkWindowProcess.h"

namespace tavlo::test {
namespace {

using assistant::tools::WindowReader;

// A GTK 4 window whose form lies in an overlay, read and acted on as the assistant does.
class Gtk4ShownPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop.ready());
        ASSERT_TRUE(window.waitUntilReady());
        ASSERT_TRUE(window.activate(windows));
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(window.processId()).has_value(); }, 20000));
    }
    QString read() { return reader.read(window.processId(), window.window(), kTitle, 300); }
    QString act(const QString& name, const char* action) {
        const int id = listedNumber(reader, name);
        if (id < 0) return QStringLiteral("(not listed)");
        return actOnWorker(desktop.actions(), id, QString::fromLatin1(action), {}, false, name);
    }
    bool change(const QByteArray& command) {
        window.change(command);
        return window.waitForChange(QString::fromLatin1(command));
    }

    inline static const QString kTitle = QStringLiteral("Parçalar");
    StartedProgramsEnvironment environment{{{"GDK_SCALE", QByteArray("1")}}};
    platform::AtSpiAccessibility accessibility;
    WindowReader reader{accessibility, WindowReader::sleep};
    DesktopElementActions desktop{reader};
    platform::X11DesktopWindows windows;
    GtkWindowProcess window{4, QStringLiteral("org.example.Parts"), kTitle, GtkWindowProcess::Content::FormInOverlay};
};

// A button of the window laid over a control covers it: the control is
// refused as covered by that button, never as hidden, and acted on once the
// button is gone.
TEST_F(Gtk4ShownPartsTest, AControlUnderAnOverlayIsCoveredNotHidden) {
    read();
    ASSERT_GE(listedNumber(reader, QStringLiteral("Kaydet")), 0);
    ASSERT_TRUE(change("overlay"));
    for (const auto& [action, done] : {std::pair{"click", "clicked"}, std::pair{"open", "opened"}}) {
        const QString answer = act(QStringLiteral("Kaydet"), action);
        EXPECT_TRUE(answer.startsWith(QStringLiteral("“Kaydet” was not ") + QString::fromLatin1(done) +
                                      QStringLiteral(": “Örtü” of the same window lies over its place")))
            << qPrintable(answer);
    }
    ASSERT_TRUE(change("uncover"));
    const QString answer = act(QStringLiteral("Kaydet"), "click");
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Clicked “Kaydet”."))) << qPrintable(answer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.clicks().isEmpty(); }, 10000));
    EXPECT_EQ(window.clicks(), QStringList{QStringLiteral("Kaydet")});
}

// A button that a disabled box holds is listed as disabled and refused as such.
TEST_F(Gtk4ShownPartsTest, ReadsListAButtonOfADisabledBoxAsDisabled) {
    const QString list = read();
    EXPECT_TRUE(list.contains(QStringLiteral(" button \"İçerdeki\" [disabled]"))) << qPrintable(list);
    for (const char* action : {"press", "click"}) {
        const QString answer = act(QStringLiteral("İçerdeki"), action);
        EXPECT_TRUE(answer.startsWith(QStringLiteral("“İçerdeki” is disabled, so nothing was done.")))
            << qPrintable(answer);
    }
    EXPECT_TRUE(window.clicks().isEmpty()) << qPrintable(window.clicks().join(u','));
}

// A page of a notebook shown again, its controls in a box under a label: the
// page switched away keeps the same place, and never counts as lying over
// the page shown. Its button is clicked and pressed.
TEST(Gtk4PagesTest, AControlOnABoxedPageShownAgainIsActedOn) {
    StartedProgramsEnvironment environment({{"GDK_SCALE", QByteArray("1")}});
    platform::AtSpiAccessibility accessibility;
    WindowReader reader(accessibility, WindowReader::sleep);
    DesktopElementActions desktop(reader);
    ASSERT_TRUE(desktop.ready());
    platform::X11DesktopWindows windows;
    GtkWindowProcess window(4, QStringLiteral("org.example.Pages"), QStringLiteral("Sayfalar"),
                            GtkWindowProcess::Content::FormAndBoxedPages);
    ASSERT_TRUE(window.waitUntilReady());
    ASSERT_TRUE(window.activate(windows));
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(window.processId()).has_value(); }, 20000));
    for (int i = 0; i < 2; ++i) {
        window.change("tab");
        ASSERT_TRUE(window.waitForChange(QStringLiteral("tab")));
    }
    const QString list = reader.read(window.processId(), window.window(), QStringLiteral("Sayfalar"), 300);
    const int id = listedNumber(reader, QStringLiteral("A düğmesi"));
    ASSERT_GE(id, 0) << qPrintable(list);
    for (const auto& [action, done] : {std::pair{"click", "Clicked"}, std::pair{"press", "Pressed"}}) {
        const QString answer =
            actOnWorker(desktop.actions(), id, QString::fromLatin1(action), {}, false, QStringLiteral("A düğmesi"));
        EXPECT_TRUE(answer.startsWith(QString::fromLatin1(done) + QStringLiteral(" “A düğmesi”.")))
            << qPrintable(answer);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks().size() == 2; }, 10000));
    EXPECT_EQ(window.clicks(), (QStringList{QStringLiteral("A düğmesi"), QStringLiteral("A düğmesi")}));
}

}  // namespace
}  // namespace tavlo::test

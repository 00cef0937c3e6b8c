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

// A GTK 4 window of the GTK fixture, read and acted on as the assistant does.
class Gtk4WindowTest : public ::testing::Test {
protected:
    Gtk4WindowTest(const QString& programClass, const QString& title, GtkWindowProcess::Content content)
        : title_(title), window{4, programClass, title, content} {}
    void SetUp() override {
        ASSERT_TRUE(desktop.ready());
        ASSERT_TRUE(window.waitUntilReady());
        ASSERT_TRUE(window.activate(windows));
        ASSERT_TRUE(QTest::qWaitFor([&] { return accessibility.application(window.processId()).has_value(); }, 20000));
    }
    QString read() { return reader.read(window.processId(), window.window(), title_, 300); }
    QString act(const QString& name, const char* action) {
        const int id = listedNumber(reader, name);
        if (id < 0) return QStringLiteral("(not listed)");
        return actOnWorker(desktop.actions(), id, QString::fromLatin1(action), {}, false, name);
    }
    bool change(const QByteArray& command) {
        window.change(command);
        return window.waitForChange(QString::fromLatin1(command));
    }

    QString title_;
    StartedProgramsEnvironment environment{{{"GDK_SCALE", QByteArray("1")}}};
    platform::AtSpiAccessibility accessibility;
    WindowReader reader{accessibility, WindowReader::sleep};
    DesktopElementActions desktop{reader};
    platform::X11DesktopWindows windows;
    GtkWindowProcess window;
};

// Its form lies in an overlay, with a disabled box holding a button.
class Gtk4ShownPartsTest : public Gtk4WindowTest {
protected:
    Gtk4ShownPartsTest()
        : Gtk4WindowTest(QStringLiteral("org.example.Parts"), QStringLiteral("Parçalar"),
                         GtkWindowProcess::Content::FormInOverlay) {}
    // Opens a popover `rounds` times, each time reading the window, acting on the popover's button and closing
    // it: every act is listed, answered as `done` and heard once.
    void actOnPopoversOpenedAgain(const char* action, const QString& done, int rounds) {
        const QString name = QStringLiteral("Popover düğmesi");
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(change("popover"));
            const QString list = read();
            ASSERT_GE(listedNumber(reader, name), 0) << qPrintable(list);
            const QString answer = act(name, action);
            EXPECT_TRUE(answer.startsWith(done + QStringLiteral(" “Popover düğmesi”."))) << qPrintable(answer);
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks().size() == round + 1; }, 5000))
                << qPrintable(window.clicks().join(u','));
            ASSERT_TRUE(change("popdown"));
        }
        EXPECT_EQ(window.clicks(), QStringList(rounds, name));
    }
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

// GTK 4 draws a popover in a window of its own beside the one read, and gives it the place of the control it hangs
// from: its button is listed, and clicked and pressed where it is drawn; once the popover is closed, the button is
// refused as not shown and no longer listed.
TEST_F(Gtk4ShownPartsTest, APopoversButtonIsListedAndActedOnWhereItIsDrawn) {
    const QString name = QStringLiteral("Popover düğmesi");
    ASSERT_TRUE(change("popover"));
    QString list = read();
    const int id = listedNumber(reader, name);
    ASSERT_GE(id, 0) << qPrintable(list);
    QStringList heard;
    for (const auto& [action, done] : {std::pair{"click", "Clicked"}, std::pair{"press", "Pressed"}}) {
        const QString answer = act(name, action);
        EXPECT_TRUE(answer.startsWith(QString::fromLatin1(done) + QStringLiteral(" “Popover düğmesi”.")))
            << qPrintable(answer);
        heard.append(name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks() == heard; }, 10000))
            << action << ": " << qPrintable(window.clicks().join(u','));
    }

    ASSERT_TRUE(change("popdown"));
    const QString answer = actOnWorker(desktop.actions(), id, QStringLiteral("click"), {}, false, name);
    EXPECT_TRUE(answer.startsWith(QStringLiteral("“Popover düğmesi” is not shown on screen now")))
        << qPrintable(answer);
    list = read();
    EXPECT_LT(listedNumber(reader, name), 0) << qPrintable(list);
    EXPECT_EQ(window.clicks().size(), 2) << qPrintable(window.clicks().join(u','));
}

// A popover closed and another opened in its place, as a program opens one anew each time: GTK 4's cache still
// holds the closed one where the open one now is. The open one's button is listed and pressed, each time.
TEST_F(Gtk4ShownPartsTest, APopoverOpenedAgainIsListedAndPressed) {
    actOnPopoversOpenedAgain("press", QStringLiteral("Pressed"), 3);
}

// A popover opened where the pointer rests, as it does after a click on the last one's button: GTK 4 takes the
// popup for part of the window below until the pointer moves over it. Every click on its button reaches it; when
// the pointer jumps onto the place and presses at once, about half are lost.
TEST_F(Gtk4ShownPartsTest, APopoverShownUnderThePointerAtRestTakesItsClicks) {
    actOnPopoversOpenedAgain("click", QStringLiteral("Clicked"), 8);
}

// GTK 4 makes a popover's parts insensitive with the control it hangs from, yet still says they are sensitive: the
// popover stays open, greyed, and ignores every press and click. Its button is listed as disabled, an id read
// while it was usable is refused as disabled by every action, and it is acted on again once the control is enabled.
TEST_F(Gtk4ShownPartsTest, APopoversButtonIsDisabledWithTheControlItHangsFrom) {
    const QString name = QStringLiteral("Popover düğmesi");
    ASSERT_TRUE(change("popover"));
    read();
    const int id = listedNumber(reader, name);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(change("disable"));
    for (const char* action : {"press", "click", "open"}) {
        const QString answer = actOnWorker(desktop.actions(), id, QString::fromLatin1(action), {}, false, name);
        EXPECT_TRUE(answer.startsWith(QStringLiteral("“Popover düğmesi” is disabled, so nothing was done.")))
            << action << ": " << qPrintable(answer);
    }
    const QString list = read();
    EXPECT_TRUE(list.contains(QStringLiteral(" button \"Popover düğmesi\" [disabled]"))) << qPrintable(list);
    // An accessibility action sent before the answer reaches the program before this read's reply does.
    reader.attributes(reader.table().entries.at(listedNumber(reader, name)).element);
    EXPECT_TRUE(window.clicks().isEmpty()) << qPrintable(window.clicks().join(u','));

    ASSERT_TRUE(change("enable"));
    read();
    const QString answer = act(name, "open");
    EXPECT_TRUE(answer.startsWith(QStringLiteral("Double-clicked “Popover düğmesi”."))) << qPrintable(answer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.clicks().size() == 2; }, 10000));
    EXPECT_EQ(window.clicks(), (QStringList{name, name}));
}

// Its notebook's pages each hold a label over a button in a box.
class Gtk4PagesTest : public Gtk4WindowTest {
protected:
    Gtk4PagesTest()
        : Gtk4WindowTest(QStringLiteral("org.example.Pages"), QStringLiteral("Sayfalar"),
                         GtkWindowProcess::Content::FormAndBoxedPages) {}
    bool listed(const char* name) { return listedNumber(reader, QString::fromUtf8(name)) >= 0; }
};

// A page of a notebook shown again, its controls in a box under a label: the
// page switched away keeps the same place, and never counts as lying over
// the page shown. Its button is clicked and pressed.
TEST_F(Gtk4PagesTest, AControlOnABoxedPageShownAgainIsActedOn) {
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(change("tab"));
    const QString list = read();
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

// The page switched away keeps the place of the one shown and stays "visible": the very first read after the
// switch lists only what the page shown holds.
TEST_F(Gtk4PagesTest, TheFirstReadAfterASwitchListsOnlyThePageShown) {
    QString list = read();
    EXPECT_TRUE(listed("İçerik A") && listed("A düğmesi")) << qPrintable(list);
    EXPECT_FALSE(listed("İçerik B") || listed("B düğmesi")) << qPrintable(list);
    ASSERT_TRUE(change("tab"));
    list = read();
    EXPECT_TRUE(listed("İçerik B") && listed("B düğmesi")) << qPrintable(list);
    EXPECT_FALSE(listed("İçerik A") || listed("A düğmesi")) << qPrintable(list);
}

// A control read on a page since switched away is refused as not shown, by every action, and never as covered by
// the control of the page shown in its place.
TEST_F(Gtk4PagesTest, AControlOnAPageSwitchedAwayIsRefusedAsNotShown) {
    const QString list = read();
    const int id = listedNumber(reader, QStringLiteral("A düğmesi"));
    ASSERT_GE(id, 0) << qPrintable(list);
    ASSERT_TRUE(change("tab"));
    for (const char* action : {"press", "click", "open", "focus"}) {
        const QString answer =
            actOnWorker(desktop.actions(), id, QString::fromLatin1(action), {}, false, QStringLiteral("A düğmesi"));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("“A düğmesi” is not shown on screen now")))
            << action << ": " << qPrintable(answer);
    }
    // An accessibility action sent before the answer reaches the program before this read's reply does.
    reader.attributes(reader.table().entries.at(id).element);
    EXPECT_TRUE(window.clicks().isEmpty()) << qPrintable(window.clicks().join(u','));
}

}  // namespace
}  // namespace tavlo::test

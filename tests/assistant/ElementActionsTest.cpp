#include <gtest/gtest.h>
#include <algorithm>

#include "ScreenFixture.h"
#include "assistant/tools/ElementActions.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Localization.h"
#include "platform/memory/MemoryDesktopApplications.h"
#include "platform/memory/MemorySyntheticKeyboard.h"
#include "platform/memory/MemorySyntheticPointer.h"

namespace tavlo::test {
namespace {

using namespace std::chrono_literals;
using Role = platform::AccessibleRole;
using Key = platform::MemorySyntheticKeyboard::Event;
using Pointer = platform::MemorySyntheticPointer::Event;

const QString kNote = QStringLiteral(" Call read_ui again to check the result before telling the user it worked.");

// Keys land in the focused field of the fake tree, as a real field takes them.
class FieldKeyboard : public platform::MemorySyntheticKeyboard {
public:
    explicit FieldKeyboard(platform::MemoryAccessibility& accessibility) : accessibility_(accessibility) {}
    void press(platform::KeySym key, platform::KeyModifiers modifiers) override {
        MemorySyntheticKeyboard::press(key, modifiers);
        if (key == platform::keys::A && modifiers == platform::KeyModifier::Control) selected_ = true;
        if (key == platform::keys::BackSpace && selected_) edit([](QString& value) { value.clear(); });
        if (key == platform::keys::Return && modifiers == platform::KeyModifier::Shift) {
            edit([](QString& value) { value += QLatin1Char('\n'); });
        }
    }
    void type(const QString& text) override {
        MemorySyntheticKeyboard::type(text);
        if (swallows) return;
        edit([&](QString& value) { value += text; });
    }
    QString focusedPath;
    bool swallows = false;  // a field that ignores typing

private:
    void edit(const std::function<void(QString&)>& change) {
        selected_ = false;
        auto& node = accessibility_.node(ReaderFixture::kPid, focusedPath);
        if (!node.info.value) return;
        change(*node.info.value);
    }
    platform::MemoryAccessibility& accessibility_;
    bool selected_ = false;
};

// Told of each click that lands, as a toolkit that gives a field the focus for a click and for no assistive
// program's request is.
class ClickTellingPointer : public platform::MemorySyntheticPointer {
public:
    platform::AreaClick clickInside(const QRect& area, quint32 window, platform::PointerButton button,
                                    int count) override {
        const platform::AreaClick clicked = MemorySyntheticPointer::clickInside(area, window, button, count);
        if (clicked == platform::AreaClick::Clicked && onClick) onClick(area);
        return clicked;
    }
    platform::AreaClick scrollInside(const QRect& area, quint32 window, int pixels) override {
        const platform::AreaClick scrolled = MemorySyntheticPointer::scrollInside(area, window, pixels);
        if (scrolled == platform::AreaClick::Clicked && onScroll) onScroll(pixels);
        return scrolled;
    }
    std::function<void(const QRect&)> onClick;
    std::function<void(int pixels)> onScroll;
};

class ElementActionsTest : public ::testing::Test, public ReaderFixture {
protected:
    void SetUp() override {
        applications.add(kPid, QStringLiteral("Fixture"));
        window();
        buttons(4);  // ids 0 to 3
        auto field = info(Role::TextField, QStringLiteral("Name"), QRect(20, 40, 200, 30));
        field.value = QString();
        field.editable = true;
        add(QStringLiteral("/w"), QStringLiteral("/field"), field);  // id 4
        add(QStringLiteral("/w"), QStringLiteral("/row"),
            info(Role::Row, QStringLiteral("Inbox"), QRect(0, 100, 400, 40)));  // id 5
        auto plain = info(Role::TextField, QStringLiteral("Plain"));
        plain.editable = true;
        add(QStringLiteral("/w"), QStringLiteral("/plain"), plain);  // id 6
        accessibility.node(kPid, QStringLiteral("/b0")).actions = {platform::AccessibleAction::Press};
        keys.focusedPath = QStringLiteral("/field");
        ASSERT_TRUE(read().startsWith(QStringLiteral("Window")));
        pauses.clear();
    }
    QString act(qint64 id, const QString& action, const QString& text = {}, bool submit = false,
                const QString& expected = {}) {
        return actions.act(id, action, text, submit, expected);
    }
    QString fieldValue() { return accessibility.node(kPid, QStringLiteral("/field")).info.value.value_or(QString()); }

    platform::MemoryDesktopApplications applications;
    FieldKeyboard keys{accessibility};
    assistant::tools::ZiboKeyboard keyboard{keys, [](std::chrono::milliseconds) {}};
    ClickTellingPointer pointer;
    assistant::tools::ElementActions actions{reader, applications, keyboard, pointer,
                                             [this](std::chrono::milliseconds pause) { pauses.append(pause); }};
};

TEST_F(ElementActionsTest, RefusesIdsOutsideTheLatestRead) {
    EXPECT_EQ(act(-1, QStringLiteral("press")),
              QStringLiteral("No element -1 in the latest read_ui; call read_ui again and use its numbers."));
    EXPECT_EQ(act(7, QStringLiteral("press")),
              QStringLiteral("No element 7 in the latest read_ui; call read_ui again and use its numbers."));
    // Beyond 32 bits the number would wrap onto element 0.
    EXPECT_EQ(act(qint64(1) << 32, QStringLiteral("press")),
              QStringLiteral("No element 4294967296 in the latest read_ui; call read_ui again and use its numbers."));
    EXPECT_TRUE(accessibility.performed.isEmpty());
}

TEST_F(ElementActionsTest, RefusesWhenTheApplicationReadHasQuit) {
    applications.quit(kPid);
    EXPECT_EQ(act(0, QStringLiteral("press"), {}, false, QStringLiteral("Cancel")),
              QStringLiteral("That app has quit; call read_ui again."));
}

TEST_F(ElementActionsTest, RefusesWhenTheApplicationReadIsATerminalOrAPasswordManager) {
    for (const auto& [identifier, answer] : {
             std::pair{QStringLiteral("gnome-terminal-server"), QStringLiteral("Zibo does not act in terminals.")},
             std::pair{QStringLiteral("keepassxc"), QStringLiteral("This is a password app; Zibo does not act in it.")},
         }) {
        applications.add(kPid, identifier);
        EXPECT_EQ(act(4, QStringLiteral("set_text"), QStringLiteral("rm -rf ~"), true), answer);
    }
    EXPECT_TRUE(keys.events().isEmpty());
}

TEST_F(ElementActionsTest, TheIdentityTest) {
    struct Case {
        const char* expected;
        const char* actual;
        bool matches;
    };
    for (const Case& c : {
             Case{"", "Save", true},
             Case{"Save", "", true},
             Case{" \tsave ", "Save changes", true},
             Case{"KAYDET", "Kaydét", true},
             Case{"Save changes now", "Save", true},
             Case{"Cancel", "OK", false},
         }) {
        EXPECT_EQ(assistant::tools::ElementActions::matches(QString::fromUtf8(c.expected), QString::fromUtf8(c.actual)),
                  c.matches)
            << c.expected << " / " << c.actual;
    }
    EXPECT_EQ(act(0, QStringLiteral("press"), {}, false, QStringLiteral("Cancel")),
              QStringLiteral("Element 0 is “Button 0”, not “Cancel”. Nothing was done; find the right number in the "
                             "latest read_ui."));
    EXPECT_TRUE(accessibility.performed.isEmpty());
}

TEST_F(ElementActionsTest, PressUsesTheElementsActionElseClicksItsCentre) {
    EXPECT_EQ(act(0, QStringLiteral("press")), QStringLiteral("Pressed “Button 0”.") + kNote);
    EXPECT_EQ(pauses, QList{450ms});
    EXPECT_TRUE(pointer.events().isEmpty());

    pauses.clear();
    EXPECT_EQ(act(1, QStringLiteral("select")), QStringLiteral("Clicked “Button 1”.") + kNote);
    EXPECT_EQ(pointer.events(),
              QList{Pointer::clicked(QRectF(10, 10, 100, 20).center(), platform::PointerButton::Left, 1)});
    EXPECT_EQ(applications.activations(), QList<qint64>{kPid});
    // The window read, not whichever window of the program is topmost.
    EXPECT_EQ(applications.activatedWindows(), QList<quint32>{kWindow});
    EXPECT_EQ(pauses, (QList{150ms, 450ms}));
}

// The program has the action and may be working on it; a click would do it a second time.
TEST_F(ElementActionsTest, APressTheProgramHasNotAnsweredIsToldAndNotClickedAgain) {
    accessibility.node(kPid, QStringLiteral("/b0")).answersActions = false;
    EXPECT_EQ(act(0, QStringLiteral("press")),
              QStringLiteral("Pressed “Button 0”. The app has not answered yet: it may still be busy with it, or be "
                             "showing a menu or dialog it opened.") +
                  kNote);
    ASSERT_FALSE(accessibility.performed.isEmpty());
    EXPECT_EQ(accessibility.performed.last().what, QStringLiteral("press"));
    EXPECT_TRUE(pointer.events().isEmpty());
}

TEST_F(ElementActionsTest, RowsAreClickedAndOpenedByDoubleClick) {
    EXPECT_EQ(act(5, QStringLiteral("press")), QStringLiteral("Clicked “Inbox”.") + kNote);
    EXPECT_EQ(act(5, QStringLiteral("open")), QStringLiteral("Double-clicked “Inbox”.") + kNote);
    const QPointF centre = QRectF(0, 100, 400, 40).center();
    EXPECT_EQ(pointer.events(), (QList{Pointer::clicked(centre, platform::PointerButton::Left, 1),
                                       Pointer::clicked(centre, platform::PointerButton::Left, 2)}));
}

// A toggle is judged by what it shows after the act: one that a click left as it was did not take it.
TEST_F(ElementActionsTest, AToggleThatStaysAsItWasIsAnsweredAsUnchanged) {
    platform::ToggleState shown{false, true};
    accessibility.toggleStates = [&](const platform::AccessibleElement& element) {
        return element.path == u"/b2" ? std::optional(shown) : std::nullopt;
    };
    EXPECT_EQ(act(2, QStringLiteral("click")),
              QStringLiteral("“Button 2” did not change: it was clicked, yet it is still collapsed, so the app did not "
                             "take it. Nothing else was done; call read_ui again to see what is shown."));
    pointer.onClick = [&](const QRect&) { shown.on = !shown.on; };
    EXPECT_EQ(act(2, QStringLiteral("click")), QStringLiteral("Clicked “Button 2”.") + kNote);
    EXPECT_TRUE(shown.on);
}

// A row is judged by its selection, a mixed check box by whether it still shows mixed: the click may have set off
// something else, or changed what the box holds underneath, so only what shows is told. A row selected already, which
// a click leaves selected, is not judged.
TEST_F(ElementActionsTest, ARowLeftUnselectedOrABoxLeftMixedIsAnsweredAsSuch) {
    struct Case {
        const char* name;
        int id;
        platform::ToggleState shown;
        QString unchanged;
    };
    const QList<Case> cases{
        {"row",
         5,
         {.selects = true},
         QStringLiteral("“Inbox” was clicked, yet it is not selected: the app did not select it. Call read_ui again "
                        "to see what the click did, if anything.")},
        {"mixed box",
         2,
         {.mixed = true},
         QStringLiteral("“Button 2” did not change: it was clicked, yet it still shows mixed (neither on nor off), so "
                        "the app shows no change. Nothing else was done; call read_ui again to see what is shown.")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const QString path = reader.table().entries.value(each.id).element.path;
        platform::ToggleState shown = each.shown;
        accessibility.toggleStates = [&](const platform::AccessibleElement& element) {
            return element.path == path ? std::optional(shown) : std::nullopt;
        };
        pointer.onClick = nullptr;
        EXPECT_EQ(act(each.id, QStringLiteral("click")), each.unchanged);
        // Once the click changes what it shows, it is answered as done; a row selected already is clicked as ever.
        pointer.onClick = [&](const QRect&) {
            shown.on = true;
            shown.mixed = false;
        };
        const QString name = reader.table().entries.value(each.id).name;
        EXPECT_EQ(act(each.id, QStringLiteral("click")),
                  QStringLiteral("Clicked “") + name + QStringLiteral("”.") + kNote);
        pointer.onClick = nullptr;
        if (each.shown.selects) {
            EXPECT_EQ(act(each.id, QStringLiteral("select")),
                      QStringLiteral("Clicked “") + name + QStringLiteral("”.") + kNote);
        }
    }
}

// A row below its list's shown part is scrolled in with the wheel over the list, down, and clicked where it then
// shows; one the list does not bring in is refused as scrolled away, not clicked at its place below the list.
TEST_F(ElementActionsTest, ARowBelowItsListIsScrolledInElseRefusedAsScrolledAway) {
    const QRect list(0, 0, 400, 100);
    accessibility.scrollViews = [&](const platform::AccessibleElement& element) {
        return element.path == u"/row" ? std::optional(list) : std::nullopt;
    };
    EXPECT_EQ(
        act(5, QStringLiteral("click")),
        QStringLiteral("“Inbox” was not acted on: it is scrolled out of sight in its list or pane, so nothing was "
                       "done. Scroll that list until it shows (the mouse wheel over the list, or the arrow keys "
                       "in it), then call read_ui again."));
    const auto events = pointer.events();
    ASSERT_FALSE(events.isEmpty());
    EXPECT_TRUE(std::none_of(events.cbegin(), events.cend(), [](const Pointer& event) {
        return event.kind == Pointer::Kind::Click || (event.kind == Pointer::Kind::Scroll && event.pixels >= 0);
    }));
    EXPECT_EQ(events.first(), Pointer::moved(QRectF(list).center()));

    pointer.onScroll = [&](int) {
        accessibility.node(kPid, QStringLiteral("/row")).info.frame = QRect(0, 70, 400, 40);
    };
    EXPECT_EQ(act(5, QStringLiteral("click")), QStringLiteral("Clicked “Inbox”.") + kNote);
    EXPECT_EQ(pointer.events().last(),
              Pointer::clicked(QRectF(0, 70, 400, 30).center(), platform::PointerButton::Left, 1));
}

// Where pages slide, a control is acted on once its place holds still; one on a page sliding out, which still tells
// it is showing, is refused as not shown, with no click nor action.
TEST_F(ElementActionsTest, AControlOnASlidingPageWaitsToHoldStillAndOneLeavingIsNotShown) {
    accessibility.pagesSlide = true;
    EXPECT_EQ(act(1, QStringLiteral("click")), QStringLiteral("Clicked “Button 1”.") + kNote);
    EXPECT_TRUE(pauses.contains(assistant::tools::ElementActions::kSlideTime));
    const qsizetype pointed = pointer.events().size();
    accessibility.pagesLeaving = [](const platform::AccessibleElement& element) { return element.path == u"/b0"; };
    for (const char* action : {"click", "press"}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(act(0, QString::fromLatin1(action)),
                  QStringLiteral("“Button 0” is not shown on screen now (hidden, on a page or tab not shown, or in a "
                                 "closed window), so nothing was done. Call read_ui again and use what it lists."));
    }
    EXPECT_EQ(pointer.events().size(), pointed);
    EXPECT_TRUE(std::none_of(accessibility.performed.cbegin(), accessibility.performed.cend(),
                             [](const auto& performed) { return performed.path == u"/b0"; }));
}

TEST_F(ElementActionsTest, AClickNeedsAPlaceOnScreen) {
    accessibility.node(kPid, QStringLiteral("/b2")).info.frame.reset();
    EXPECT_EQ(act(2, QStringLiteral("click")),
              QStringLiteral("“Button 2” has no position on screen. ") + assistant::tools::WindowReader::kPixelHint);
    EXPECT_TRUE(pointer.events().isEmpty());
}

// A place off the screen (or in other units than the screen's) keeps the
// pointer from getting there: nothing is clicked and the answer says so.
TEST_F(ElementActionsTest, AClickThePointerCannotDeliverIsReportedAsNotDone) {
    pointer.setUnreachable(QRect(10, 10, 100, 20));
    EXPECT_EQ(act(1, QStringLiteral("click")),
              QStringLiteral("“Button 1” was not clicked: the pointer could not reach its place on screen. ") +
                  assistant::tools::WindowReader::kPixelHint);
    EXPECT_TRUE(pointer.events().isEmpty());
}

// Any window over the element but the one read would take the click, another
// program's or the same program's (its palette, its open menu): nothing is
// pressed and the model is told, in English whatever the user's language, that
// the element is covered, never "Clicked".
TEST_F(ElementActionsTest, AClickOnACoveredElementIsReportedAsCovered) {
    const QString covered = QStringLiteral(
        " was not clicked: another window covers its place on screen. Ask the user to close that "
        "window or move it aside.");
    // Turkish, the interface's first language, last: it stays for the tests after this one.
    for (const char* language : {"en", "tr"}) {
        SCOPED_TRACE(language);
        core::Localization::shared().setLanguage(QString::fromLatin1(language));
        pointer.setCover(QRect(0, 0, 300, 300), kWindow + 1);
        EXPECT_EQ(act(1, QStringLiteral("click")), QStringLiteral("“Button 1”") + covered);
        EXPECT_EQ(act(5, QStringLiteral("open")), QStringLiteral("“Inbox”") + covered);
        EXPECT_TRUE(pointer.events().isEmpty());
    }

    pointer.setCover(QRect(0, 0, 300, 300), kWindow);
    EXPECT_EQ(act(1, QStringLiteral("click")), QStringLiteral("Clicked “Button 1”.") + kNote);
    EXPECT_EQ(pointer.events(),
              QList{Pointer::clicked(QRectF(10, 10, 100, 20).center(), platform::PointerButton::Left, 1)});
}

// A control of a popup (an open menu, a GTK 4 popover in a window of its own) lies over every window already: it is
// clicked in the popup's window, and the window read below it is not raised first, which would have its toolkit lay
// the popup out anew while the pointer goes to it.
TEST_F(ElementActionsTest, AClickOnAPopupsControlLeavesTheWindowBelowItWhereItIs) {
    constexpr quint32 kPopup = kWindow + 7;
    accessibility.node(kPid, QStringLiteral("/b1")).popupWindow = kPopup;
    // Over the element lies the popup's window, which the click is meant for.
    pointer.setCover(QRect(0, 0, 300, 300), kPopup);
    EXPECT_EQ(act(1, QStringLiteral("click")), QStringLiteral("Clicked “Button 1”.") + kNote);
    EXPECT_EQ(pointer.events(),
              QList{Pointer::clicked(QRectF(10, 10, 100, 20).center(), platform::PointerButton::Left, 1)});
    EXPECT_TRUE(applications.activatedWindows().isEmpty()) << "the window below the popup was raised";
}

// Toolkits answer an action on a disabled control as done: a control that
// reads disabled takes no action of any kind, and the answer says why.
TEST_F(ElementActionsTest, ADisabledControlTakesNoAction) {
    accessibility.node(kPid, QStringLiteral("/b0")).info.enabled = false;
    accessibility.node(kPid, QStringLiteral("/field")).info.enabled = false;
    for (const char* action : {"press", "select", "open", "click", "focus"}) {
        EXPECT_EQ(
            act(0, QString::fromLatin1(action)),
            QStringLiteral("“Button 0” is disabled, so nothing was done. Call read_ui again once the app enables it."))
            << action;
    }
    EXPECT_EQ(act(4, QStringLiteral("set_text"), QStringLiteral("x")),
              QStringLiteral("“Name” is disabled, so nothing was done. Call read_ui again once the app enables it."));
    EXPECT_TRUE(accessibility.performed.isEmpty());
    EXPECT_TRUE(pointer.events().isEmpty());
    EXPECT_TRUE(keys.events().isEmpty());
    EXPECT_TRUE(pauses.isEmpty());
}

// What the user cannot see takes no action: an element with no size (hidden,
// on a page not shown), one outside its window, one whose window is not on
// screen, and one behind a modal dialog of its program.
TEST_F(ElementActionsTest, AControlTheUserCannotUseTakesNoAction) {
    const QString notShown = QStringLiteral(
        "“Button 0” is not shown on screen now (hidden, on a page or tab not shown, or in a closed window), so nothing "
        "was done. Call read_ui again and use what it lists.");
    const auto expectRefused = [&](const QString& answer) {
        for (const char* action : {"press", "open", "click", "focus"}) {
            EXPECT_EQ(act(0, QString::fromLatin1(action)), answer) << action;
        }
        EXPECT_TRUE(std::none_of(accessibility.performed.cbegin(), accessibility.performed.cend(),
                                 [](const auto& performed) { return performed.what != u"scroll"; }));
        EXPECT_TRUE(pointer.events().isEmpty());
    };
    platform::MemoryAccessibility::Node& button = accessibility.node(kPid, QStringLiteral("/b0"));
    button.actions = {platform::AccessibleAction::Press, platform::AccessibleAction::Open};
    button.info.frame = QRect(10, 10, 0, 0);
    expectRefused(notShown);
    button.info.frame = QRect(900, 10, 100, 20);
    expectRefused(notShown);

    button.info.frame = QRect(10, 10, 100, 20);
    applications.block(kPid, kWindow, {platform::WindowBlock::Kind::NotShown});
    expectRefused(QStringLiteral(
        "The window of “Button 0” is not on screen (closed, hidden or minimised), so nothing was done. Call read_ui "
        "again."));
    applications.block(kPid, kWindow, {platform::WindowBlock::Kind::Modal, QStringLiteral("Onay")});
    expectRefused(QStringLiteral(
        "“Button 0” cannot be used now: the app's dialog “Onay” takes all its input until it is answered. Nothing was "
        "done; call read_ui to read that dialog."));

    applications.block(kPid, kWindow, {});
    EXPECT_EQ(act(0, QStringLiteral("press")), QStringLiteral("Pressed “Button 0”.") + kNote);
}

// An accessibility action reaches a control whatever lies over it: a press
// needs the element's place uncovered, as a click does, once its program is
// raised; a window merely in front goes behind it then.
TEST_F(ElementActionsTest, APressOnACoveredControlIsRefusedAsAClickIs) {
    pointer.setCover(QRect(0, 0, 300, 300), kWindow + 1);
    EXPECT_EQ(act(0, QStringLiteral("press")),
              QStringLiteral("“Button 0” was not pressed: another window covers its place on screen. Ask the user to "
                             "close that window or move it aside."));
    EXPECT_EQ(applications.activations(), QList<qint64>{kPid});
    EXPECT_EQ(pauses, QList{150ms});
    EXPECT_EQ(act(4, QStringLiteral("set_text"), QStringLiteral("x")),
              QStringLiteral("“Name” was not typed into: another window covers its place on screen. Ask the user to "
                             "close that window or move it aside."));
    EXPECT_TRUE(accessibility.performed.isEmpty() ||
                std::all_of(accessibility.performed.cbegin(), accessibility.performed.cend(),
                            [](const auto& performed) { return performed.what == u"scroll"; }));
    EXPECT_TRUE(keys.events().isEmpty());

    pauses.clear();
    pointer.setCover(QRect(0, 0, 300, 300), kWindow);
    EXPECT_EQ(act(0, QStringLiteral("press")), QStringLiteral("Pressed “Button 0”.") + kNote);
    EXPECT_EQ(pauses, QList{450ms});
}

// A row shows the texts below it and has often no name of its own: the text
// it shows now must be the one the read showed.
TEST_F(ElementActionsTest, ARowShowingAnotherTextIsNotActedOn) {
    accessibility.removeApplication(kPid);
    window();
    buttons(5);
    add(QStringLiteral("/w"), QStringLiteral("/item"), info(Role::Row, QString(), QRect(0, 100, 400, 40)));
    add(QStringLiteral("/item"), QStringLiteral("/item/label"),
        info(Role::StaticText, QStringLiteral("Öğe bir"), QRect(0, 100, 400, 40)));
    ASSERT_TRUE(read().contains(QStringLiteral("5 row \"Öğe bir\"")));
    accessibility.node(kPid, QStringLiteral("/item/label")).info.name = QStringLiteral("Öğe iki");
    for (const char* action : {"click", "press", "open"}) {
        EXPECT_EQ(act(5, QString::fromLatin1(action), {}, false, QStringLiteral("Öğe bir")),
                  QStringLiteral("“Öğe bir” is now “Öğe iki”. Nothing was done; call read_ui again and use its "
                                 "numbers."))
            << action;
    }
    EXPECT_TRUE(pointer.events().isEmpty());
    accessibility.node(kPid, QStringLiteral("/item/label")).info.name = QStringLiteral("Öğe bir");
    EXPECT_EQ(act(5, QStringLiteral("click"), {}, false, QStringLiteral("Öğe bir")),
              QStringLiteral("Clicked “Öğe bir”.") + kNote);
}

// Inside the element's own window a popover or an overlay may take the press
// that the window system would hand to that window: nothing is pressed and the
// model is told what lies there. The press goes ahead where the program says
// the element is on top, or cannot tell.
TEST_F(ElementActionsTest, AClickOnAnElementCoveredInsideItsWindowIsReportedAsCovered) {
    using Kind = platform::PressTarget::Kind;
    QList<std::pair<QString, QPoint>> asked;
    platform::PressTarget answer{Kind::Other, QStringLiteral("Popover düğmesi")};
    accessibility.pressTargets = [&](const platform::AccessibleElement& element, QPoint point) {
        asked.append({element.path, point});
        return answer;
    };
    EXPECT_EQ(act(1, QStringLiteral("click")),
              QStringLiteral("“Button 1” was not clicked: “Popover düğmesi” of the same window lies over its place on "
                             "screen, such as a popover or panel. Nothing was done; close it (escape often does) or "
                             "call read_ui again."));
    answer = {Kind::Other, QString()};
    EXPECT_EQ(act(5, QStringLiteral("open")),
              QStringLiteral("“Inbox” was not clicked: another part of the app's window lies over its place on "
                             "screen, such as a popover or panel. Nothing was done; close it (escape often does) or "
                             "call read_ui again."));
    EXPECT_TRUE(pointer.events().isEmpty());
    // The centre of each element's place, where the pointer would press.
    EXPECT_EQ(asked, (QList<std::pair<QString, QPoint>>{{QStringLiteral("/b1"), QPoint(60, 20)},
                                                        {QStringLiteral("/row"), QPoint(200, 120)}}));

    for (const Kind kind : {Kind::Element, Kind::Unknown}) {
        answer = {kind, QString()};
        EXPECT_EQ(act(1, QStringLiteral("click")), QStringLiteral("Clicked “Button 1”.") + kNote);
    }
    EXPECT_EQ(pointer.events().size(), 2);
}

// An open menu takes a click anywhere else in its program, and the part of the window it hides may tell it is not
// drawn: the menu is then the reason told, and nothing is clicked. With the menu closed, a part not drawn is told as
// such, and one the program says is on top is clicked.
TEST_F(ElementActionsTest, AClickWhereAnOpenMenuHidesTheElementIsRefusedForTheMenu) {
    using Kind = platform::PressTarget::Kind;
    platform::PressTarget there{Kind::NotShown, QString()};
    accessibility.pressTargets = [&](const platform::AccessibleElement&, QPoint) { return there; };
    std::optional<QString> menu = QStringLiteral("Dosya");
    accessibility.openPopups = [&](const platform::AccessibleElement&) { return menu; };
    EXPECT_EQ(act(1, QStringLiteral("click")),
              QStringLiteral("“Button 1” was not clicked: the app's open menu “Dosya” would take the click and only "
                             "close. Nothing was done; pick an item of that menu, or close it (escape often does) and "
                             "call read_ui again."));
    menu.reset();
    EXPECT_EQ(
        act(1, QStringLiteral("click")),
        QStringLiteral("“Button 1” is not shown on screen now (hidden, on a page or tab not shown, or in a closed "
                       "window), so nothing was done. Call read_ui again and use what it lists."));
    EXPECT_TRUE(pointer.events().isEmpty());
    there = {Kind::Element, QString()};
    EXPECT_EQ(act(1, QStringLiteral("click")), QStringLiteral("Clicked “Button 1”.") + kNote);
    EXPECT_EQ(pointer.events().size(), 1);
}

// An accessibility action reaches a control under a popover or a panel of its
// own window all the same: no action of any kind is done there, and the answer
// names what lies over it. A popover just closed may still answer at its old
// place until its program is in front: the place is asked again once it is.
TEST_F(ElementActionsTest, AnyActionOnAnElementCoveredInsideItsWindowIsRefusedAsAClickIs) {
    using Kind = platform::PressTarget::Kind;
    accessibility.node(kPid, QStringLiteral("/b0")).actions = {platform::AccessibleAction::Press,
                                                               platform::AccessibleAction::Open};
    accessibility.pressTargets = [](const platform::AccessibleElement&, QPoint) {
        return platform::PressTarget{Kind::Other, QStringLiteral("Popover düğmesi")};
    };
    const QString lies = QStringLiteral(
        ": “Popover düğmesi” of the same window lies over its place on screen, such as a popover or panel. Nothing was "
        "done; close it (escape often does) or call read_ui again.");
    for (const auto& [action, done] : {std::pair{"press", "pressed"}, std::pair{"select", "selected"},
                                       std::pair{"open", "opened"}, std::pair{"focus", "focused"}}) {
        EXPECT_EQ(act(0, QString::fromLatin1(action)),
                  QStringLiteral("“Button 0” was not ") + QString::fromLatin1(done) + lies)
            << action;
    }
    EXPECT_EQ(act(4, QStringLiteral("set_text"), QStringLiteral("x")),
              QStringLiteral("“Name” was not typed into") + lies);
    EXPECT_TRUE(std::all_of(accessibility.performed.cbegin(), accessibility.performed.cend(),
                            [](const auto& performed) { return performed.what == u"scroll"; }));
    EXPECT_TRUE(keys.events().isEmpty());
    EXPECT_TRUE(pointer.events().isEmpty());
    // Asked again once the program was raised.
    EXPECT_EQ(applications.activations().size(), 5);

    accessibility.pressTargets = [this](const platform::AccessibleElement&, QPoint) {
        return applications.activations().size() > 5 ? platform::PressTarget{Kind::Element, QString()}
                                                     : platform::PressTarget{Kind::Other, QString()};
    };
    EXPECT_EQ(act(0, QStringLiteral("press")), QStringLiteral("Pressed “Button 0”.") + kNote);
}

// A program that stops answering leaves its elements unreadable as if they
// were gone: the model is told the program did not answer, and nothing is done
// by any action. An element that is really gone is still told so.
TEST_F(ElementActionsTest, AnElementOfAProgramThatDoesNotAnswerIsNotActedOn) {
    accessibility.answering = false;
    const QString noAnswer = QStringLiteral(
        " was not acted on: the app did not answer. Nothing was done; it may be busy, so wait a moment and call "
        "read_ui "
        "again.");
    for (const char* action : {"press", "click", "open", "focus", "set_text"}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(act(0, QString::fromLatin1(action), QStringLiteral("x")), QStringLiteral("“Button 0”") + noAnswer);
    }
    EXPECT_TRUE(pointer.events().isEmpty());
    EXPECT_TRUE(accessibility.performed.isEmpty());
    EXPECT_TRUE(keys.events().isEmpty());

    accessibility.answering = true;
    accessibility.node(kPid, QStringLiteral("/b2")).readable = false;
    EXPECT_EQ(act(2, QStringLiteral("press")),
              QStringLiteral("“Button 2” is no longer in the window. Nothing was done; call read_ui again."));
}

// A program that closes the window read, its last, answers nothing while it ends: the model is told the window went,
// whatever the action, not that the program may be busy.
TEST_F(ElementActionsTest, AnActInAWindowGoneFromTheScreenIsToldTheWindowWent) {
    accessibility.answering = false;
    applications.block(kPid, kWindow, {platform::WindowBlock::Kind::NotShown});
    for (const auto& [action, done] : {std::pair{"press", "pressed"}, {"click", "clicked"}, {"focus", "focused"}}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(act(0, QString::fromLatin1(action)),
                  QStringLiteral("“Button 0” was not ") + QString::fromLatin1(done) +
                      QStringLiteral(": the window it was read from was closed since, and the element with it. "
                                     "Nothing was done; call read_ui again."));
    }
    EXPECT_TRUE(pointer.events().isEmpty());
    EXPECT_TRUE(accessibility.performed.isEmpty());
}

TEST_F(ElementActionsTest, FocusAndUnknownActions) {
    EXPECT_EQ(act(3, QStringLiteral("focus")), QStringLiteral("Focused “Button 3”.") + kNote);
    EXPECT_EQ(act(3, QStringLiteral("Press")), QStringLiteral("Unknown action Press."));
}

// A toolkit may answer a focus request without moving its focus.
TEST_F(ElementActionsTest, FocusIsSaidOnlyWhenTheControlTookIt) {
    accessibility.focus(accessibility.element(kPid, QStringLiteral("/field")));
    accessibility.node(kPid, QStringLiteral("/b3")).takesFocus = false;
    EXPECT_EQ(act(3, QStringLiteral("focus")),
              QStringLiteral("“Button 3” did not take the keyboard focus. Its window was brought to the front; nothing "
                             "else changed. Click it instead, or call read_ui to see which control has the focus."));
    EXPECT_EQ(applications.activatedWindows(), QList<quint32>{kWindow});
    EXPECT_TRUE(accessibility.node(kPid, QStringLiteral("/field")).info.focused);
    EXPECT_TRUE(keys.events().isEmpty());
    EXPECT_TRUE(pointer.events().isEmpty());
}

TEST_F(ElementActionsTest, SetTextTypesIntoAnEmptyFieldWithoutClearingIt) {
    EXPECT_EQ(act(4, QStringLiteral("set_text"), QStringLiteral("Işık\nğüş")),
              QStringLiteral("Typed into “Name”. The field now reads “Işık\nğüş”.") + kNote);
    EXPECT_EQ(keys.events(), (QList{Key::typed(QStringLiteral("Işık")),
                                    Key::pressed(platform::keys::Return, platform::KeyModifier::Shift),
                                    Key::typed(QStringLiteral("ğüş"))}));
    EXPECT_EQ(pauses, (QList{150ms, 250ms, 450ms}));
}

TEST_F(ElementActionsTest, SetTextClearsAFilledFieldAndSubmits) {
    accessibility.node(kPid, QStringLiteral("/field")).info.value = QStringLiteral("old");
    EXPECT_EQ(act(4, QStringLiteral("set_text"), QStringLiteral("new"), true),
              QStringLiteral("Typed into “Name” and pressed Return. The field now reads “new”.") + kNote);
    EXPECT_EQ(keys.events(), (QList{Key::pressed(platform::keys::A, platform::KeyModifier::Control),
                                    Key::pressed(platform::keys::BackSpace), Key::typed(QStringLiteral("new")),
                                    Key::pressed(platform::keys::Return)}));
    EXPECT_EQ(pauses, (QList{150ms, 60ms, 80ms, 250ms, 350ms, 450ms}));
}

TEST_F(ElementActionsTest, SetTextTypesAgainAndThenSetsTheValueWhenTypingDoesNotTake) {
    keys.swallows = true;
    EXPECT_EQ(act(4, QStringLiteral("set_text"), QStringLiteral("hello")),
              QStringLiteral("Typed into “Name”. The field now reads “hello”.") + kNote);
    EXPECT_EQ(keys.events(), (QList{Key::typed(QStringLiteral("hello")), Key::typed(QStringLiteral("hello"))}));
    ASSERT_FALSE(accessibility.performed.isEmpty());
    EXPECT_EQ(accessibility.performed.last().what, QStringLiteral("set_text"));
}

TEST_F(ElementActionsTest, SetTextIntoAFieldWithoutTextSkipsClearingAndVerifying) {
    EXPECT_EQ(act(6, QStringLiteral("set_text"), QStringLiteral("hello")),
              QStringLiteral("Typed into “Plain”. The field now reads “”.") + kNote);
    EXPECT_EQ(keys.events(), QList{Key::typed(QStringLiteral("hello"))});
}

// A field without a name is listed by what it holds: once typed into, it is still the field the read listed.
TEST_F(ElementActionsTest, AFieldListedByWhatItHoldsIsActedOnAgainAfterTyping) {
    auto unnamed = info(Role::TextField, QString(), QRect(20, 200, 200, 30));
    unnamed.value = QString();
    unnamed.editable = true;
    add(QStringLiteral("/w"), QStringLiteral("/unnamed"), unnamed);  // id 7
    ASSERT_TRUE(read().contains(QStringLiteral("\n7 text field")));
    keys.focusedPath = QStringLiteral("/unnamed");
    EXPECT_EQ(act(7, QStringLiteral("set_text"), QStringLiteral("Ayşe")),
              QStringLiteral("Typed into 7. The field now reads “Ayşe”.") + kNote);
    EXPECT_EQ(act(7, QStringLiteral("set_text"), QStringLiteral("Ayşe Yılmaz")),
              QStringLiteral("Typed into 7. The field now reads “Ayşe Yılmaz”.") + kNote);
    EXPECT_EQ(act(7, QStringLiteral("focus")), QStringLiteral("Focused 7.") + kNote);
}

// Keys sent to a button would press it, and keys meant for a label reach
// whatever control holds the focus: nothing is typed, focused or set.
TEST_F(ElementActionsTest, SetTextTypesNothingIntoWhatTakesNoTyping) {
    auto readOnly = info(Role::TextField, QStringLiteral("Fixed"));
    readOnly.value = QStringLiteral("fixed");
    add(QStringLiteral("/w"), QStringLiteral("/fixed"), readOnly);                                           // id 7
    add(QStringLiteral("/w"), QStringLiteral("/label"), info(Role::StaticText, QStringLiteral("Caption")));  // id 8
    ASSERT_TRUE(read().startsWith(QStringLiteral("Window")));
    accessibility.performed.clear();
    for (const auto& [id, label] : {std::pair{1, "Button 1"}, std::pair{7, "Fixed"}, std::pair{8, "Caption"}}) {
        EXPECT_EQ(act(id, QStringLiteral("set_text"), QStringLiteral("x y"), true),
                  QStringLiteral("“") + QString::fromUtf8(label) +
                      QStringLiteral("” takes no typing (it is not an editable text field, or it is read-only), so "
                                     "nothing was typed. Call read_ui again and use a text field it lists."));
    }
    EXPECT_TRUE(keys.events().isEmpty());
    EXPECT_TRUE(std::none_of(accessibility.performed.cbegin(), accessibility.performed.cend(),
                             [](const auto& performed) { return performed.what != u"scroll"; }));
    EXPECT_EQ(fieldValue(), QString());
}

// Keys go to the control holding the keyboard focus: a field that takes it
// neither when asked nor when clicked gets nothing typed, and neither does the
// control that has it; the answer tells the click.
TEST_F(ElementActionsTest, SetTextTypesNothingWhenTheFieldDoesNotTakeTheFocus) {
    accessibility.focus(accessibility.element(kPid, QStringLiteral("/field")));
    accessibility.node(kPid, QStringLiteral("/plain")).takesFocus = false;
    EXPECT_EQ(act(6, QStringLiteral("set_text"), QStringLiteral("hello")),
              QStringLiteral("“Plain” did not take the keyboard focus, not even when clicked, so nothing was typed: "
                             "the keys would have gone to another control. Its window was brought to the front and "
                             "the field was clicked once, the pointer left on it; nothing else changed. Call read_ui "
                             "to see which control has the focus."));
    EXPECT_TRUE(keys.events().isEmpty());
    EXPECT_EQ(fieldValue(), QString());
    EXPECT_EQ(pointer.events(),
              QList{Pointer::clicked(QRectF(10, 10, 100, 20).center(), platform::PointerButton::Left, 1)});
    EXPECT_EQ(pauses, (QList{150ms, 150ms, 150ms, 150ms}));
}

// GTK 4 moves its focus for no assistive program: a field found showing and
// uncovered is focused by a click on its own place, as set_text focuses it; one
// that a click does not focus either is refused, the click told.
TEST_F(ElementActionsTest, FocusClicksAFieldThatTakesTheFocusOnlyFromAClick) {
    platform::MemoryAccessibility::Node& field = accessibility.node(kPid, QStringLiteral("/field"));
    field.takesFocus = false;
    pointer.onClick = [&](const QRect& area) {
        if (area == QRect(20, 40, 200, 30)) field.info.focused = true;
    };
    EXPECT_EQ(act(4, QStringLiteral("focus")), QStringLiteral("Focused “Name”.") + kNote);
    EXPECT_EQ(pointer.events(),
              QList{Pointer::clicked(QRectF(20, 40, 200, 30).center(), platform::PointerButton::Left, 1)});
    EXPECT_TRUE(keys.events().isEmpty());

    accessibility.node(kPid, QStringLiteral("/plain")).takesFocus = false;
    EXPECT_EQ(act(6, QStringLiteral("focus")),
              QStringLiteral("“Plain” did not take the keyboard focus, not even when clicked. Its window was brought "
                             "to the front and the field was clicked once, the pointer left on it; nothing else "
                             "changed. Call read_ui to see which control has the focus."));
    EXPECT_EQ(pointer.events().size(), 2);
}

// GTK 4 moves its focus for no assistive program: a field found showing and
// uncovered is clicked at its own place, and typed into once that gives it
// the focus, as the user's click would. Nothing is clicked where the focus
// request is enough.
TEST_F(ElementActionsTest, SetTextClicksAFieldThatTakesTheFocusOnlyFromAClick) {
    platform::MemoryAccessibility::Node& field = accessibility.node(kPid, QStringLiteral("/field"));
    field.takesFocus = false;
    pointer.onClick = [&](const QRect& area) {
        if (area == QRect(20, 40, 200, 30)) field.info.focused = true;
    };
    EXPECT_EQ(act(4, QStringLiteral("set_text"), QStringLiteral("merhaba")),
              QStringLiteral("Typed into “Name”. The field now reads “merhaba”.") + kNote);
    EXPECT_EQ(pointer.events(),
              QList{Pointer::clicked(QRectF(20, 40, 200, 30).center(), platform::PointerButton::Left, 1)});
    EXPECT_EQ(keys.events(), QList{Key::typed(QStringLiteral("merhaba"))});

    field.takesFocus = true;
    field.info.value = QString();
    ASSERT_TRUE(act(4, QStringLiteral("set_text"), QStringLiteral("x")).startsWith(QStringLiteral("Typed into")));
    EXPECT_EQ(pointer.events().size(), 1);
}

// An editable combo box types through its text child, which holds the focus.
TEST_F(ElementActionsTest, SetTextTypesIntoAFieldWhoseTextChildHoldsTheFocus) {
    add(QStringLiteral("/w"), QStringLiteral("/combo"), info(Role::ComboBox, QStringLiteral("City")));  // id 7
    auto inner = info(Role::TextField);
    inner.value = QString();
    inner.editable = true;
    add(QStringLiteral("/combo"), QStringLiteral("/combo/text"), inner);
    accessibility.node(kPid, QStringLiteral("/combo")).takesFocus = false;
    accessibility.focus(accessibility.element(kPid, QStringLiteral("/combo/text")));
    keys.focusedPath = QStringLiteral("/combo/text");
    ASSERT_TRUE(read().startsWith(QStringLiteral("Window")));
    ASSERT_TRUE(act(7, QStringLiteral("set_text"), QStringLiteral("Ankara"), false, QStringLiteral("City"))
                    .startsWith(QStringLiteral("Typed into “City”.")));
    EXPECT_EQ(accessibility.node(kPid, QStringLiteral("/combo/text")).info.value, QStringLiteral("Ankara"));
}

TEST_F(ElementActionsTest, SetTextTakesAtMostTwoThousandCharacters) {
    EXPECT_EQ(act(4, QStringLiteral("set_text"), QString(2001, QLatin1Char('a'))), QStringLiteral("Text is too long."));
    EXPECT_TRUE(keys.events().isEmpty());
    EXPECT_TRUE(
        act(4, QStringLiteral("set_text"), QString(2000, QLatin1Char('a'))).startsWith(QStringLiteral("Typed")));
}

TEST_F(ElementActionsTest, LongNamesAreCutInTheTexts) {
    const QString name = QString(70, QLatin1Char('n'));
    accessibility.removeApplication(kPid);
    window();
    buttons(5);
    add(QStringLiteral("/w"), QStringLiteral("/long"), info(Role::Button, name));
    accessibility.node(kPid, QStringLiteral("/long")).actions = {platform::AccessibleAction::Press};
    read();
    EXPECT_EQ(act(5, QStringLiteral("press")),
              QStringLiteral("Pressed “") + QString(60, QLatin1Char('n')) + QStringLiteral("”.") + kNote);
}

}  // namespace
}  // namespace tavlo::test

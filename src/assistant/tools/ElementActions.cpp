#include "assistant/tools/ElementActions.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "assistant/tools/ScreenApplications.h"
#include "assistant/tools/ZiboKeyboard.h"
#include "core/Text.h"
#include "platform/DesktopApplications.h"
#include "platform/SyntheticPointer.h"

namespace tavlo::assistant::tools {
namespace {

using namespace std::chrono_literals;
using platform::AccessibleAction;
using platform::AccessibleRole;
using platform::ActionOutcome;

const QString kCheckNote = QStringLiteral(" Call read_ui again to check the result before telling the user it worked.");

// What a refusal after the focus request did leaves changed: the pointer is back where it was.
const QString kOnlyRaised = QStringLiteral(" Its window was brought to the front; nothing else changed.");

const QString kNotShown = QStringLiteral(
    " is not shown on screen now (hidden, on a page or tab not shown, or in a closed window), so nothing was done. "
    "Call read_ui again and use what it lists.");

const QString kNoAnswer = QStringLiteral(
    " was not acted on: the app did not answer. Nothing was done; it may be busy, so wait a moment and call read_ui "
    "again.");

const QString kScrolledAway = QStringLiteral(
    " was not acted on: it is scrolled out of sight in its list or pane, so nothing was done. Scroll that list until "
    "it shows (the mouse wheel over the list, or the arrow keys in it), then call read_ui again.");

// Whether a list shows enough of an element for a click to land on it: half of it, or 16 pixels each way.
bool enoughShown(const QRect& shown, const QRect& frame) {
    constexpr int kEnough = 16;
    return shown.width() >= std::min(kEnough, (frame.width() + 1) / 2) &&
           shown.height() >= std::min(kEnough, (frame.height() + 1) / 2);
}

// Whether the program itself answers over the accessibility bus.
bool applicationAnswers(platform::Accessibility& accessibility, qint64 pid) {
    const auto application = accessibility.application(pid);
    return application && accessibility.read({*application}).value(0).has_value();
}

// How the model is told which element was meant.
QString elementLabel(int id, const QString& name) {
    if (name.isEmpty()) return QString::number(id);
    return QStringLiteral("“") + core::graphemePrefix(name, 60) + QStringLiteral("”");
}

QString folded(const QString& text) {
    return core::fold(text);
}

QString trimmedOfBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text.at(start))) ++start;
    while (end > start && blank(text.at(end - 1))) --end;
    return text.mid(start, end - start);
}

// How a refusal names what was not done.
std::optional<QString> doneWord(const QString& action) {
    static const QHash<QString, QString> words{
        {QStringLiteral("press"), QStringLiteral("pressed")},
        {QStringLiteral("select"), QStringLiteral("selected")},
        {QStringLiteral("open"), QStringLiteral("opened")},
        {QStringLiteral("click"), QStringLiteral("clicked")},
        {QStringLiteral("focus"), QStringLiteral("focused")},
        {QStringLiteral("set_text"), QStringLiteral("typed into")},
    };
    const auto found = words.constFind(action);
    if (found == words.cend()) return std::nullopt;
    return *found;
}

// Why the pointer would not reach the element; empty when it would.
QString unreached(platform::AreaClick reached, const QString& label, const QString& done) {
    switch (reached) {
        case platform::AreaClick::Unreachable:
            return label + QStringLiteral(" was not ") + done +
                   QStringLiteral(": the pointer could not reach its place on screen. ") + WindowReader::kPixelHint;
        case platform::AreaClick::Covered:
            return label + QStringLiteral(" was not ") + done +
                   QStringLiteral(
                       ": another window covers its place on screen. Ask the user to close that window or move it "
                       "aside.");
        case platform::AreaClick::Clicked:
            break;
    }
    return {};
}

// Whether the action reaches the element through the pointer, whose click checks its place itself.
bool actsByPointer(const QString& action, AccessibleRole role) {
    return action == u"click" ||
           (role == AccessibleRole::Row && (action == u"press" || action == u"select" || action == u"open"));
}

// What a field holds, compared loosely: words joined by single spaces, lower case.
QString looseFieldText(const QString& text) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return text.split(whiteSpace, Qt::SkipEmptyParts).join(QLatin1Char(' ')).toLower();
}

// The element and the parts inside it, a few levels down: an editable combo box takes typing through its text
// child, and a toolkit may hand the keyboard focus to such a child rather than to the box.
QList<platform::AccessibleInfo> fieldParts(platform::Accessibility& accessibility,
                                           const platform::AccessibleElement& element) {
    constexpr qsizetype kMaxParts = 16;
    QList<platform::AccessibleInfo> parts;
    QList<platform::AccessibleElement> level{element};
    while (!level.isEmpty()) {
        QList<platform::AccessibleElement> below;
        for (const auto& info : accessibility.read(level)) {
            if (!info) continue;
            parts.append(*info);
            below += info->children;
        }
        level = below.mid(0, std::max<qsizetype>(kMaxParts - parts.size(), 0));
    }
    return parts;
}

bool takesTyping(const QList<platform::AccessibleInfo>& parts) {
    return std::any_of(parts.cbegin(), parts.cend(), [](const auto& part) { return part.editable; });
}

// Keys go wherever the keyboard focus is, whatever was asked to take it.
bool typingReaches(const QList<platform::AccessibleInfo>& parts) {
    return std::any_of(parts.cbegin(), parts.cend(), [](const auto& part) { return part.editable && part.focused; });
}

// A field without a name of its own is listed by what it holds, which typing into it changes: it stays the same field.
bool listedByWhatItHolds(AccessibleRole role, const WindowReader::Info& info) {
    return WindowReader::isField(role) && info.name.isEmpty();
}

bool holdsFocus(const QList<platform::AccessibleInfo>& parts) {
    return std::any_of(parts.cbegin(), parts.cend(), [](const auto& part) { return part.focused; });
}

// What a control that a click or a press left showing as before is answered with. A row's list may select nothing
// and the click may have set off something else; a mixed check box may have changed underneath.
QString unchangedAnswer(const QString& label, const platform::ToggleState& before, const QString& done) {
    const QString look = QStringLiteral(" Nothing else was done; call read_ui again to see what is shown.");
    if (before.selects) {
        return label + QStringLiteral(" was ") + done +
               QStringLiteral(
                   ", yet it is not selected: the app did not select it. Call read_ui again to see what "
                   "the click did, if anything.");
    }
    if (before.mixed) {
        return label + QStringLiteral(" did not change: it was ") + done +
               QStringLiteral(", yet it still shows mixed (neither on nor off), so the app shows no change.") + look;
    }
    const QString shows = before.expands ? (before.on ? QStringLiteral("expanded") : QStringLiteral("collapsed"))
                                         : (before.on ? QStringLiteral("on") : QStringLiteral("off"));
    return label + QStringLiteral(" did not change: it was ") + done + QStringLiteral(", yet it is still ") + shows +
           QStringLiteral(", so the app did not take it.") + look;
}

}  // namespace

ElementActions::ElementActions(WindowReader& reader, platform::DesktopApplications& applications,
                               ZiboKeyboard& keyboard, platform::SyntheticPointer& pointer, WindowReader::Pause pause)
    : reader_(reader), applications_(applications), keyboard_(keyboard), pointer_(pointer), pause_(std::move(pause)) {}

bool ElementActions::matches(const QString& expected, const QString& actual) {
    const QString wanted = trimmedOfBlanks(folded(expected));
    if (wanted.isEmpty() || actual.isEmpty()) return true;
    const QString listed = folded(actual);
    if (listed.contains(wanted)) return true;
    return wanted.contains(core::graphemePrefix(listed, 40));
}

QString ElementActions::act(qint64 id, const QString& action, const QString& text, bool submit,
                            const QString& expected) {
    const WindowReader::Table table = reader_.table();
    if (id < 0 || id >= table.entries.size()) {
        return QStringLiteral("No element %1 in the latest read_ui; call read_ui again and use its numbers.").arg(id);
    }
    const WindowReader::Entry entry = table.entries.at(id);
    const auto application = applications_.application(table.pid);
    if (!application) return QStringLiteral("That app has quit; call read_ui again.");
    // The table may come from an earlier target than the current one.
    if (isTerminal(application->applicationClass)) return QStringLiteral("Zibo does not act in terminals.");
    if (isPrivateApplication(application->applicationClass)) {
        return QStringLiteral("This is a password app; Zibo does not act in it.");
    }
    if (!matches(expected, entry.name)) {
        return QStringLiteral(
                   "Element %1 is “%2”, not “%3”. Nothing was done; find the right number in the latest "
                   "read_ui.")
            .arg(QString::number(id), core::graphemePrefix(entry.name, 80), core::graphemePrefix(expected, 80));
    }
    const QString label = elementLabel(id, entry.name);
    const std::optional<QString> done = doneWord(action);
    if (!done) return QStringLiteral("Unknown action ") + action + QLatin1Char('.');
    if (action == u"set_text" && core::graphemeCount(text) > kMaxText) return QStringLiteral("Text is too long.");
    // Applications need not tell of a rename or a removal: the number may name another control by now.
    const QString windowClosed =
        label + QStringLiteral(" was not ") + *done +
        QStringLiteral(
            ": the window it was read from was closed since, and the element with it. Nothing was done; call read_ui "
            "again.");
    const auto [current, window] = reader_.current(entry.element);
    if (!current) {
        // An element that does not answer may be gone, or its whole program may be stalled; a program that closes
        // its last window may be ending.
        if (readWindowGone(table)) return windowClosed;
        if (!applicationAnswers(reader_.accessibility(), table.pid)) return label + kNoAnswer;
        return label + QStringLiteral(" is no longer in the window. Nothing was done; call read_ui again.");
    }
    // A window closed and opened again may be another window to its toolkit (GTK 4 makes its accessible anew): what
    // was read in the one closed went with it, even where the element still answers.
    if (table.element && !window) {
        if (!readWindowGone(table) && !applicationAnswers(reader_.accessibility(), table.pid)) {
            return label + kNoAnswer;
        }
        return windowClosed;
    }
    if (current->name != entry.name && !listedByWhatItHolds(entry.role, current->info)) {
        return label + QStringLiteral(" is now “%1”. Nothing was done; call read_ui again and use its numbers.")
                           .arg(core::graphemePrefix(current->name, 80));
    }
    // Toolkits answer an action on a disabled control as done, though the control ignores it.
    if (!current->info.enabled) {
        return label + QStringLiteral(" is disabled, so nothing was done. Call read_ui again once the app enables it.");
    }
    // Keys sent to a button or a check box would press or toggle it; to a label, they reach some other control.
    if (action == u"set_text" && !takesTyping(fieldParts(reader_.accessibility(), entry.element))) {
        return label + QStringLiteral(
                           " takes no typing (it is not an editable text field, or it is read-only), so nothing was "
                           "typed. Call read_ui again and use a text field it lists.");
    }
    const Place place = placeFor(entry, table, window, label, action, *done);
    if (!place.refusal.isEmpty()) return place.refusal;
    // A control that toggles is judged by what it shows: a click on a part that takes none changes nothing, and a
    // radio button or a row already on stays on.
    std::optional<platform::ToggleState> before;
    if (table.element && (action == u"click" || action == u"press" || action == u"select")) {
        before = reader_.accessibility().toggleState(*table.element, entry.element);
        if (before && before->on && (entry.role == AccessibleRole::RadioButton || before->selects)) before.reset();
    }
    const QString answer = actAt(entry, table, label, place.frame, action, text, submit);
    if (!before) return answer;
    return toggledAsAnswered(entry, table, label, *before, answer);
}

QString ElementActions::actAt(const WindowReader::Entry& entry, const WindowReader::Table& table, const QString& label,
                              const QRect& frame, const QString& action, const QString& text, bool submit) {
    platform::Accessibility& accessibility = reader_.accessibility();

    if (action == u"press" || action == u"select" || action == u"open") {
        const bool open = action == u"open";
        const ActionOutcome outcome =
            entry.role == AccessibleRole::Row
                ? ActionOutcome::NotDone
                : accessibility.perform(entry.element, open ? AccessibleAction::Open : AccessibleAction::Press);
        const QString pressed = (open ? QStringLiteral("Opened ") : QStringLiteral("Pressed ")) + label;
        if (outcome == ActionOutcome::Done) return checked(pressed + QLatin1Char('.'));
        // The program has the action and works on it; a click now would do it a second time.
        if (outcome == ActionOutcome::Unanswered) {
            return checked(pressed +
                           QStringLiteral(". The app has not answered yet: it may still be busy with it, or be showing "
                                          "a menu or dialog it opened."));
        }
        // A menu's title (an element holding a menu of its own) opens with one click, as the user's; a second would
        // close it again. Anything else opens as a file manager's row does, with a double click.
        if (open && entry.role != AccessibleRole::Row && accessibility.menuShown(entry.element).has_value()) {
            return openByClick(entry, table, label, frame);
        }
        return click(entry, table, label, frame, open ? 2 : 1);
    }
    if (action == u"click") return click(entry, table, label, frame, 1);
    if (action == u"focus") {
        // A toolkit may refuse to move its focus for an assistive program, and answers the request all the same.
        if (!takeFocus(entry.element, table, holdsFocus)) {
            // Only a field is clicked for its focus: a click would press a button, toggle a box or open a row.
            if (table.window == 0 || !takesTyping(fieldParts(accessibility, entry.element))) {
                return label + QStringLiteral(" did not take the keyboard focus.") + kOnlyRaised +
                       QStringLiteral(" Click it instead, or call read_ui to see which control has the focus.");
            }
            if (const auto refusal = focusByClick(entry, table, label, frame, QStringLiteral("focused"),
                                                  QStringLiteral("."), holdsFocus)) {
                return *refusal;
            }
        }
        return checked(QStringLiteral("Focused ") + label + QLatin1Char('.'));
    }
    return fill(entry, table, label, frame, text, submit);
}

// A control the user cannot see or reach takes no action: accessibility
// actions and typing would reach it all the same, and a click would land on
// whatever lies at its place.
ElementActions::Place ElementActions::placeFor(const WindowReader::Entry& entry, const WindowReader::Table& table,
                                               const std::optional<WindowReader::Info>& window, const QString& label,
                                               const QString& action, const QString& done) {
    platform::Accessibility& accessibility = reader_.accessibility();
    // A page sliding out still tells its controls are showing, at places the page it slides to takes from them.
    if (table.element && accessibility.onPageLeaving(*table.element, entry.element)) return {{}, label + kNotShown};
    accessibility.scrollIntoView(entry.element);
    std::optional<WindowReader::Info> info = reader_.attributes(entry.element);
    if (info && info->frame && table.element &&
        (accessibility.slidesPages(*table.element) || accessibility.inSlidingPopover(*table.element, entry.element))) {
        info = heldStill(entry.element, std::move(info));
    }
    if (!info || !info->frame) {
        return {{}, label + QStringLiteral(" has no position on screen. ") + WindowReader::kPixelHint};
    }
    QRect frame = *info->frame;
    const auto refused = [&](const QString& why) { return Place{frame, why}; };
    const auto inWindow = [&](const QRect& place) {
        return !window || !window->frame || window->frame->intersects(place);
    };
    // A list's row scrolled away keeps its place below the list's shown part, where other controls lie, or has none
    // (GTK 3's): a click goes to the part the list shows, and a row the list shows too little of is scrolled in
    // first. Only a list the window shows scrolls, and only a row its list tells the side of has no place for that.
    if (table.element) {
        const auto view = reader_.accessibility().scrollView(*table.element, entry.element);
        if (view && inWindow(*view)) {
            const bool scrolledAway =
                frame.isEmpty() ? reader_.accessibility().sideOfShownRows(*table.element, entry.element).has_value()
                                : !enoughShown(frame & *view, frame);
            if (scrolledAway) {
                const auto scrolled = scrolledIntoView(entry, table, *view, frame);
                if (!scrolled) return refused(label + kScrolledAway);
                frame = *scrolled;
            }
            frame &= *view;
        }
        // An expander takes a click on its title alone: the middle of an expanded one is what it shows, that of a
        // collapsed one the empty end of its title's band.
        if (const auto part = reader_.accessibility().clickPart(*table.element, entry.element)) {
            if (const QRect title = *part & frame; !title.isEmpty()) frame = title;
        }
    }
    // An open menu's items lie in a window of their own, which may reach beyond the window read.
    if (frame.width() < 1 || frame.height() < 1 || (!inWindow(frame) && shownIn(entry, table) == table.window)) {
        return refused(label + kNotShown);
    }
    const platform::WindowBlock block = applications_.blocked(table.pid, table.window);
    switch (block.kind) {
        case platform::WindowBlock::Kind::NotShown:
            return refused(QStringLiteral("The window of ") + label +
                           QStringLiteral(" is not on screen (closed, hidden or minimised), so nothing was done. Call "
                                          "read_ui again."));
        case platform::WindowBlock::Kind::Modal:
            return refused(label + QStringLiteral(" cannot be used now: the app's dialog “") +
                           core::graphemePrefix(block.title, 80) +
                           QStringLiteral("” takes all its input until it is answered. Nothing was done; call read_ui "
                                          "to read that dialog."));
        case platform::WindowBlock::Kind::None:
            break;
    }
    // A click checks the element's place itself, once its program is in front.
    if (actsByPointer(action, entry.role)) return {frame, {}};
    bool raised = false;
    const auto raise = [&] {
        raiseReadWindow(table);
        raised = true;
    };
    // Without the read window's number nothing tells its place from another window's.
    if (table.window != 0) {
        const quint32 target = shownIn(entry, table);
        platform::AreaClick reached = pointer_.reach(frame, target);
        // A window merely in front of the program's goes behind once the program is raised, as for a click.
        if (reached == platform::AreaClick::Covered) {
            raise();
            reached = pointer_.reach(frame, target);
        }
        if (const QString refusal = unreached(reached, label, done); !refusal.isEmpty()) return refused(refusal);
    }
    // An accessibility action reaches the element under a popover or panel of its own window all the same. A
    // popover closed just before may still answer at its old place until its program is in front.
    std::optional<QString> inside = coveredInsideWindow(entry, table, frame, label, done);
    if (inside && !raised) {
        raise();
        inside = coveredInsideWindow(entry, table, frame, label, done);
    }
    return refused(inside.value_or(QString()));
}

// The wheel over the list, as the user scrolls it, towards the element at `frame`, until the list shows enough of
// it; its place then. None when the pointer cannot get to the list, or the list does not bring the element in.
std::optional<QRect> ElementActions::scrolledIntoView(const WindowReader::Entry& entry,
                                                      const WindowReader::Table& table, const QRect& view,
                                                      QRect frame) {
    constexpr int kMaxTurns = 12;
    if (table.window == 0) return std::nullopt;
    bool raised = false;
    for (int turn = 0; turn < kMaxTurns; ++turn) {
        // Up (positive) for an element above the list's shown part, else down; a list's view at a time towards a row
        // without a place.
        int pixels = 0;
        if (!frame.isEmpty()) {
            pixels = frame.top() < view.top() ? view.top() - frame.top() : std::min(view.bottom() - frame.bottom(), -1);
        } else {
            const auto side = reader_.accessibility().sideOfShownRows(*table.element, entry.element);
            if (!side) return std::nullopt;
            pixels = -*side * std::max(view.height(), 1);
        }
        platform::AreaClick reached = pointer_.scrollInside(view, table.window, pixels);
        if (reached == platform::AreaClick::Covered && !raised) {
            raiseReadWindow(table);
            raised = true;
            reached = pointer_.scrollInside(view, table.window, pixels);
        }
        if (reached != platform::AreaClick::Clicked) return std::nullopt;
        pause_(kScrollTime);
        const std::optional<WindowReader::Info> info = reader_.attributes(entry.element);
        if (!info || !info->frame) return std::nullopt;
        frame = *info->frame;
        // A toolkit may slide the list to where the wheel took it (GTK 3 does): the row is clicked once it holds
        // still.
        if (!frame.isEmpty() && enoughShown(frame & view, frame)) {
            const std::optional<WindowReader::Info> still = heldStill(entry.element, info);
            if (!still || !still->frame) return std::nullopt;
            frame = *still->frame;
            if (!frame.isEmpty() && enoughShown(frame & view, frame)) return frame;
        }
    }
    return std::nullopt;
}

// A popover sliding out once closed still tells it is showing, as it moves, and so does a page sliding in: its part
// is acted on once its place holds still, which is also once the popover is gone.
std::optional<WindowReader::Info> ElementActions::heldStill(const platform::AccessibleElement& element,
                                                            std::optional<WindowReader::Info> info) {
    constexpr int kMaxLooks = 8;
    for (int looked = 0; looked < kMaxLooks; ++looked) {
        pause_(kSlideTime);
        std::optional<WindowReader::Info> now = reader_.attributes(element);
        if (!now || !now->frame || now->frame->isEmpty() || now->frame == info->frame) return now;
        info = std::move(now);
    }
    return info;
}

// The program has had the act already (checked() waited for it); a loaded one may show the change a moment later.
QString ElementActions::toggledAsAnswered(const WindowReader::Entry& entry, const WindowReader::Table& table,
                                          const QString& label, const platform::ToggleState& before,
                                          const QString& answer) {
    const QString clicked = QStringLiteral("Clicked ") + label + QLatin1Char('.') + kCheckNote;
    const QString pressed = QStringLiteral("Pressed ") + label + QLatin1Char('.') + kCheckNote;
    if (answer != clicked && answer != pressed) return answer;
    constexpr int kMaxLooks = 5;
    for (int looked = 0; looked < kMaxLooks; ++looked) {
        const auto now = reader_.accessibility().toggleState(*table.element, entry.element);
        if (!now || *now != before) return answer;
        pause_(kSlideTime);
    }
    return unchangedAnswer(label, before, answer == clicked ? QStringLiteral("clicked") : QStringLiteral("pressed"));
}

QString ElementActions::checked(const QString& text) {
    pause_(450ms);
    return text + kCheckNote;
}

QString ElementActions::click(const WindowReader::Entry& entry, const WindowReader::Table& table, const QString& label,
                              const QRect& frame, int count) {
    const quint32 target = shownIn(entry, table);
    // A popup of the program lies over every window already: raising the window below it would only have its toolkit
    // lay the popup out anew while the pointer goes to it. The click's own check finds whatever lies over it.
    if (target == table.window) raiseReadWindow(table);
    // Asked once the program is in front: a popover closed just before leaves its place in the answers only then. A
    // part of the window that an open menu hides may tell it is not drawn: the menu, which takes the click wherever
    // the element lies, is the reason then.
    const auto covered = coveredInsideWindow(entry, table, frame, label, QStringLiteral("clicked"));
    if (covered && *covered != label + kNotShown) return *covered;
    if (const auto refusal = takenByOpenMenu(entry, table, label, QStringLiteral("clicked"))) return *refusal;
    if (covered) return *covered;
    // The frame is in the screen's device pixels, as the pointer takes it.
    const platform::AreaClick clicked = pointer_.clickInside(frame, target, platform::PointerButton::Left, count);
    if (clicked != platform::AreaClick::Clicked) return unreached(clicked, label, QStringLiteral("clicked"));
    return checked((count < 2 ? QStringLiteral("Clicked ") : QStringLiteral("Double-clicked ")) + label +
                   QLatin1Char('.'));
}

// The answer says whether the menu opened.
QString ElementActions::openByClick(const WindowReader::Entry& entry, const WindowReader::Table& table,
                                    const QString& label, const QRect& frame) {
    platform::Accessibility& accessibility = reader_.accessibility();
    const QString clicked = click(entry, table, label, frame, 1);
    if (!clicked.startsWith(QStringLiteral("Clicked "))) return clicked;
    // The click's answer waited for the program already; a loaded one may show the menu a moment later.
    constexpr int kMaxLooks = 5;
    for (int looked = 0; looked < kMaxLooks; ++looked) {
        if (accessibility.menuShown(entry.element).value_or(false)) {
            return checked(QStringLiteral("Opened ") + label + QStringLiteral(" with a click; its menu is open."));
        }
        pause_(kSlideTime);
    }
    return label + QStringLiteral(
                       " was clicked once to open it, but its menu is not open now (the app may have closed it again). "
                       "Call read_ui to see what is shown.");
}

quint32 ElementActions::shownIn(const WindowReader::Entry& entry, const WindowReader::Table& table) {
    if (!table.element) return table.window;
    return reader_.accessibility().popupWindow(*table.element, entry.element).value_or(table.window);
}

// The window system sees one window where the program may lay a popover or a panel over the element.
std::optional<QString> ElementActions::coveredInsideWindow(const WindowReader::Entry& entry,
                                                           const WindowReader::Table& table, const QRect& frame,
                                                           const QString& label, const QString& done) {
    if (!table.element) return std::nullopt;
    // Where the pointer will press.
    const QPointF centre = QRectF(frame).center();
    const platform::PressTarget there = reader_.accessibility().pressTarget(
        *table.element, entry.element, QPoint(int(std::lround(centre.x())), int(std::lround(centre.y()))));
    switch (there.kind) {
        case platform::PressTarget::Kind::Unknown:
        case platform::PressTarget::Kind::Element:
            return std::nullopt;
        case platform::PressTarget::Kind::NoAnswer:
            return label + kNoAnswer;
        case platform::PressTarget::Kind::NotShown:
            return label + kNotShown;
        case platform::PressTarget::Kind::Other:
            break;
    }
    const QString cover = there.other.isEmpty() ? QStringLiteral("another part of the app's window")
                                                : QStringLiteral("“") + core::graphemePrefix(there.other, 60) +
                                                      QStringLiteral("” of the same window");
    return label + QStringLiteral(" was not ") + done + QStringLiteral(": ") + cover +
           QStringLiteral(
               " lies over its place on screen, such as a popover or panel. Nothing was done; close it (escape often "
               "does) or call read_ui again.");
}

// An open menu takes the pointer to itself: a click anywhere else in its program only closes it. A popover closed
// just before may still tell it is shown while it slides out.
std::optional<QString> ElementActions::takenByOpenMenu(const WindowReader::Entry& entry,
                                                       const WindowReader::Table& table, const QString& label,
                                                       const QString& done) {
    if (!table.element) return std::nullopt;
    platform::Accessibility& accessibility = reader_.accessibility();
    std::optional<QString> menu = accessibility.openPopupOutside(*table.element, entry.element);
    if (!menu) return std::nullopt;
    pause_(kSlideTime);
    menu = accessibility.openPopupOutside(*table.element, entry.element);
    if (!menu) return std::nullopt;
    const QString named =
        menu->isEmpty() ? QString() : QStringLiteral(" “") + core::graphemePrefix(*menu, 60) + QStringLiteral("”");
    return label + QStringLiteral(" was not ") + done + QStringLiteral(": the app's open menu") + named +
           QStringLiteral(
               " would take the click and only close. Nothing was done; pick an item of that menu, or close it "
               "(escape often does) and call read_ui again.");
}

QString ElementActions::currentValue(const platform::AccessibleElement& element) {
    return reader_.accessibility().text(element).value_or(QString()).trimmed();
}

// Select all, then delete; Control stands for the Command key here.
void ElementActions::clear() {
    keyboard_.key(platform::keys::A, platform::KeyModifier::Control);
    pause_(60ms);
    keyboard_.key(platform::keys::BackSpace, {});
    pause_(80ms);
}

bool ElementActions::readWindowGone(const WindowReader::Table& table) {
    return table.window != 0 &&
           applications_.blocked(table.pid, table.window).kind == platform::WindowBlock::Kind::NotShown;
}

// The window read, not merely its program, is brought to the front: another window of the program in front (a
// palette, a second document) would keep the keyboard.
void ElementActions::raiseReadWindow(const WindowReader::Table& table) {
    applications_.activateWindow(table.pid, table.window);
    pause_(150ms);
}

// The window is brought to the front first: a toolkit tells of its focus only in its active window.
bool ElementActions::takeFocus(const platform::AccessibleElement& element, const WindowReader::Table& table,
                               FocusTest reached) {
    platform::Accessibility& accessibility = reader_.accessibility();
    raiseReadWindow(table);
    const auto focused = [&] {
        accessibility.focus(element);
        return reached(fieldParts(accessibility, element));
    };
    if (focused()) return true;
    // A window raised just before may take the focus a moment later.
    pause_(150ms);
    return focused();
}

// GTK 4 moves its focus for no assistive program; a click on the field's own place does, as the user's does.
std::optional<QString> ElementActions::focusByClick(const WindowReader::Entry& entry, const WindowReader::Table& table,
                                                    const QString& label, const QRect& frame, const QString& done,
                                                    const QString& consequence, FocusTest reached) {
    const platform::AreaClick clicked = pointer_.clickInside(frame, table.window, platform::PointerButton::Left, 1);
    if (clicked != platform::AreaClick::Clicked) return unreached(clicked, label, done);
    const auto focusedByClick = [&] {
        pause_(150ms);
        return reached(fieldParts(reader_.accessibility(), entry.element));
    };
    // The program may tell of its focus a moment after it took the click.
    if (focusedByClick() || focusedByClick()) return std::nullopt;
    return label + QStringLiteral(" did not take the keyboard focus, not even when clicked") + consequence +
           QStringLiteral(
               " Its window was brought to the front and the field was clicked once, the pointer left on it; nothing "
               "else changed. Call read_ui to see which control has the focus.");
}

QString ElementActions::fill(const WindowReader::Entry& entry, const WindowReader::Table& table, const QString& label,
                             const QRect& frame, const QString& text, bool submit) {
    platform::Accessibility& accessibility = reader_.accessibility();
    const QString notTyped = QStringLiteral(" so nothing was typed: the keys would have gone to another control.");
    if (!takeFocus(entry.element, table, typingReaches)) {
        // Without the read window's number its place was not found showing and uncovered: a click could land
        // elsewhere.
        if (table.window == 0) {
            return label + QStringLiteral(" did not take the keyboard focus,") + notTyped + kOnlyRaised +
                   QStringLiteral(
                       " Click it and call set_text again, or call read_ui to see which control has the focus.");
        }
        if (const auto refusal = focusByClick(entry, table, label, frame, QStringLiteral("typed into"),
                                              QStringLiteral(",") + notTyped, typingReaches)) {
            return *refusal;
        }
    }
    const QString wanted = looseFieldText(text);
    if (!currentValue(entry.element).isEmpty()) clear();
    keyboard_.type(text);
    pause_(250ms);
    if (const auto value = accessibility.text(entry.element); value && looseFieldText(*value) != wanted) {
        if (!value->trimmed().isEmpty()) clear();
        keyboard_.type(text);
        pause_(300ms);
        const auto again = accessibility.text(entry.element);
        if (looseFieldText(again.value_or(QString())) != wanted) accessibility.setText(entry.element, text);
    }
    if (submit) {
        pause_(350ms);
        keyboard_.key(platform::keys::Return, {});
    }
    const QString now = core::graphemePrefix(accessibility.text(entry.element).value_or(QString()), 120);
    return checked(QStringLiteral("Typed into ") + label +
                   (submit ? QStringLiteral(" and pressed Return.") : QStringLiteral(".")) +
                   QStringLiteral(" The field now reads “") + now + QStringLiteral("”."));
}

}  // namespace tavlo::assistant::tools

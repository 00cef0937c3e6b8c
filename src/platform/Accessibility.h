#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

namespace tavlo::platform {

// One element of another application's accessibility tree. It names the
// element; it holds nothing of it, so a stale one just reads as unreadable.
struct AccessibleElement {
    QString service;  // the application's name on the accessibility bus
    QString path;     // the element's object path there
    friend bool operator==(const AccessibleElement&, const AccessibleElement&) = default;
};

// The kinds of element the assistant tells apart; every other kind is Other.
enum class AccessibleRole {
    Other,
    Window,
    Dialog,  // a window that asks something: dialogs, alerts, file choosers
    Button,
    MenuButton,
    PopUpButton,
    TextField,
    TextArea,
    ComboBox,
    CheckBox,
    RadioButton,
    Link,
    Row,
    StaticText,
    Heading,
    Tab,
    Disclosure,
    WebArea,
    ScrollArea,
};

// What one read of an element gives, as the application reports it (uncleaned).
struct AccessibleInfo {
    AccessibleRole role = AccessibleRole::Other;
    QString name;
    QString description;
    QString placeholder;
    // The element's text or value, when it has one as text.
    std::optional<QString> value;
    // Checked or not, for elements that can be checked.
    std::optional<bool> checked;
    // In the screen's device pixels (X's own, whatever scale either program draws at); none when
    // the element has no place on screen, or when a walk did not ask for it
    // (WindowPlaces::whereStatesDoNotTell).
    std::optional<QRect> frame;
    bool focused = false;
    bool enabled = true;
    // Takes typed text: an editable text that is not read-only.
    bool editable = false;
    QList<AccessibleElement> children;
    // Those of its children that are shown in a surface of their own over the window (GTK 4's popover, which hangs
    // below the control that opened it): a walk that lists the element alone goes on into them.
    QList<AccessibleElement> popovers;
};

enum class AccessibleAction { Press, Open };

// What a control that a click or a press toggles shows now.
struct ToggleState {
    // Checked, expanded for an expander, selected for a row.
    bool on = false;
    // An expander, which shows or hides what it holds.
    bool expands = false;
    // A check box shown neither on nor off; a toolkit may keep it so whatever it holds underneath.
    bool mixed = false;
    // A list's or a tree's row, or a tab, that can be selected.
    bool selects = false;
    // Such a row expanded: a click on it may expand or collapse it rather than select it.
    bool rowExpanded = false;
    friend bool operator==(const ToggleState&, const ToggleState&) = default;
};
// What became of an action asked of an element. A toolkit may answer only once
// the program has done what the action set off (a handler's work, a dialog the
// handler waits on), so no answer in time means asked, not undone.
enum class ActionOutcome { Done, NotDone, Unanswered };

// What a press at a place inside a window would reach, as its application tells.
struct PressTarget {
    enum class Kind {
        // The application cannot tell.
        Unknown,
        // The element, or something inside it.
        Element,
        // Something else of the window lies there, over the element: a popover, an overlay, a panel.
        Other,
        // The application did not answer.
        NoAnswer,
        // The element lies in a part not drawn, at the very place of the part drawn there instead: a page
        // switched away.
        NotShown,
    };
    Kind kind = Kind::Unknown;
    // What lies there instead of the element, as its application names it; empty when it has no name.
    QString other{};
};

// Which places a walk over a window reads. Asking an element's place can
// cost its application a round trip to the X server, so a walk that only
// needs to know what is shown may leave out the places of the elements the
// application itself says lie in view.
enum class WindowPlaces {
    all,
    // Only where the application's states do not already tell whether the
    // element lies in view; the window's own place is always read.
    whereStatesDoNotTell,
};

// Other applications' controls as their accessibility interfaces show them.
// Every call blocks while it asks the application and gives up on an
// application that does not answer in time; any thread may call.
class Accessibility {
public:
    virtual ~Accessibility() = default;

    // Whether the accessibility service answers at all.
    virtual bool available() = 0;
    // Asks the desktop's applications to show their controls to assistive
    // programs, which many do only when asked; never switched off again, since
    // other assistive programs may rely on it. Best effort.
    virtual void switchOnApplications() = 0;
    // The application element of the process, when it is accessible.
    virtual std::optional<AccessibleElement> application(qint64 pid) = 0;
    // The application's window that the desktop lists as `desktopWindow`,
    // found by that window's own title (the focused one among several of that
    // title); none when the application has no window of that title, or the
    // desktop no such window: no other window stands in for it. Without a
    // desktop window (0), the application's window named `title`, the focused
    // one among several of that name; when none is (or `title` is empty), its
    // focused window, else its first one.
    virtual std::optional<AccessibleElement> window(const AccessibleElement& application, quint32 desktopWindow,
                                                    const QString& title) = 0;
    // Reads all elements at once; nothing for an element that cannot be read.
    virtual QList<std::optional<AccessibleInfo>> read(const QList<AccessibleElement>& elements) = 0;
    // As read(), for elements of `window`: their places are measured on that
    // window rather than on the application's front one.
    virtual QList<std::optional<AccessibleInfo>> readInWindow(const AccessibleElement& window,
                                                              const QList<AccessibleElement>& elements) {
        Q_UNUSED(window);
        return read(elements);
    }
    using ElementReads = std::function<QList<std::optional<AccessibleInfo>>(const QList<AccessibleElement>& elements)>;
    // How one walk over `window` reads its elements, as read() does: an
    // application may tell its whole window in one answer, so names, roles,
    // states and children then stay as they were when the walk began; a
    // description comes only for an element without a name, and a
    // placeholder only for one without a name or description.
    virtual ElementReads windowReads(const AccessibleElement& window, WindowPlaces places) {
        Q_UNUSED(window);
        Q_UNUSED(places);
        return [this](const QList<AccessibleElement>& elements) { return read(elements); };
    }
    // What a press at `point` (the screen's device pixels) in `window` would
    // reach, measured against `element`. A program may lay a popover or an
    // overlay over its control inside the one window the window system sees.
    virtual PressTarget pressTarget(const AccessibleElement& window, const AccessibleElement& element, QPoint point) {
        Q_UNUSED(window);
        Q_UNUSED(element);
        Q_UNUSED(point);
        return {};
    }
    // The top-level window (as the X server names it) of the popup of
    // `window` that holds `element`: an open menu is drawn in a window of its
    // own, which takes the presses on its items. None when the element lies in
    // `window` itself, or the popup is no longer shown.
    virtual std::optional<quint32> popupWindow(const AccessibleElement& window, const AccessibleElement& element) {
        Q_UNUSED(window);
        Q_UNUSED(element);
        return std::nullopt;
    }
    // Whether the element lies in a popover that its toolkit slides out over a
    // moment once closed, telling it showing at its place all the while,
    // though a press there already goes through it to what lies below.
    virtual bool inSlidingPopover(const AccessibleElement& window, const AccessibleElement& element) {
        Q_UNUSED(window);
        Q_UNUSED(element);
        return false;
    }
    // Whether the window's toolkit may slide a page in as the window switches to it: its controls' places move
    // over a moment, though they tell they are showing all the while.
    virtual bool slidesPages(const AccessibleElement& window) {
        Q_UNUSED(window);
        return false;
    }
    // Whether the element lies on a page its window is switching away from: GTK 3's stack lists only the page it
    // switches to while the other slides out, its controls still telling they are showing.
    virtual bool onPageLeaving(const AccessibleElement& window, const AccessibleElement& element) {
        Q_UNUSED(window);
        Q_UNUSED(element);
        return false;
    }
    // The name of an open menu or popover of `window` outside which a press would only close it (a menu takes the
    // pointer to itself until it closes), or of the control it hangs from where it has none; empty when neither has
    // one. None when no such menu is open, or `element` lies in it.
    virtual std::optional<QString> openPopupOutside(const AccessibleElement& window, const AccessibleElement& element) {
        Q_UNUSED(window);
        Q_UNUSED(element);
        return std::nullopt;
    }
    // Whether the menu that the element opens (a menu bar's item, a menu button) is shown now; none when the element
    // holds no menu of its own.
    virtual std::optional<bool> menuShown(const AccessibleElement& element) {
        Q_UNUSED(element);
        return std::nullopt;
    }
    // NotDone when the element has no such action or its toolkit refused it.
    virtual ActionOutcome perform(const AccessibleElement& element, AccessibleAction action) = 0;
    // The part of the screen (in places as readInWindow() gives them) that the lists and panes the element scrolls in
    // show: what a part of the element outside it is scrolled away from. None when it scrolls in none, or that cannot
    // be told.
    virtual std::optional<QRect> scrollView(const AccessibleElement& window, const AccessibleElement& element) {
        Q_UNUSED(window);
        Q_UNUSED(element);
        return std::nullopt;
    }
    // Where a row its list gives no place to (GTK 3's scrolled away) lies against the rows the list shows: before
    // them (-1) or after them (1). None when that cannot be told.
    virtual std::optional<int> sideOfShownRows(const AccessibleElement& window, const AccessibleElement& element) {
        Q_UNUSED(window);
        Q_UNUSED(element);
        return std::nullopt;
    }
    // The part of the element's place (as readInWindow() gives it) that takes a pointer's click, where not all of it
    // does: an expander takes one only on its title, the band above what it shows once expanded, whose leading end
    // holds its arrow. None where its whole place takes a click, or that cannot be told.
    virtual std::optional<QRect> clickPart(const AccessibleElement& window, const AccessibleElement& element) {
        Q_UNUSED(window);
        Q_UNUSED(element);
        return std::nullopt;
    }
    // What a control that toggles shows now (a check box, a toggle or radio button, an expander, a row or a tab that
    // can be selected); none for one that does not toggle, or one whose toolkit does not tell it (`window`'s popovers,
    // where a toolkit keeps the setting its items toggle to itself).
    virtual std::optional<ToggleState> toggleState(const AccessibleElement& window, const AccessibleElement& element) {
        Q_UNUSED(window);
        Q_UNUSED(element);
        return std::nullopt;
    }
    // Best effort: scrolls the element into view.
    virtual void scrollIntoView(const AccessibleElement& element) = 0;
    // Best effort: moves the keyboard focus to the element.
    virtual void focus(const AccessibleElement& element) = 0;
    // The element's text, when it has text.
    virtual std::optional<QString> text(const AccessibleElement& element) = 0;
    // Replaces the element's text; false when it cannot be edited.
    virtual bool setText(const AccessibleElement& element, const QString& text) = 0;
};

}  // namespace tavlo::platform

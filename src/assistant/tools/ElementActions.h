#pragma once

#include <QString>

#include "assistant/tools/WindowReader.h"

namespace tavlo::platform {
class DesktopApplications;
class SyntheticPointer;
}  // namespace tavlo::platform

namespace tavlo::assistant::tools {

class ZiboKeyboard;

// Operates one element that the latest window read listed: presses, clicks,
// opens, focuses or fills it, through its accessibility actions where they
// work and through synthetic mouse and keyboard input where they do not.
// act() blocks for its waits: call it off the main thread.
class ElementActions {
public:
    ElementActions(WindowReader& reader, platform::DesktopApplications& applications, ZiboKeyboard& keyboard,
                   platform::SyntheticPointer& pointer, WindowReader::Pause pause);

    static constexpr int kMaxText = 2000;
    // Longer than GTK 3 takes to slide a closed popover out.
    static constexpr std::chrono::milliseconds kSlideTime{200};
    // Longer than a list takes to move its rows once the wheel turned over it.
    static constexpr std::chrono::milliseconds kScrollTime{150};

    // Every outcome, refusals included, is the returned English text.
    QString act(qint64 id, const QString& action, const QString& text, bool submit, const QString& expected);
    // Whether the element the model names (`expected`) is the one listed (`actual`).
    static bool matches(const QString& expected, const QString& actual);

private:
    // Does the action on the element at `frame`, which placeFor() found showing and free to act on.
    QString actAt(const WindowReader::Entry& entry, const WindowReader::Table& table, const QString& label,
                  const QRect& frame, const QString& action, const QString& text, bool submit);
    // The answer, or where a toggle answered as clicked or pressed still shows what it did `before`, the truth.
    QString toggledAsAnswered(const WindowReader::Entry& entry, const WindowReader::Table& table, const QString& label,
                              const platform::ToggleState& before, const QString& answer);
    QString checked(const QString& text);
    // Where the element is on screen now, in device pixels, and why it cannot take the action there, if it cannot.
    struct Place {
        QRect frame;
        QString refusal;  // empty when it can
    };
    Place placeFor(const WindowReader::Entry& entry, const WindowReader::Table& table,
                   const std::optional<WindowReader::Info>& window, const QString& label, const QString& action,
                   const QString& done);
    std::optional<QRect> scrolledIntoView(const WindowReader::Entry& entry, const WindowReader::Table& table,
                                          const QRect& view, QRect frame);
    // The element once its place holds still; `info` is as read just before, with a place.
    std::optional<WindowReader::Info> heldStill(const platform::AccessibleElement& element,
                                                std::optional<WindowReader::Info> info);
    QString click(const WindowReader::Entry& entry, const WindowReader::Table& table, const QString& label,
                  const QRect& frame, int count);
    // Opens a menu's title with one click, as the user does: a second would close it again.
    QString openByClick(const WindowReader::Entry& entry, const WindowReader::Table& table, const QString& label,
                        const QRect& frame);
    // Whether the element, or a part inside it, holds the focus in the way `reached` asks, once asked to take it.
    using FocusTest = bool (*)(const QList<platform::AccessibleInfo>& parts);
    bool takeFocus(const platform::AccessibleElement& element, const WindowReader::Table& table, FocusTest reached);
    void raiseReadWindow(const WindowReader::Table& table);
    // Whether the window read is no longer on screen.
    bool readWindowGone(const WindowReader::Table& table);
    // Clicks the field at `frame`, which placeFor() found showing, for the focus a toolkit gives no assistive
    // program; none when the field then holds it as `reached` asks, else the refusal, ending with what was done.
    // `consequence` follows "did not take the keyboard focus, not even when clicked".
    std::optional<QString> focusByClick(const WindowReader::Entry& entry, const WindowReader::Table& table,
                                        const QString& label, const QRect& frame, const QString& done,
                                        const QString& consequence, FocusTest reached);
    // Types into the field at `frame`, which placeFor() found showing.
    QString fill(const WindowReader::Entry& entry, const WindowReader::Table& table, const QString& label,
                 const QRect& frame, const QString& text, bool submit);
    // The top-level window that takes a press on the element: the read window, or an open menu's own.
    quint32 shownIn(const WindowReader::Entry& entry, const WindowReader::Table& table);
    // The refusal when something else of the element's own window lies over its place.
    std::optional<QString> coveredInsideWindow(const WindowReader::Entry& entry, const WindowReader::Table& table,
                                               const QRect& frame, const QString& label, const QString& done);
    // The refusal when an open menu or popover of the program, one the element does not lie in, would take a click.
    std::optional<QString> takenByOpenMenu(const WindowReader::Entry& entry, const WindowReader::Table& table,
                                           const QString& label, const QString& done);
    void clear();
    QString currentValue(const platform::AccessibleElement& element);

    WindowReader& reader_;
    platform::DesktopApplications& applications_;
    ZiboKeyboard& keyboard_;
    platform::SyntheticPointer& pointer_;
    WindowReader::Pause pause_;
};

}  // namespace tavlo::assistant::tools

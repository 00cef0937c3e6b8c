#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tavlo::test {

// How long a step on the test's desktop may take: a tool's run, a window's showing, a text's reading.
inline constexpr int kDesktopWaitMs = 20000;

// Runs a tool of the desktop session in `environment` to its end, handing it `input`; false when it failed.
bool runDesktopTool(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments,
                    const QByteArray& input = {});

// Keys pressed through the X server, as the user's keyboard presses them, wherever the window manager put the focus.
void pressKeys(const QStringList& keys);
void typeText(const QString& text);

// The program's windows on the screen now whose title matches `title`. Each one's title is read again: xdotool's
// search by name sometimes also returns the strip's window, whose name is the program's alone ("Zibo"), taken then
// for the chat or the settings.
QStringList shownWindows(const QProcess& tavlo, const QString& title);

// Whether the X server shows the window (its map state "IsViewable").
bool viewable(const QString& window);

// How an element must show a text: as its whole name or text, so in the control that holds the keyboard focus, or as
// a part of its name, as a list's row is read in several lines.
enum class Shown { whole, focused, within };

// Whether the program shows `text` on the screen, as a screen reader hears it, within a desktop wait.
bool shownText(const QProcess& tavlo, const QString& text, Shown how = Shown::whole);

}  // namespace tavlo::test

#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/Cancellation.h"
#include "platform/DesktopWindows.h"
#include "platform/ProcessLauncher.h"

namespace tavlo::core {
class Scheduler;
}

namespace tavlo::app {

struct Display {
    QString name;  // the name a user knows the display by
    QRect frame;   // in global desktop coordinates
};

// The displays as Qt sees them.
class Displays {
public:
    virtual ~Displays() = default;
    // The display of the active window, else the primary one; none without displays.
    virtual std::optional<Display> reference() const = 0;
    // In the desktop's order, the primary display first.
    virtual QList<Display> all() const = 0;
};

class QtDisplays : public Displays {
public:
    std::optional<Display> reference() const override;
    QList<Display> all() const override;
};

// What opens one address: the program and its arguments, and the classes of
// the windows it opens (none when it is no settings application).
struct SettingsCommand {
    QString program;
    QStringList arguments;
    QStringList windowClasses;
};

// Maps the settings deep links that features pass
// ("x-apple.systempreferences:com.apple.preference.security?Privacy_Microphone")
// to the panels of the settings applications to try, in order: that of
// `currentDesktop` (the value of XDG_CURRENT_DESKTOP) first, then every other
// known one. Any other address opens as an address. None when the text is
// not a URL.
QList<SettingsCommand> settingsCommandsFor(const QString& urlText, const QString& currentDesktop);

// Opens a pane of the desktop settings application so the user can grant a
// permission, and a second later checks whether its window opened on another
// display than the one the user looks at; if so, `note` says which. The
// window list and the activation wait on the window system, so they run on a
// worker; `windows` must allow calls from any thread and outlive that work.
class ZiboSystemSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
public:
    ZiboSystemSettings(platform::ProcessLauncher& launcher, platform::DesktopWindows& windows, Displays& displays,
                       core::Scheduler& scheduler, QObject* parent = nullptr);

    static ZiboSystemSettings& shared();

    // Empty while there is nothing to tell.
    QString note() const { return note_; }
    // False, with a note that says so and what to do instead, when nothing could start.
    bool open(const QString& urlText);
    // The same, for a caller that shows the answer where the user asked: empty when something started, else the note.
    QString openOrNote(const QString& urlText);

signals:
    void noteChanged();

private:
    void checkPlacement(const QStringList& windowClasses, const std::optional<Display>& userDisplay, quint64 opening);
    void notePlacement(const QList<platform::DesktopWindow>& windows, const QStringList& windowClasses,
                       const std::optional<Display>& userDisplay);
    void setNote(const QString& note);

    platform::ProcessLauncher& launcher_;
    platform::DesktopWindows& windows_;
    Displays& displays_;
    core::Scheduler& scheduler_;
    QString note_;
    // Only the latest open may leave a note.
    core::Generation openings_;
};

}  // namespace tavlo::app

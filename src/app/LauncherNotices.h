#pragma once

#include <QObject>
#include <QPointer>

namespace tavlo::core {
class Preferences;
}
namespace tavlo::launcher {
class Store;
}
namespace tavlo::pocket {
class PocketStore;
}

namespace tavlo::app {

// The launcher's entries reach the user through the drawers, so what the
// launcher store could not read or save is told among the standing notices of
// the drawer store's error line, which every drawer view shows: what the start
// found, once, until the user has seen it, and a failed save from the first
// failure until a save succeeds again. No drawer change takes either away.
// The line also tells, once, what the start found damaged or unreadable in the
// settings file, since the drawers are where the start's notices reach the
// user, and so does what the start set aside elsewhere.
class LauncherNotices : public QObject {
    Q_OBJECT
public:
    explicit LauncherNotices(pocket::PocketStore& drawers, QObject* parent = nullptr);

    // Tells what the process's one launcher store has to tell now, and follows
    // its saves from now on; later calls (another start of the drawers) tell
    // nothing twice.
    void follow(launcher::Store& store);
    // Tells what the settings store found damaged at the start, once however
    // often it is called.
    void tellSettingsRead(const core::Preferences& preferences);
    // Tells what another part of the program set aside at the start (a meeting
    // recording that could not be read); a text already shown is not repeated.
    void tellSetAside(const QString& text);

private:
    void followSaveError();

    pocket::PocketStore& drawers_;
    QPointer<launcher::Store> store_;
    bool toldSettingsRead_ = false;
};

}  // namespace tavlo::app

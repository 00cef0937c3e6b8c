#pragma once

#include <QObject>

#include "drawer/DrawerNeighbours.h"

namespace tavlo::core {
class Preferences;
}
namespace tavlo::platform {
class PointerWatch;
}

namespace tavlo::drawer {

// The desktop's presses through the pointer watch, this program's own
// presses and keys through an application-wide event filter, the screens
// through the GUI application, and the preferences' changes.
class QtDrawerWatches : public QObject, public DrawerWatches {
    Q_OBJECT
public:
    QtDrawerWatches(platform::PointerWatch& pointer, core::Preferences& preferences, QObject* parent = nullptr);

    void watchGlobalPresses(std::function<void(const InputEvent&)> handler) override;
    void watchLocalEvents(std::function<bool(const InputEvent&)> handler) override;
    void watchScreens(std::function<void()> handler) override;
    void watchPreferences(std::function<void()> handler) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::PointerWatch& pointer_;
    core::Preferences& preferences_;
    std::function<bool(const InputEvent&)> local_;
};

}  // namespace tavlo::drawer

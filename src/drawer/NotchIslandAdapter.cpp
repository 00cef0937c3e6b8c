#include "drawer/NotchIslandAdapter.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "island/MokuNotchIsland.h"
#include "ui/WindowFit.h"

namespace tavlo::drawer {

void NotchIslandAdapter::setOpenSettings(std::function<void()> openSettings) {
    island_.openSettings = std::move(openSettings);
}

void NotchIslandAdapter::show() {
    island_.show();
}

void NotchIslandAdapter::hide() {
    island_.hide();
}

void NotchIslandAdapter::open(island::MokuIslandTab tab) {
    island_.open(tab);
}

void NotchIslandAdapter::toggle(island::DayPopoverKeys keys) {
    island_.toggle(keys);
}

bool NotchIslandAdapter::owns(const QWindow* window) const {
    if (window == nullptr) return false;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) return island_.owns(widget);
    }
    return false;
}

std::optional<QRect> NotchIslandAdapter::targetArea() const {
    const QScreen* screen = island::MokuNotchIsland::targetScreen(preferences_);
    if (screen == nullptr) return std::nullopt;
    return ui::windowRoom(*screen);
}

}  // namespace tavlo::drawer

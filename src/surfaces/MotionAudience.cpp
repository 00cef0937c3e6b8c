#include "surfaces/MotionAudience.h"

#include <QApplication>
#include <QWidget>

#include "platform/ScreenVisibility.h"
#include "platform/SleepAndLock.h"
#include "ui/StatusItemWindow.h"

namespace tavlo::surfaces {

MotionAudience& MotionAudience::shared() {
    static MotionAudience audience;
    return audience;
}

void MotionAudience::follow(platform::ScreenVisibility& visibility, platform::SleepAndLock& lock) {
    stopFollowing();
    visibility_ = &visibility;
    connections_ = {
        connect(&visibility, &platform::ScreenVisibility::screenBlankedChanged, this, &MotionAudience::changed),
        connect(&visibility, &platform::ScreenVisibility::coveredChanged, this, &MotionAudience::changed),
        connect(&lock, &platform::SleepAndLock::screenLocked, this, [this] { setLocked(true); }),
        connect(&lock, &platform::SleepAndLock::screenUnlocked, this, [this] { setLocked(false); }),
    };
    emit changed();
}

void MotionAudience::stopFollowing() {
    for (const auto& connection : std::as_const(connections_)) disconnect(connection);
    connections_.clear();
    visibility_ = nullptr;
    locked_ = false;
    emit changed();
}

void MotionAudience::watch(const QWidget* window) {
    if (visibility_ && window->internalWinId() != 0) visibility_->follow(quint32(window->internalWinId()));
}

bool MotionAudience::sees(const QWidget* window) const {
    if (locked_) return false;
    if (!visibility_) return true;
    return !visibility_->screenBlanked() && !visibility_->covered(quint32(window->internalWinId()));
}

bool MotionAudience::seesAnyWindow() const {
    if (locked_) return false;
    if (!visibility_) return true;
    if (visibility_->screenBlanked()) return false;
    bool anyShown = false;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // A tray's panel usually stays on top of full-screen windows, but the status item shows a still icon there.
        if (!window->isVisible() || ui::isStatusItemWindow(*window)) continue;
        anyShown = true;
        if (!visibility_->covered(quint32(window->internalWinId()))) return true;
    }
    return !anyShown;
}

void MotionAudience::setLocked(bool locked) {
    if (locked == locked_) return;
    locked_ = locked;
    emit changed();
}

}  // namespace tavlo::surfaces

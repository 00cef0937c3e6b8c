#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tavlo::platform {
class ScreenVisibility;
class SleepAndLock;
}  // namespace tavlo::platform

namespace tavlo::surfaces {

// Whether anybody can see drawn motion, for the whole process: nobody while
// the session is locked or the screen blanked, and nobody in a window that
// others cover whole. Until the shell follows the platform's facilities every
// shown window counts as seen. Main thread only.
class MotionAudience : public QObject {
    Q_OBJECT
public:
    static MotionAudience& shared();

    // Follows the screen's blanking and covered windows, and the session's
    // lock; replaces what it followed before. Both must outlive the following.
    void follow(platform::ScreenVisibility& visibility, platform::SleepAndLock& lock);
    void stopFollowing();

    // Asks the platform to tell when `window` (a shown top-level widget) gets covered.
    void watch(const QWidget* window);
    // The screen can be seen and `window` (a top-level widget) is not covered.
    bool sees(const QWidget* window) const;
    // The screen can be seen and one of the shown top-level widgets is not
    // covered; with none shown, only the screen counts. A status item's
    // window in a tray is not one of them: no motion is drawn there.
    bool seesAnyWindow() const;

signals:
    void changed();

private:
    void setLocked(bool locked);

    QPointer<platform::ScreenVisibility> visibility_;
    bool locked_ = false;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace tavlo::surfaces

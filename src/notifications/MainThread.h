#pragma once

#include <QCoreApplication>
#include <QThread>

namespace tavlo::notifications {

// A programming error, not a reported failure: the notification services
// keep their state on the main thread and never lock it.
inline void requireMainThread() {
    Q_ASSERT_X(QThread::currentThread() == QCoreApplication::instance()->thread(), "notifications",
               "called off the main thread");
}

}  // namespace tavlo::notifications

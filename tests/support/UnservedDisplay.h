#pragma once

#include <QFileInfo>
#include <QString>

namespace tavlo::test {

// A display number no X server of this machine serves: none has its socket or its lock.
inline QString unservedDisplay() {
    for (int number = 600;; ++number)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return QStringLiteral(":%1").arg(number);
}

}  // namespace tavlo::test

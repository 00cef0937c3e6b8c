#pragma once

#include <QList>

#include "platform/ProcessLauncher.h"

namespace tavlo::platform {

// Records what would have been started and answers as told.
class MemoryProcessLauncher : public ProcessLauncher {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };
    bool startDetached(const QString& program, const QStringList& arguments) override {
        starts.append({program, arguments});
        return succeeds;
    }

    QList<Start> starts;
    bool succeeds = true;
};

}  // namespace tavlo::platform

#pragma once

#include "platform/ProcessLauncher.h"

namespace tavlo::platform {

class QtProcessLauncher : public ProcessLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

}  // namespace tavlo::platform

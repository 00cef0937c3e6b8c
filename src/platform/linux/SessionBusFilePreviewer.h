#pragma once

#include "platform/FilePreviewer.h"

namespace tavlo::platform {

// The desktop's previewer on the session bus: the file manager's quick look
// ("org.gnome.NautilusPreviewer2", then the older "org.gnome.NautilusPreviewer"),
// started by the bus when it is installed but not running. The calls never
// block the main thread; a previewer that does not answer within a few
// seconds counts as absent.
class SessionBusFilePreviewer : public FilePreviewer {
public:
    static SessionBusFilePreviewer& shared();

    void preview(const QString& path, QObject* context, std::function<void(bool)> completion) override;
};

}  // namespace tavlo::platform

#pragma once

#include <QObject>
#include <functional>

#include "platform/PrivacyPermissions.h"

namespace tavlo::platform {

class Accessibility;
class NotificationCalls;

// The permissions as Linux has them. Screen capture needs no grant under X11,
// where every client may read the screen. Accessibility is what the two
// readers need: the accessibility bus answers (the window reader) and the
// session bus would accept the notification monitor (notification capture),
// asked without starting capture, which waits for the user to choose it. No
// per-application microphone permission exists: with an audio input the
// microphone counts as allowed, without one its state is unknown.
class LinuxPrivacyPermissions : public QObject, public PrivacyPermissions {
    Q_OBJECT
public:
    struct Probes {
        std::function<bool()> x11;
        std::function<bool()> audioInput;
    };

    LinuxPrivacyPermissions(Accessibility& accessibility, NotificationCalls& calls, Probes probes,
                            QObject* parent = nullptr);
    // Over the desktop's accessibility bus, the session bus's notification calls and Qt's devices.
    static LinuxPrivacyPermissions& shared();

    void read(std::function<void(PrivacyStates)> done) override;
    bool requestScreenCapture() override;
    // Nothing asks: the sound server lets every program record.
    void requestMicrophone() override {}

private:
    Accessibility& accessibility_;
    NotificationCalls& calls_;
    Probes probes_;
};

}  // namespace tavlo::platform

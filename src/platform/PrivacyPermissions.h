#pragma once

#include <functional>

namespace tavlo::platform {

// What the system answers when asked whether this program may record sound.
enum class MicrophoneAccess { notDetermined, restricted, denied, authorized, unknown };

struct PrivacyStates {
    bool screenCapture = false;
    // Both readers of other programs work: the window reader and notification capture.
    bool accessibility = false;
    MicrophoneAccess microphone = MicrophoneAccess::unknown;
};

// The permissions the assistant, the voice features and notification capture
// need. Reading may wait on the desktop's services, so it answers later, on
// the main thread.
class PrivacyPermissions {
public:
    virtual ~PrivacyPermissions() = default;
    virtual void read(std::function<void(PrivacyStates)> done) = 0;
    // Asks for screen capture where the system asks; false when it is refused.
    virtual bool requestScreenCapture() = 0;
    // Asks for the microphone where the system asks; the answer shows in a later read.
    virtual void requestMicrophone() = 0;
};

}  // namespace tavlo::platform

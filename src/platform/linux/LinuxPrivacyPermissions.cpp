#include "platform/linux/LinuxPrivacyPermissions.h"

#include <QGuiApplication>

#include "platform/Accessibility.h"
#include "platform/AudioDevices.h"
#include "platform/BackgroundWork.h"
#include "platform/NotificationCalls.h"
#include "platform/linux/AtSpiAccessibility.h"
#include "platform/linux/SessionBusNotificationCalls.h"

namespace tavlo::platform {

LinuxPrivacyPermissions::LinuxPrivacyPermissions(Accessibility& accessibility, NotificationCalls& calls, Probes probes,
                                                 QObject* parent)
    : QObject(parent), accessibility_(accessibility), calls_(calls), probes_(std::move(probes)) {}

LinuxPrivacyPermissions& LinuxPrivacyPermissions::shared() {
    static LinuxPrivacyPermissions permissions(AtSpiAccessibility::shared(), SessionBusNotificationCalls::shared(),
                                               {[] { return QGuiApplication::platformName() == u"xcb"; },
                                                [] {
                                                    AudioDevices* devices = loadedAudioDevices();
                                                    return devices && devices->hasInput();
                                                }});
    return permissions;
}

void LinuxPrivacyPermissions::read(std::function<void(PrivacyStates)> done) {
    PrivacyStates states;
    states.screenCapture = probes_.x11();
    states.microphone = probes_.audioInput() ? MicrophoneAccess::authorized : MicrophoneAccess::unknown;
    // Both accessibility checks wait on a bus; the page must not.
    runInBackground(
        this,
        [&accessibility = accessibility_, &calls = calls_] {
            return accessibility.available() && calls.observingAllowed();
        },
        [states, done = std::move(done)](bool trusted) mutable {
            states.accessibility = trusted;
            done(states);
        });
}

bool LinuxPrivacyPermissions::requestScreenCapture() {
    return probes_.x11();
}

}  // namespace tavlo::platform

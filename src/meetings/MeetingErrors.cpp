#include "meetings/MeetingErrors.h"

#include "core/Localization.h"
#include "platform/ShareableContent.h"
#include "server/ServerError.h"

namespace tavlo::meetings {

QString meetingErrorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::ShareableContentError&) {
        // On Linux nothing is granted per application: the recorder needs the
        // desktop's window list (X11, or XWayland under Wayland) to find the
        // applications, and the sound server to hear them.
        return core::localized(
            "Uygulama sesine erişim gerekiyor. Masaüstünün pencere listesinin okunabildiğini (X11 ya da XWayland) "
            "ve ses sunucusunun (PipeWire veya PulseAudio) çalıştığını kontrol edip yeniden dene.");
    } catch (...) {
        return server::userReadableText(std::current_exception());
    }
}

}  // namespace tavlo::meetings

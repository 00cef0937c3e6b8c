#include "meetings/MeetingErrors.h"

#include "core/Localization.h"
#include "platform/ShareableContent.h"
#include "server/ServerError.h"

namespace tavlo::meetings {

QString meetingErrorText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const platform::ShareableContentError&) {
        return core::localized(
            "Uygulama sesine erişim gerekiyor. Sistem Ayarları → Gizlilik ve Güvenlik → Ekran "
            "ve Sistem Sesi Kaydı bölümünü kontrol edip yeniden dene.");
    } catch (...) {
        return server::userReadableText(std::current_exception());
    }
}

}  // namespace tavlo::meetings

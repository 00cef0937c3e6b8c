#include "settings/PermissionStatus.h"

#include "core/Localization.h"

namespace tavlo::settings {

PermissionClass classify(const QString& status) {
    if (status == core::localized("İzin verildi") || status == core::localized("Tam erişim"))
        return PermissionClass::granted;
    if (status == core::localized("Henüz sorulmadı") || status == core::localized("Kontrol ediliyor"))
        return PermissionClass::pending;
    return PermissionClass::needsAction;
}

QString microphoneStatus(platform::MicrophoneAccess access) {
    switch (access) {
        case platform::MicrophoneAccess::notDetermined:
            return core::localized("Henüz sorulmadı");
        case platform::MicrophoneAccess::restricted:
            return core::localized("Sistem kısıtlıyor");
        case platform::MicrophoneAccess::denied:
            return core::localized("İzin verilmedi");
        case platform::MicrophoneAccess::authorized:
            return core::localized("İzin verildi");
        case platform::MicrophoneAccess::unknown:
            break;
    }
    return core::localized("Bilinmiyor");
}

QString privacyPaneLink(const QString& pane) {
    return QStringLiteral("x-apple.systempreferences:com.apple.preference.security?") + pane;
}

}  // namespace tavlo::settings

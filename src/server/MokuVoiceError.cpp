#include "server/MokuVoiceError.h"

#include "core/Localization.h"
#include "server/LocalizedFormat.h"

namespace tavlo::server {

QString MokuVoiceError::errorDescription() const {
    switch (kind_) {
        case Kind::Http:
            switch (*status_) {
                case 401:
                    return core::localized("Zibo hesabı oturumun sona ermiş. Yeniden giriş yap.");
                case 429:
                    return core::localized("Kullanım sınırına ulaşıldı. Biraz sonra yeniden deneyebilirsin.");
                case 503:
                    return core::localized("Zibo’nun AI bağlantısı şu anda kullanılamıyor. Biraz sonra yeniden dene.");
                default:
                    return withNumbers(core::localized("İstek tamamlanamadı. Yeniden dene (%lld)."), {*status_});
            }
        case Kind::MissingKey:
            return core::localized("Önce Zibo hesabınla giriş yap.");
        case Kind::Connection:
            return core::localized("Bağlantı kurulamadı. İnternetini kontrol edip yeniden dene.");
        case Kind::Transcription:
            return core::localized("Tam duyamadım. Bir kez daha söyler misin?");
        case Kind::Invalid:
            return core::localized("Yanıtımı tamamlayamadım. Bir kez daha deneyelim mi?");
        case Kind::FreeLimit:
            return core::localized(
                "20 ücretsiz AI hakkın tamamlandı. Yerel özellikleri ücretsiz kullanmaya devam edebilirsin.");
    }
    return {};
}

const char* MokuVoiceError::what() const noexcept {
    switch (kind_) {
        case Kind::Http:
            return "MokuVoiceError.http";
        case Kind::MissingKey:
            return "MokuVoiceError.missingKey";
        case Kind::Connection:
            return "MokuVoiceError.connection";
        case Kind::Transcription:
            return "MokuVoiceError.transcription";
        case Kind::Invalid:
            return "MokuVoiceError.invalid";
        case Kind::FreeLimit:
            return "MokuVoiceError.freeLimit";
    }
    return "MokuVoiceError";
}

}  // namespace tavlo::server

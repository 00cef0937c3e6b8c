#include "server/ServerError.h"

#include "core/FeatureError.h"
#include "core/Localization.h"
#include "core/StrictJson.h"

namespace tavlo::server {

TransportError::TransportError(Kind kind, QString detail)
    : kind_(kind), detail_(std::move(detail)), what_(detail_.toStdString()) {}

QString TransportError::userText() const {
    if (kind_ == Kind::TimedOut) return core::localized("Sunucu zamanında yanıt vermedi. Biraz sonra yeniden dene.");
    return core::localized("Sunucuya bağlanılamadı. İnternetini kontrol edip yeniden dene.");
}

QString CancelledError::userText() const {
    return core::localized("İşlem iptal edildi.");
}

QString userReadableText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ServerError& error) {
        return error.userText();
    } catch (const core::FeatureError& error) {
        return error.message();
    } catch (const core::JsonDecodeError&) {
        return core::localized("Sunucunun yanıtı okunamadı.");
    } catch (...) {
        return core::localized("Beklenmeyen bir hata oluştu.");
    }
}

}  // namespace tavlo::server

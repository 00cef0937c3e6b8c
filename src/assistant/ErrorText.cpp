#include "assistant/ErrorText.h"

#include "assistant/AssistantError.h"
#include "core/FeatureError.h"
#include "core/Localization.h"
#include "core/StrictJson.h"
#include "server/ServerError.h"

namespace tavlo::assistant {

QString errorMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const server::ServerError& error) {
        return error.userText();
    } catch (const core::FeatureError& error) {
        return error.message();
    } catch (const core::JsonDecodeError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return core::localized("Beklenmeyen bir hata oluştu.");
    }
}

QString toolFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AssistantError& error) {
        return error.english();
    } catch (...) {
        // The model reads English whatever the interface's language: a user's text from the table is told in its
        // English.
        return core::Localization::shared().englishOf(errorMessage(std::current_exception()));
    }
}

QString failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const core::JsonDecodeError&) {
        return core::localized("Sunucunun yanıtı okunamadı.");
    } catch (...) {
        return errorMessage(std::current_exception());
    }
}

QString diagnosticText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const server::TransportError& error) {
        return QStringLiteral("TransportError: ") + error.detail();
    } catch (const server::ServerError& error) {
        return QStringLiteral("%1 (%2)").arg(error.userText(), QString::fromUtf8(error.what()));
    } catch (const core::JsonDecodeError& error) {
        return QStringLiteral("JsonDecodeError: ") + error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

}  // namespace tavlo::assistant

#include <gtest/gtest.h>

#include "core/Localization.h"
#include "server/MokuVoiceError.h"

namespace tavlo::test {
namespace {

using server::MokuVoiceError;

TEST(MokuVoiceErrorTest, EachCaseHasItsText) {
    const std::pair<MokuVoiceError, QString> cases[] = {
        {MokuVoiceError::http(401), "Zibo hesabı oturumun sona ermiş. Yeniden giriş yap."},
        {MokuVoiceError::http(429), "Kullanım sınırına ulaşıldı. Biraz sonra yeniden deneyebilirsin."},
        {MokuVoiceError::http(503), "Zibo’nun AI bağlantısı şu anda kullanılamıyor. Biraz sonra yeniden dene."},
        {MokuVoiceError::http(418), "İstek tamamlanamadı. Yeniden dene (418)."},
        {MokuVoiceError::missingKey(), "Önce Zibo hesabınla giriş yap."},
        {MokuVoiceError::connection(), "Bağlantı kurulamadı. İnternetini kontrol edip yeniden dene."},
        {MokuVoiceError::transcription(), "Tam duyamadım. Bir kez daha söyler misin?"},
        {MokuVoiceError::invalid(), "Yanıtımı tamamlayamadım. Bir kez daha deneyelim mi?"},
        {MokuVoiceError::freeLimit(),
         "20 ücretsiz AI hakkın tamamlandı. Yerel özellikleri ücretsiz kullanmaya devam edebilirsin."},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.errorDescription(), text) << error.what();
}

TEST(MokuVoiceErrorTest, EnglishTextsComeFromTheTable) {
    core::Localization::shared().setLanguage(QStringLiteral("en"));
    const QString generic = MokuVoiceError::http(500).errorDescription();
    const QString missingKey = MokuVoiceError::missingKey().errorDescription();
    core::Localization::shared().setLanguage(QStringLiteral("tr"));
    EXPECT_EQ(generic, "The request couldn't be completed. Try again (500).");
    EXPECT_EQ(missingKey, "Sign in with your Zibo account first.");
}

}  // namespace
}  // namespace tavlo::test

#include "surfaces/ChatRules.h"

#include "core/Localization.h"
#include "island/LiveActivity.h"

namespace tavlo::surfaces::chat {

QList<QuickPrompt> quickPrompts() {
    return {
        {core::localized("Ekranımı açıkla"), QStringLiteral("display"),
         core::localized("Ekranıma bak: ne üzerinde çalışıyorum ve bana nasıl yardımcı olabilirsin?"), false},
        {core::localized("Dosya bul"), QStringLiteral("doc.text.magnifyingglass"),
         core::localized("Bilgisayarımda ve Çekmecemde şu dosyayı bul: "), true},
        {core::localized("Çekmecede ara"), QStringLiteral("archivebox"),
         core::localized("Çekmecemde şununla ilgili kaydettiklerimi bul: "), true},
        {core::localized("Bugün neler var?"), QStringLiteral("calendar"),
         core::localized("Bugün takvimimde neler var?"), false},
    };
}

SendButton sendButton(bool recording, bool busy, const QString& draft) {
    if (recording)
        return {QStringLiteral("arrow.up"), core::localized("Sesli mesajı gönder"), true, SendAction::sendRecording};
    if (busy) return {QStringLiteral("stop.fill"), core::localized("Yanıtı durdur"), true, SendAction::cancel};
    return {QStringLiteral("arrow.up"), core::localized("Mesajı gönder"), !draft.trimmed().isEmpty(),
            SendAction::submit};
}

QString thinkingText(const QString& status, const std::optional<QString>& reply) {
    if (!status.isEmpty()) return status;
    if (reply) return *reply;
    return core::localized("Bir düşüneyim…");
}

QString liveTitle(LivePhase phase, bool microphoneSilent) {
    if (phase == LivePhase::connecting) return core::localized("Bağlanıyor…");
    if (phase == LivePhase::speaking) return core::localized("Zibo konuşuyor");
    if (microphoneSilent) return core::localized("Mikrofondan ses gelmiyor");
    return core::localized("Dinliyorum");
}

QString liveSubtitle(int elapsed, int maxSeconds, bool echoCancellation) {
    const QString suffix = echoCancellation ? core::localized(" · istediğin an söze girebilirsin")
                                            : core::localized(" · Zibo bitirince konuş; kulaklıkla söze girebilirsin");
    return core::localized("Canlı sohbet · %1 / %2%3")
        .arg(island::liveActivity::clock(elapsed), island::liveActivity::clock(maxSeconds), suffix);
}

double liveBarHeight(int bar, double level) {
    static constexpr double heights[liveBars] = {12, 20, 28, 34, 28, 20, 12};
    return level * heights[bar] + 3;
}

}  // namespace tavlo::surfaces::chat

#include "voice/MokuVoiceSettings.h"

#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ZiboLanguage.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/SettingsToggle.h"
#include "voice/MokuTaskTimer.h"
#include "voice/VoicePreferences.h"

namespace tavlo::voice {
namespace {

// Dividers start under the titles, past the rows' symbols.
constexpr double kDividerInset = 47;

void tint(ui::kit::SettingsRow* row, ui::ColourRole colour) {
    row->tile()->setTint(ui::kit::colour(colour));
}

}  // namespace

MokuVoiceSettings::MokuVoiceSettings(core::Preferences& preferences, MokuTaskTimer& timer, Hub hub, QWidget* parent)
    : ui::kit::SettingsSection(core::localized("Ses"),
                               core::localized("Ses modu yalnızca sen açtığında dinler. Konuşma parçaları çevrimiçi "
                                               "işlenir; geçici ses silinir. Escape veya kapat düğmesiyle bitir; 2 "
                                               "dakika sessizlikte kapanır."),
                               parent),
      preferences_(preferences),
      timer_(timer),
      hub_(std::move(hub)) {
    enabled_ =
        boundToggle(core::localized("Sesli görevler"),
                    core::localized("Mikrofona dokunup konuş. Gönder kaydı doğrudan yollar; Durdur yazıya "
                                    "çevirip taslakta bırakır. Linux mikrofon izni sormaz; bir mikrofon bağlı olmalı."),
                    QStringLiteral("mic.fill"), voicePreferences::enabled);
    tint(enabled_->row(), ui::ColourRole::orange);
    addWidget(enabled_);
    addWidget(new ui::kit::SettingsDivider(kDividerInset));
    naturalVoice_ = boundToggle(
        core::localized("Doğal ses"),
        core::localized("Sesli yanıtlar insan gibi okunur. Yanıt metni okunmak için OpenAI’a gönderilir; AI "
                        "hakkından düşmez. Kapalıyken veya bağlantı yokken bilgisayarın kendi sesi kullanılır."),
        QStringLiteral("waveform.and.mic"), voicePreferences::naturalVoice);
    tint(naturalVoice_->row(), ui::ColourRole::purple);
    addWidget(naturalVoice_);

    timerRow_ = new QWidget;
    timerRow_->setObjectName(QStringLiteral("voiceTimer"));
    auto* timerColumn = new QVBoxLayout(timerRow_);
    timerColumn->setContentsMargins(0, 0, 0, 0);
    timerColumn->setSpacing(0);
    timerColumn->addWidget(new ui::kit::SettingsDivider(kDividerInset));
    cancelTimer_ = new QPushButton(core::localized("Süreyi iptal et"));
    cancelTimer_->setFont(ui::font(11));
    timerLine_ = new ui::kit::SettingsRow(QStringLiteral("timer"), QString(), QString(), cancelTimer_);
    tint(timerLine_, ui::ColourRole::indigo);
    timerColumn->addWidget(timerLine_);
    addWidget(timerRow_);

    connect(cancelTimer_, &QPushButton::clicked, this, [this] { timer_.clear(); });
    // Switching voice off stops a spoken request at once; a typed one goes on.
    connect(enabled_, &ui::kit::SettingsToggle::toggled, this, [this](bool on) {
        if (!on && hub_.isVoiceRequest()) hub_.cancel();
    });
    connect(&preferences_, &core::Preferences::changed, this, [this](const QString& key) {
        if (key == MokuTaskTimer::deadlinePreference.name) showTimer();
        if (key == voicePreferences::enabled.name) enabled_->setOn(voicePreferences::enabled.read(preferences_));
        if (key == voicePreferences::naturalVoice.name)
            naturalVoice_->setOn(voicePreferences::naturalVoice.read(preferences_));
    });
    showTimer();
}

ui::kit::KitLabel* MokuVoiceSettings::timerTitle() const {
    return timerLine_->titleLabel();
}

ui::kit::SettingsToggle* MokuVoiceSettings::boundToggle(const QString& title, const QString& detail,
                                                        const QString& symbol, const core::PreferenceKey<bool>& key) {
    auto* toggle = new ui::kit::SettingsToggle(title, detail, key.read(preferences_), symbol);
    connect(toggle, &ui::kit::SettingsToggle::toggled, this, [this, &key](bool on) { key.write(preferences_, on); });
    return toggle;
}

void MokuVoiceSettings::showTimer() {
    const std::optional<QDateTime> deadline = timer_.deadline();
    timerRow_->setVisible(deadline.has_value());
    if (!deadline) return;
    const QLocale locale = core::ZiboLanguage::locale();
    const QString time = locale.toString(deadline->toLocalTime().time(), QLocale::ShortFormat);
    timerTitle()->setText(core::localized("Süre sonu: %1").arg(time));
}

}  // namespace tavlo::voice

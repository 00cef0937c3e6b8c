#include "settings/ZiboAssistantPreferences.h"

#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "settings/AssistantSettings.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/SettingsToggle.h"
#include "voice/MokuVoiceSettings.h"
#include "voice/VoicePreferences.h"

namespace tavlo::settings {
namespace {

ui::kit::SettingsToggle* tintedToggle(const QString& title, const QString& detail, bool on, const QString& symbol,
                                      ui::ColourRole tint, const QString& name) {
    auto* toggle = new ui::kit::SettingsToggle(title, detail, on, symbol);
    toggle->setObjectName(name);
    if (ui::kit::SettingsIconTile* tile = toggle->row()->tile()) tile->setTint(ui::kit::colour(tint));
    return toggle;
}

}  // namespace

ZiboAssistantPreferences::ZiboAssistantPreferences(AssistantSettings& assistant, core::Preferences& preferences,
                                                   bool includesVoice, QWidget* parent)
    : QWidget(parent), assistant_(assistant), preferences_(preferences) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(ui::kit::headingLabel(core::localized("Nasıl yardımcı olayım?"), this));

    auto* card = new ui::kit::SettingsCard(this);
    if (includesVoice) {
        voice_ = tintedToggle(
            core::localized("Sesimle konuşacağım"),
            core::localized("Linux mikrofon izni sormaz; sesli kullanım için bir mikrofon bağlı olmalı."),
            voiceEnabled(), QStringLiteral("mic.fill"), ui::ColourRole::orange, QStringLiteral("voiceEnabled"));
        connect(voice_, &ui::kit::SettingsToggle::toggled, this,
                [this](bool on) { voice::voicePreferences::enabled.write(preferences_, on); });
        card->addWidget(voice_);
        card->addWidget(new ui::kit::SettingsDivider(47));
    }
    screen_ = tintedToggle(
        core::localized("Ekranımı anlamama yardımcı olsun"),
        core::localized("Yalnızca istediğinde bir pencereyi paylaş. Linux ekran kaydı için izin sormaz."),
        assistant_.screenEnabled(), QStringLiteral("macwindow"), ui::ColourRole::blue, QStringLiteral("screenEnabled"));
    card->addWidget(screen_);
    card->addWidget(new ui::kit::SettingsDivider(47));
    computer_ = tintedToggle(
        core::localized("Bilgisayarı kullanabilsin"),
        core::localized(
            "Tıklama, yazma, kaydırma, dosya ve web sayfası açma. Masaüstünün erişilebilirlik veri yolu (AT-SPI) "
            "çalışıyor olmalı."),
        assistant_.computerEnabled(), QStringLiteral("cursorarrow.click.2"), ui::ColourRole::purple,
        QStringLiteral("computerEnabled"));
    card->addWidget(computer_);
    autoApproveDivider_ = new ui::kit::SettingsDivider(47);
    card->addWidget(autoApproveDivider_);
    autoApprove_ = tintedToggle(
        core::localized("Onay sormadan uygula"),
        core::localized("Zibo adımları tek tek sormadan yapar. Ekranda gördüğü metinler onu yanlış yönlendirebilir; "
                        "güvenmediğin sayfalarda kapalı tut. Şifre, ödeme, silme ve mesaj gönderme her zaman sana "
                        "kalır."),
        assistant_.autoApprove(), QStringLiteral("bolt.fill"), ui::ColourRole::orange, QStringLiteral("autoApprove"));
    card->addWidget(autoApprove_);
    column->addWidget(card);
    connect(screen_, &ui::kit::SettingsToggle::toggled, this, [this](bool on) { assistant_.setScreenEnabled(on); });
    connect(computer_, &ui::kit::SettingsToggle::toggled, this, [this](bool on) { assistant_.setComputerEnabled(on); });
    connect(autoApprove_, &ui::kit::SettingsToggle::toggled, this, [this](bool on) { assistant_.setAutoApprove(on); });

    auto* footer = ui::kit::wrappingLabel(core::localized("Bu seçimler sistem izni vermez. İzinleri kullanırken "
                                                          "isteyeceğim; şimdi vermeden devam edebilirsin."),
                                          ui::font(11), ui::ColourRole::secondaryText, this);
    footer->setContentsMargins(4, 0, 4, 0);
    column->addWidget(footer);
    warning_ = ui::kit::wrappingLabel(core::localized("Bilgisayarda işlem yapmak için ekran yardımını da açmalısın."),
                                      ui::font(11), ui::ColourRole::secondaryText, this);
    warning_->setObjectName(QStringLiteral("computerWarning"));
    column->addWidget(warning_);

    connect(&assistant_, &AssistantSettings::changed, this, &ZiboAssistantPreferences::follow);
    connect(&preferences_, &core::Preferences::changed, this, [this](const QString& key) {
        if (voice_ && key == voice::voicePreferences::enabled.name) voice_->setOn(voiceEnabled());
    });
    follow();
}

bool ZiboAssistantPreferences::voiceEnabled() const {
    return voice::voicePreferences::enabled.read(preferences_);
}

void ZiboAssistantPreferences::follow() {
    screen_->setOn(assistant_.screenEnabled());
    computer_->setOn(assistant_.computerEnabled());
    autoApprove_->setOn(assistant_.autoApprove());
    const bool computer = assistant_.computerEnabled();
    autoApproveDivider_->setVisible(computer);
    autoApprove_->setVisible(computer);
    warning_->setVisible(computer && !assistant_.screenEnabled());
}

}  // namespace tavlo::settings

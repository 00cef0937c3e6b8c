#include "settings/MokuUpdateSettings.h"

#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "settings/MokuUpdates.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsToggle.h"

namespace tavlo::settings {

MokuUpdateSettings::MokuUpdateSettings(MokuUpdates& updates, QWidget* parent) : QWidget(parent), service_(updates) {
    setObjectName(QStringLiteral("updateSettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new ui::kit::SettingsCard(this);
    outer->addWidget(card);

    auto* block = new QWidget(card);
    auto* lines = new QVBoxLayout(block);
    lines->setContentsMargins(16, 16, 16, 16);
    lines->setSpacing(10);
    lines->addWidget(new ui::kit::KitLabel(core::localized("Güncellemeler"), ui::font(13, QFont::DemiBold),
                                           ui::ColourRole::text, block));
    version_ = new ui::kit::KitLabel(core::localized("Sürüm %1").arg(service_.version()), ui::font(11),
                                     ui::ColourRole::secondaryText, block);
    version_->setObjectName(QStringLiteral("updateVersion"));
    lines->addWidget(version_);
    check_ = new QPushButton(core::localized("Güncellemeleri denetle"), block);
    check_->setObjectName(QStringLiteral("checkForUpdates"));
    connect(check_, &QPushButton::clicked, this, [this] { service_.check(); });
    lines->addWidget(check_, 0, Qt::AlignLeft);
    status_ = ui::kit::wrappingLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, block);
    status_->setObjectName(QStringLiteral("updateStatus"));
    lines->addWidget(status_);
    lastChecked_ = new ui::kit::KitLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, block);
    lastChecked_->setObjectName(QStringLiteral("updateLastChecked"));
    lines->addWidget(lastChecked_);
    card->addWidget(block);

    auto* divider = new QWidget(card);
    auto* inset = new QVBoxLayout(divider);
    inset->setContentsMargins(0, 0, 14, 0);
    inset->addWidget(new ui::kit::SettingsDivider(14, divider));
    card->addWidget(divider);
    checks_ = new ui::kit::SettingsToggle(core::localized("Güncellemeleri otomatik denetle"),
                                          core::localized("Yeni sürümleri arka planda kontrol et."), true);
    checks_->setObjectName(QStringLiteral("automaticChecks"));
    connect(checks_, &ui::kit::SettingsToggle::toggled, this, [this](bool on) {
        service_.setAutomaticChecks(on);
        follow();
    });
    card->addWidget(checks_);
    updates_ = new ui::kit::SettingsToggle(
        core::localized("Otomatik güncelle"),
        core::localized(
            "İmzalı güncellemeleri indir; Zibo kapanırken kur. Yeniden başlatma açık sohbet veya toplantıyı "
            "bölmez."),
        true);
    updates_->setObjectName(QStringLiteral("automaticUpdates"));
    connect(updates_, &ui::kit::SettingsToggle::toggled, this, [this](bool on) {
        service_.setAutomaticUpdates(on);
        follow();
    });
    card->addWidget(updates_);

    connect(&service_, &MokuUpdates::changed, this, &MokuUpdateSettings::follow);
    follow();
}

void MokuUpdateSettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) service_.start();
}

void MokuUpdateSettings::follow() {
    check_->setEnabled(service_.canCheck());
    status_->setText(service_.status());
    const auto& last = service_.lastChecked();
    lastChecked_->setVisible(last.has_value());
    if (last)
        lastChecked_->setText(core::localized("Son denetim: %1")
                                  .arg(core::ZiboLanguage::locale().toString(
                                      *last, core::ZiboLanguage::locale().dateTimeFormat(QLocale::ShortFormat))));
    // The switches show what the updater holds, not what was asked for; without an updater nothing checks or updates.
    checks_->setOn(service_.isAvailable() && service_.automaticChecks());
    updates_->setOn(service_.isAvailable() && service_.automaticUpdates());
    checks_->setEnabled(service_.isAvailable());
    updates_->setEnabled(service_.isAvailable());
}

}  // namespace tavlo::settings

#include "settings/MokuUpdateSettings.h"

#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "settings/MokuUpdates.h"
#include "settings/kit/KitLabel.h"
#include "settings/kit/SettingsCard.h"
#include "settings/kit/SettingsDivider.h"
#include "settings/kit/SettingsToggle.h"
#include "ui/Typography.h"

namespace tavlo::settings {

MokuUpdateSettings::MokuUpdateSettings(MokuUpdates& updates, QWidget* parent) : QWidget(parent), service_(updates) {
    setObjectName(QStringLiteral("updateSettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new kit::SettingsCard(this);
    outer->addWidget(card);

    auto* block = new QWidget(card);
    auto* lines = new QVBoxLayout(block);
    lines->setContentsMargins(16, 16, 16, 16);
    lines->setSpacing(10);
    lines->addWidget(new kit::KitLabel(core::localized("Güncellemeler"), ui::font(13, QFont::DemiBold),
                                       kit::TextTone::primary, block));
    version_ = new kit::KitLabel(core::localized("Sürüm %1").arg(service_.version()), ui::font(11),
                                 kit::TextTone::secondary, block);
    version_->setObjectName(QStringLiteral("updateVersion"));
    lines->addWidget(version_);
    check_ = new QPushButton(core::localized("Güncellemeleri denetle"), block);
    check_->setObjectName(QStringLiteral("checkForUpdates"));
    connect(check_, &QPushButton::clicked, this, [this] { service_.check(); });
    lines->addWidget(check_, 0, Qt::AlignLeft);
    status_ = kit::wrappingLabel(QString(), ui::font(11), kit::TextTone::secondary, block);
    status_->setObjectName(QStringLiteral("updateStatus"));
    lines->addWidget(status_);
    lastChecked_ = new kit::KitLabel(QString(), ui::font(11), kit::TextTone::secondary, block);
    lastChecked_->setObjectName(QStringLiteral("updateLastChecked"));
    lines->addWidget(lastChecked_);
    card->addWidget(block);

    auto* divider = new QWidget(card);
    auto* inset = new QVBoxLayout(divider);
    inset->setContentsMargins(0, 0, 14, 0);
    inset->addWidget(new kit::SettingsDivider(14, divider));
    card->addWidget(divider);
    checks_ = new kit::SettingsToggle(core::localized("Güncellemeleri otomatik denetle"),
                                      core::localized("Yeni sürümleri arka planda kontrol et."), true);
    checks_->setObjectName(QStringLiteral("automaticChecks"));
    connect(checks_, &kit::SettingsToggle::toggled, this, [this](bool on) {
        service_.setAutomaticChecks(on);
        follow();
    });
    card->addWidget(checks_);
    updates_ = new kit::SettingsToggle(
        core::localized("Otomatik güncelle"),
        core::localized(
            "İmzalı güncellemeleri indir; Zibo kapanırken kur. Yeniden başlatma açık sohbet veya toplantıyı "
            "bölmez."),
        true);
    updates_->setObjectName(QStringLiteral("automaticUpdates"));
    connect(updates_, &kit::SettingsToggle::toggled, this, [this](bool on) {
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
    // The switches show what the updater holds, not what was asked for.
    checks_->setOn(service_.automaticChecks());
    updates_->setOn(service_.automaticUpdates());
    checks_->setEnabled(service_.isAvailable());
    updates_->setEnabled(service_.isAvailable());
}

}  // namespace tavlo::settings

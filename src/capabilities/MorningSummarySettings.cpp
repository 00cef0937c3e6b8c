#include "capabilities/MorningSummarySettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "capabilities/MorningSummaryPreferences.h"
#include "capabilities/SystemCapabilityCard.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "ui/Labels.h"

namespace tavlo::capabilities {

MorningSummarySettings::MorningSummarySettings(core::Preferences& preferences, QWidget* parent)
    : QWidget(parent), preferences_(preferences) {
    auto* column = new QVBoxLayout(this);
    enabled_ = addToggle(core::localized("Sabah özeti"), morning::enabled, this);
    QFont headline = enabled_->font();
    headline.setBold(true);
    enabled_->setFont(headline);
    column->addWidget(enabled_);

    details_ = new QWidget(this);
    auto* detailColumn = new QVBoxLayout(details_);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    auto* timeRow = new QFormLayout;
    time_ = new QTimeEdit(details_);
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    time_->setTime(QTime(0, 0).addSecs(morning::minute.read(preferences_) * 60));
    timeRow->addRow(core::localized("Her gün"), time_);
    detailColumn->addLayout(timeRow);
    calendar_ = addToggle(core::localized("Takvim"), morning::calendar, details_);
    reminders_ = addToggle(core::localized("Anımsatıcılar"), morning::reminders, details_);
    notifications_ = addToggle(core::localized("Alınmış uygulama bildirimleri"), morning::notifications, details_);
    for (QCheckBox* toggle : {calendar_, reminders_, notifications_}) detailColumn->addWidget(toggle);
    QLabel* caption = ui::secondaryLabel(
        core::localized("Bu bilgisayarın saatini kullanır. Bilgisayar uyuyorsa veya Zibo kapalıysa öğlene kadar ilk "
                        "açılışta gösterilir. Öğleden sonraya ayarlarsan bir saatlik telafi aralığı kullanılır. Günde "
                        "bir kez, yazılı özet alırsın."),
        details_);
    detailColumn->addWidget(caption);
    column->addWidget(details_);
    column->addStretch(1);

    details_->setVisible(enabled_->isChecked());
    connect(enabled_, &QCheckBox::toggled, details_, &QWidget::setVisible);
    connect(time_, &QTimeEdit::userTimeChanged, this,
            [this](const QTime& time) { morning::minute.write(preferences_, time.hour() * 60 + time.minute()); });
}

QCheckBox* MorningSummarySettings::addToggle(const QString& title, const core::PreferenceKey<bool>& key,
                                             QWidget* parent) {
    auto* toggle = new QCheckBox(title, parent);
    toggle->setChecked(key.read(preferences_));
    connect(toggle, &QCheckBox::toggled, this, [this, &key](bool on) { key.write(preferences_, on); });
    return toggle;
}

}  // namespace tavlo::capabilities

#include "capabilities/MorningSummarySettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "capabilities/SystemCapabilityCard.h"
#include "core/Localization.h"
#include "core/Preferences.h"

namespace tavlo::capabilities {

namespace {
const QString enabledKey = QStringLiteral("morning.enabled");
const QString minuteKey = QStringLiteral("morning.minute");
constexpr int defaultMinute = 9 * 60;
}  // namespace

MorningSummarySettings::MorningSummarySettings(core::Preferences& preferences, QWidget* parent)
    : QWidget(parent), preferences_(preferences) {
    auto* column = new QVBoxLayout(this);
    enabled_ = addToggle(core::localized("Sabah özeti"), enabledKey, false, this);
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
    const int minute = static_cast<int>(preferences_.integer(minuteKey).value_or(defaultMinute));
    time_->setTime(QTime(0, 0).addSecs(qint64(minute) * 60));
    timeRow->addRow(core::localized("Her gün"), time_);
    detailColumn->addLayout(timeRow);
    calendar_ = addToggle(core::localized("Takvim"), QStringLiteral("morning.calendar"), true, details_);
    reminders_ = addToggle(core::localized("Anımsatıcılar"), QStringLiteral("morning.reminders"), true, details_);
    notifications_ = addToggle(core::localized("Alınmış uygulama bildirimleri"),
                               QStringLiteral("morning.notifications"), false, details_);
    for (QCheckBox* toggle : {calendar_, reminders_, notifications_}) detailColumn->addWidget(toggle);
    QLabel* caption = secondaryLabel(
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
            [this](const QTime& time) { preferences_.set(minuteKey, time.hour() * 60 + time.minute()); });
}

QCheckBox* MorningSummarySettings::addToggle(const QString& title, const QString& key, bool absentValue,
                                             QWidget* parent) {
    auto* toggle = new QCheckBox(title, parent);
    toggle->setChecked(preferences_.boolean(key).value_or(absentValue));
    connect(toggle, &QCheckBox::toggled, this, [this, key](bool on) { preferences_.set(key, on); });
    return toggle;
}

}  // namespace tavlo::capabilities

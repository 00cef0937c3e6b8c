#include "capabilities/CapabilitySettingsViews.h"

#include <QVBoxLayout>

#include "capabilities/BatteryCapability.h"
#include "capabilities/NetworkCapability.h"
#include "capabilities/SystemCapabilityCard.h"
#include "capabilities/WakeCapability.h"
#include "core/Localization.h"

namespace tavlo::capabilities {

namespace {

constexpr int cardSpacing = 12;

// The card shows the monitor's switch; the user's change goes to setEnabled().
template <typename Monitor>
void bindSwitch(SystemCapabilityCard* card, Monitor& monitor) {
    card->setOn(monitor.enabled());
    QObject::connect(card, &SystemCapabilityCard::switched, &monitor, [&monitor](bool on) { monitor.setEnabled(on); });
    QObject::connect(&monitor, &Monitor::enabledChanged, card, [card](bool on) { card->setOn(on); });
}

}  // namespace

ZiboSystemNotificationSettings::ZiboSystemNotificationSettings(BatteryCapability& battery, NetworkCapability& network,
                                                               core::Clock& clock, QWidget* parent)
    : QWidget(parent), battery_(battery), network_(network), clock_(clock) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(cardSpacing);
    batteryCard_ = new SystemCapabilityCard(
        CapabilityKind::battery,
        core::localized("Düşük pili, güç kaynağı değişimlerini ve pilin tamamen dolmasını bildirir. Ek izin gerekmez."),
        this);
    networkCard_ = new SystemCapabilityCard(
        CapabilityKind::network,
        core::localized("Ağ kesildiğinde, geri geldiğinde veya bağlantı türü değiştiğinde haber verir."), this);
    column->addWidget(batteryCard_);
    column->addWidget(networkCard_);
    column->addStretch(1);

    bindSwitch(batteryCard_, battery_);
    bindSwitch(networkCard_, network_);
    connect(&battery_, &BatteryCapability::snapshotChanged, this, &ZiboSystemNotificationSettings::showReadings);
    connect(&network_, &NetworkCapability::snapshotChanged, this, &ZiboSystemNotificationSettings::showReadings);
    showReadings();
}

void ZiboSystemNotificationSettings::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    battery_.refresh(clock_.now());
}

void ZiboSystemNotificationSettings::showReadings() {
    batteryCard_->setStatus(battery_.snapshot() ? battery_.snapshot()->label()
                                                : core::localized("Bu bilgisayarda pil bilgisi bulunamadı."));
    networkCard_->setStatus(network_.snapshot() ? network_.snapshot()->label()
                                                : core::localized("Bağlantı kontrol ediliyor…"));
}

ZiboWakeNotificationSettings::ZiboWakeNotificationSettings(WakeCapability& wake, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    card_ = new SystemCapabilityCard(
        CapabilityKind::wake,
        core::localized("Bilgisayarın uykudan döndüğünde takvim ve anımsatıcılarından kısa bir özet sunar."), this);
    card_->setStatus(core::localized("Bir sonraki uyanış bekleniyor · Ek izin gerekmez"));
    column->addWidget(card_);
    column->addStretch(1);
    bindSwitch(card_, wake);
}

}  // namespace tavlo::capabilities

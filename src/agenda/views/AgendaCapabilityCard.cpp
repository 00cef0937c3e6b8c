#include "agenda/views/AgendaCapabilityCard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "agenda/AgendaCapability.h"
#include "agenda/views/CardStyle.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "ui/Labels.h"

namespace tavlo::agenda::views {

using capabilities::CapabilityAccess;
using capabilities::CapabilityKind;

AgendaCapabilityCard::AgendaCapabilityCard(AgendaCapability& capability, core::Clock& clock, QWidget* parent)
    : QFrame(parent), capability_(capability), clock_(clock) {
    styleCard(*this, QStringLiteral("agendaCapabilityCard"));
    const CapabilityKind kind = capability_.kind();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(capabilities::title(kind), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    header->addWidget(title);
    header->addStretch();
    toggle_ = new QCheckBox(this);
    toggle_->setAccessibleName(capabilities::title(kind) + core::localized(" yeteneği"));
    header->addWidget(toggle_);
    layout->addLayout(header);

    auto* description = new QLabel(
        kind == CapabilityKind::calendar
            ? core::localized("Bugünkü planını gösterir. Sesle bugün, yarın veya haftalık etkinliklerini sorabilirsin.")
            : core::localized("Bugünkü ve geciken anımsatıcılarını gösterir."),
        this);
    description->setWordWrap(true);
    layout->addWidget(description);

    requesting_ = new QLabel(core::localized("Takvim deposuna bağlanılıyor…"), this);
    ui::styleCaption(*requesting_);
    layout->addWidget(requesting_);

    deniedRow_ = new QWidget(this);
    auto* denied = new QHBoxLayout(deniedRow_);
    denied->setContentsMargins(0, 0, 0, 0);
    denied->setSpacing(6);
    auto* deniedText = new QLabel(core::localized("Erişim kapalı."), deniedRow_);
    ui::styleCaption(*deniedText);
    denied->addWidget(deniedText);
    settings_ = new QPushButton(core::localized("Masaüstü ayarlarında aç"), deniedRow_);
    settings_->setFlat(true);
    settings_->setCursor(Qt::PointingHandCursor);
    denied->addWidget(settings_);
    denied->addStretch();
    layout->addWidget(deniedRow_);

    restricted_ = new QLabel(core::localized("Bu bilgisayarda erişim kısıtlanmış."), this);
    ui::styleCaption(*restricted_);
    layout->addWidget(restricted_);

    statusRow_ = new QWidget(this);
    auto* status = new QHBoxLayout(statusRow_);
    status->setContentsMargins(0, 0, 0, 0);
    status_ = new QLabel(statusRow_);
    ui::styleCaption(*status_);
    status->addWidget(status_);
    status->addStretch();
    refresh_ = new QPushButton(core::localized("Yenile"), statusRow_);
    status->addWidget(refresh_);
    layout->addWidget(statusRow_);

    error_ = new QLabel(this);
    ui::styleErrorCaption(*error_);
    layout->addWidget(error_);

    connect(toggle_, &QCheckBox::toggled, this, &AgendaCapabilityCard::switched);
    connect(settings_, &QPushButton::clicked, this, [this] { capability_.enableWithPermission(); });
    connect(refresh_, &QPushButton::clicked, this, [this] { capability_.refresh(clock_.now()); });
    connect(&capability_, &AgendaCapability::stateChanged, this, &AgendaCapabilityCard::render);
    render();
}

void AgendaCapabilityCard::switched(bool on) {
    if (on) {
        capability_.enableWithPermission();
    } else {
        capability_.setEnabled(false);
    }
    // The switch shows what the capability is, not what was asked.
    render();
}

void AgendaCapabilityCard::render() {
    const CapabilityAccess access = capability_.access();
    {
        const QSignalBlocker blocker(toggle_);
        toggle_->setChecked(capability_.available());
    }
    // Told as it is: a screen reader reads this beside the switch's state.
    toggle_->setToolTip(capability_.available() ? core::localized("Etkin") : core::localized("Kapalı"));
    toggle_->setEnabled(!capability_.requesting() && access != CapabilityAccess::restricted);
    requesting_->setVisible(capability_.requesting());
    deniedRow_->setVisible(access == CapabilityAccess::denied);
    restricted_->setVisible(access == CapabilityAccess::restricted);
    statusRow_->setVisible(capability_.available());
    if (capability_.loading() && !capability_.loaded()) {
        status_->setText(core::localized("Okunuyor…"));
    } else {
        const QString unit =
            capability_.kind() == CapabilityKind::calendar ? core::localized(" etkinlik") : core::localized(" iş");
        status_->setText(core::localized("Bugün · ") + QString::number(capability_.items().size()) + unit);
    }
    refresh_->setEnabled(!capability_.loading());
    error_->setVisible(capability_.error().has_value());
    error_->setText(capability_.error().value_or(QString()));
}

}  // namespace tavlo::agenda::views

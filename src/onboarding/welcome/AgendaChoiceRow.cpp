#include "onboarding/welcome/AgendaChoiceRow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "agenda/AgendaCapability.h"
#include "capabilities/CapabilityKind.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "settings/kit/KitLabel.h"
#include "settings/kit/SettingsTheme.h"
#include "ui/Typography.h"

namespace tavlo::onboarding::welcome {

namespace kit = settings::kit;
using capabilities::CapabilityAccess;
using capabilities::CapabilityKind;

AgendaChoiceRow::AgendaChoiceRow(agenda::AgendaCapability& capability, WelcomeNeighbours& neighbours,
                                 core::Clock& clock, QWidget* parent)
    : QWidget(parent), capability_(capability), clock_(clock) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(13, 13, 13, 13);
    column->setSpacing(6);
    const CapabilityKind kind = capability.kind();
    box_ = new QCheckBox(capabilities::title(kind), this);
    box_->setIcon(toneIcon(capabilities::symbol(kind), SymbolView::Tone::primary));
    box_->setFont(ui::font(TextStyle::callout, QFont::Medium));
    connect(box_, &QCheckBox::clicked, this, &AgendaChoiceRow::choose);
    column->addWidget(box_);
    column->addWidget(kit::wrappingLabel(
        kind == CapabilityKind::calendar
            ? core::localized("Günlük planını göstermek için Takvim izni gerekir.")
            : core::localized("Bugünkü ve geciken işlerini göstermek için Anımsatıcılar izni gerekir."),
        ui::font(TextStyle::caption), kit::TextTone::secondary, this));
    status_ = new SymbolLabel(QStringLiteral("clock"), QString(), ui::font(TextStyle::caption),
                              SymbolView::Tone::primary, this);
    column->addWidget(status_);
    error_ = new QLabel(this);
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setFont(ui::font(TextStyle::caption));
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, kit::tint(kit::Tint::red));
    error_->setPalette(red);
    column->addWidget(error_);

    connect(&capability_, &agenda::AgendaCapability::stateChanged, this, &AgendaChoiceRow::follow);
    connect(&neighbours, &WelcomeNeighbours::activated, this, &AgendaChoiceRow::returned);
    repaintOnSchemeChange(this);
    follow();
}

void AgendaChoiceRow::choose(bool on) {
    awaitingPermission_ = on;
    if (on)
        capability_.enableWithPermission();
    else
        capability_.setEnabled(false);
    follow();
}

void AgendaChoiceRow::returned() {
    capability_.refresh(clock_.now());
    if (awaitingPermission_ && capability_.access() == CapabilityAccess::allowed) {
        capability_.setEnabled(true);
        awaitingPermission_ = false;
    }
}

void AgendaChoiceRow::follow() {
    box_->setChecked(capability_.available());
    box_->setEnabled(!capability_.requesting() && capability_.access() != CapabilityAccess::restricted);
    QString symbol;
    QString text;
    SymbolView::Tone tone = SymbolView::Tone::primary;
    if (capability_.requesting()) {
        symbol = QStringLiteral("clock");
        text = core::localized("İzin bekleniyor…");
    } else if (capability_.access() == CapabilityAccess::denied) {
        text = core::localized("İzin verilmedi. Yeniden seçerek masaüstü ayarlarını açabilirsin.");
        tone = SymbolView::Tone::secondary;
    } else if (capability_.access() == CapabilityAccess::restricted) {
        text = core::localized("Bu bilgisayarda erişim kısıtlanmış.");
        tone = SymbolView::Tone::secondary;
    } else if (capability_.available()) {
        symbol = QStringLiteral("checkmark.shield");
        text = core::localized("İzin verildi · Etkin");
    }
    status_->setVisible(!text.isEmpty());
    status_->symbol()->setVisible(!symbol.isEmpty());
    status_->symbol()->setSymbol(symbol);
    status_->symbol()->setTone(tone);
    status_->setText(text);
    if (auto* label = qobject_cast<kit::KitLabel*>(status_->label()))
        label->setTone(tone == SymbolView::Tone::secondary ? kit::TextTone::secondary : kit::TextTone::primary);
    error_->setVisible(capability_.error().has_value());
    error_->setText(capability_.error().value_or(QString()));
}

void AgendaChoiceRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPlate(painter, rect(), 11, kit::withOpacity(primaryColour(), 0.035));
}

}  // namespace tavlo::onboarding::welcome

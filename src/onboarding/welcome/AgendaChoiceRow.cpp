#include "onboarding/welcome/AgendaChoiceRow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "agenda/AgendaCapability.h"
#include "capabilities/CapabilityKind.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "onboarding/welcome/MarkedCheckBox.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "ui/SchemeFollowing.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::onboarding::welcome {

using capabilities::CapabilityAccess;
using capabilities::CapabilityKind;

AgendaChoiceRow::AgendaChoiceRow(CapabilityKind kind, AgendaOpener open, bool chosen, WelcomeNeighbours& neighbours,
                                 core::Clock& clock, QWidget* parent)
    : QWidget(parent), open_(std::move(open)), clock_(clock) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(13, 13, 13, 13);
    column->setSpacing(6);
    box_ = new MarkedCheckBox(capabilities::title(kind), this);
    box_->setIcon(toneIcon(capabilities::symbol(kind), ui::ColourRole::text));
    box_->setFont(ui::font(TextStyle::callout, QFont::Medium));
    // A screen reader's Toggle changes the box without a click; follow() shows the state without choosing.
    connect(box_, &QCheckBox::toggled, this, &AgendaChoiceRow::choose);
    column->addWidget(box_);
    column->addWidget(ui::kit::wrappingLabel(
        kind == CapabilityKind::calendar
            ? core::localized("Günlük planın Evolution takvimlerinden okunur; Linux izin sormaz.")
            : core::localized("Bugünkü ve geciken işlerin Evolution görev listelerinden okunur; Linux izin sormaz."),
        ui::font(TextStyle::caption), ui::ColourRole::secondaryText, this));
    status_ =
        new SymbolLabel(QStringLiteral("clock"), QString(), ui::font(TextStyle::caption), ui::ColourRole::text, this);
    column->addWidget(status_);
    error_ = ui::kit::wrappingLabel(QString(), ui::font(TextStyle::caption), ui::ColourRole::error, this);
    column->addWidget(error_);

    connect(&neighbours, &WelcomeNeighbours::activated, this, &AgendaChoiceRow::returned);
    ui::followScheme(*this, [this] { update(); });
    if (chosen) capability();
    follow();
}

agenda::AgendaCapability& AgendaChoiceRow::capability() {
    if (!capability_) {
        capability_ = &open_();
        connect(capability_, &agenda::AgendaCapability::stateChanged, this, &AgendaChoiceRow::follow);
    }
    return *capability_;
}

void AgendaChoiceRow::choose(bool on) {
    awaitingPermission_ = on;
    if (on)
        capability().enableWithPermission();
    else if (capability_)
        capability_->setEnabled(false);
    follow();
}

void AgendaChoiceRow::returned() {
    if (!capability_) return;
    capability_->refresh(clock_.now());
    if (awaitingPermission_ && capability_->access() == CapabilityAccess::allowed) {
        capability_->setEnabled(true);
        awaitingPermission_ = false;
    }
}

void AgendaChoiceRow::follow() {
    // The box shows the calendar's state; only the user's own change chooses.
    const QSignalBlocker quiet(box_);
    if (!capability_) {
        // Not chosen yet: nothing of the calendar is known, and nothing is asked of it.
        box_->setChecked(false);
        status_->setVisible(false);
        error_->setVisible(false);
        return;
    }
    const agenda::AgendaCapability& capability = *capability_;
    box_->setChecked(capability.available());
    box_->setEnabled(!capability.requesting() && capability.access() != CapabilityAccess::restricted);
    QString symbol;
    QString text;
    ui::ColourRole tone = ui::ColourRole::text;
    if (capability.requesting()) {
        symbol = QStringLiteral("clock");
        text = core::localized("İzin bekleniyor…");
    } else if (capability.access() == CapabilityAccess::denied) {
        text = core::localized("İzin verilmedi. Yeniden seçerek masaüstü ayarlarını açabilirsin.");
        tone = ui::ColourRole::secondaryText;
    } else if (capability.access() == CapabilityAccess::restricted) {
        text = core::localized("Bu bilgisayarda erişim kısıtlanmış.");
        tone = ui::ColourRole::secondaryText;
    } else if (capability.available()) {
        symbol = QStringLiteral("checkmark.shield");
        text = core::localized("İzin verildi · Etkin");
    }
    status_->setVisible(!text.isEmpty());
    status_->symbol()->setVisible(!symbol.isEmpty());
    status_->symbol()->setSymbol(symbol);
    setTone(*status_->symbol(), tone);
    status_->setText(text);
    if (auto* label = qobject_cast<ui::kit::KitLabel*>(status_->label())) label->setTone(tone);
    error_->setVisible(capability.error().has_value());
    error_->setText(capability.error().value_or(QString()));
}

void AgendaChoiceRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPlate(painter, rect(), 11, ui::kit::withOpacity(primaryColour(), 0.035));
}

}  // namespace tavlo::onboarding::welcome

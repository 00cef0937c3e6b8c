#include "agenda/views/DrawerAgendaPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "agenda/AgendaCapability.h"
#include "agenda/views/AgendaRowList.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "ui/Labels.h"

namespace tavlo::agenda::views {

using capabilities::CapabilityKind;

DrawerAgendaPanel::DrawerAgendaPanel(AgendaCapability& capability, core::Clock& clock, QWidget* parent)
    : QWidget(parent), capability_(capability), clock_(clock) {
    auto* layout = new QVBoxLayout(this);
    model_ = new AgendaRowModel(this);
    auto* rows = new AgendaRowView(this);
    rows->setModel(model_);
    connect(&rows->rowDelegate(), &AgendaRowDelegate::completeRequested, this,
            // A copy: completing changes the rows the signal's entry lives in.
            [this](AgendaEntry entry) { capability_.completeReminder(entry); });
    rows_ = rows;
    layout->addWidget(rows_);
    layout->addStretch();
    const bool calendar = capability_.kind() == CapabilityKind::calendar;
    open_ = new QPushButton(
        calendar ? core::localized("Takvim uygulamasını aç") : core::localized("Görev uygulamasını aç"), this);
    layout->addWidget(open_, 0, Qt::AlignLeft);
    connect(open_, &QPushButton::clicked, this, [this] { capability_.openAppleApp(); });
    openingError_ = ui::errorCaption(QString(), this);
    openingError_->setTextFormat(Qt::PlainText);
    layout->addWidget(openingError_);
    connect(&capability_, &AgendaCapability::stateChanged, this, &DrawerAgendaPanel::render);
    render();
}

void DrawerAgendaPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    capability_.refresh(clock_.now());
}

void DrawerAgendaPanel::render() {
    model_->setRows(AgendaRowModel::rowsOf(capability_));
    const std::optional<QString>& openingError = capability_.openingError();
    ui::setWrappedText(*openingError_, openingError.value_or(QString()));
    openingError_->setVisible(openingError.has_value());
}

}  // namespace tavlo::agenda::views

#include "agenda/views/DrawerAgendaPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "agenda/AgendaCapability.h"
#include "agenda/views/ReminderCompletionControl.h"
#include "capabilities/AgendaPolicy.h"
#include "core/Clock.h"
#include "core/Localization.h"
#include "ui/Labels.h"

namespace tavlo::agenda::views {

using capabilities::CapabilityKind;

DrawerAgendaPanel::DrawerAgendaPanel(AgendaCapability& capability, core::Clock& clock, QWidget* parent)
    : QWidget(parent), capability_(capability), clock_(clock) {
    auto* layout = new QVBoxLayout(this);
    rows_ = new QWidget(this);
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(16);
    layout->addWidget(rows_);
    layout->addStretch();
    const bool calendar = capability_.kind() == CapabilityKind::calendar;
    open_ = new QPushButton(
        calendar ? core::localized("Takvim uygulamasını aç") : core::localized("Anımsatıcılar uygulamasını aç"), this);
    layout->addWidget(open_, 0, Qt::AlignLeft);
    connect(open_, &QPushButton::clicked, this, [this] { capability_.openAppleApp(); });
    connect(&capability_, &AgendaCapability::stateChanged, this, &DrawerAgendaPanel::render);
    render();
}

void DrawerAgendaPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    capability_.refresh(clock_.now());
}

void DrawerAgendaPanel::render() {
    // Later, since a row's own button may be what changed the state.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (const AgendaEntry& entry : capability_.items()) {
        auto* row = new QWidget(rows_);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        texts->addWidget(new QLabel(entry.title, row));
        auto* detail =
            new QLabel(capabilities::AgendaPolicy::detail(entry, capability_.kind(), capability_.now()), row);
        ui::styleCaption(*detail);
        texts->addWidget(detail);
        if (const QString failure = capability_.completionMessages().value(entry.id); !failure.isEmpty()) {
            auto* problem = new QLabel(failure, row);
            ui::styleErrorCaption(*problem);
            texts->addWidget(problem);
        }
        line->addLayout(texts, 1);
        if (entry.canComplete) line->addWidget(new ReminderCompletionControl(capability_, entry, row));
        rowsLayout_->addWidget(row);
        row->show();
    }
}

}  // namespace tavlo::agenda::views

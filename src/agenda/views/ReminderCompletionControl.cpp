#include "agenda/views/ReminderCompletionControl.h"

#include "agenda/AgendaCapability.h"
#include "core/Localization.h"

namespace tavlo::agenda::views {

ReminderCompletionControl::ReminderCompletionControl(AgendaCapability& capability, AgendaEntry entry, QWidget* parent)
    : QPushButton(parent), capability_(capability), entry_(std::move(entry)) {
    setIcon(QIcon::fromTheme(QStringLiteral("object-select-symbolic")));
    connect(this, &QPushButton::clicked, this, [this] { capability_.completeReminder(entry_); });
    connect(&capability_, &AgendaCapability::stateChanged, this, &ReminderCompletionControl::render);
    render();
}

void ReminderCompletionControl::render() {
    setText(capability_.completingIDs().contains(entry_.id) ? core::localized("Kaydediliyor…")
                                                            : core::localized("Tamamla"));
}

}  // namespace tavlo::agenda::views

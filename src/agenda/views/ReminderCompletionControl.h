#pragma once

#include <QPushButton>

#include "agenda/AgendaEntry.h"

namespace tavlo::agenda {
class AgendaCapability;
}

namespace tavlo::agenda::views {

// "Tamamla" for one reminder; "Kaydediliyor…" while its completion is saved.
class ReminderCompletionControl : public QPushButton {
    Q_OBJECT

public:
    ReminderCompletionControl(AgendaCapability& capability, AgendaEntry entry, QWidget* parent = nullptr);

private:
    void render();

    AgendaCapability& capability_;
    AgendaEntry entry_;
};

}  // namespace tavlo::agenda::views

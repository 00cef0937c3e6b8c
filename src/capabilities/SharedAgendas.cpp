#include <QtGlobal>

#include "capabilities/AgendaSource.h"

namespace tavlo::capabilities {
namespace {

// Stands for one agenda from the start and reads it once it is open.
class OpenedLater final : public AgendaSource {
public:
    explicit OpenedLater(CapabilityKind kind) : kind_(kind) {}

    void install(std::function<AgendaSource&()> open) {
        open_ = std::move(open);
        opened_ = nullptr;
    }
    bool installed() const { return bool(open_); }
    void open() {
        if (!opened_ && open_) opened_ = &open_();
    }

    AgendaState state() const override {
        if (opened_) return opened_->state();
        AgendaState closed;
        closed.kind = kind_;
        return closed;
    }
    void refresh(const QDateTime& at) override {
        if (opened_) opened_->refresh(at);
    }

private:
    CapabilityKind kind_;
    std::function<AgendaSource&()> open_;
    AgendaSource* opened_ = nullptr;
};

OpenedLater& calendarSource() {
    static OpenedLater source(CapabilityKind::calendar);
    return source;
}

OpenedLater& remindersSource() {
    static OpenedLater source(CapabilityKind::reminders);
    return source;
}

AgendaSource& installed(OpenedLater& source) {
    if (!source.installed()) qFatal("The calendar and reminders are used before the shell installed them");
    return source;
}

}  // namespace

void installSharedAgendas(std::function<AgendaSource&()> calendar, std::function<AgendaSource&()> reminders) {
    calendarSource().install(std::move(calendar));
    remindersSource().install(std::move(reminders));
}

void openSharedAgendas() {
    calendarSource().open();
    remindersSource().open();
}

AgendaSource& sharedCalendar() {
    return installed(calendarSource());
}

AgendaSource& sharedReminders() {
    return installed(remindersSource());
}

}  // namespace tavlo::capabilities

#include "agenda/EdsCalendarModule.h"

#include "agenda/AgendaLogging.h"
#include "core/OptionalModule.h"

namespace tavlo::agenda {
namespace {

const QString kModuleName = QStringLiteral("tavlo-calendar-eds");

// What the calendar sees while its module cannot be loaded: a service that
// never answers, and refuses to store anything with the reason.
class MissingCalendarStore : public CalendarStore {
public:
    bool reachable() override { return false; }
    std::optional<QList<StoreEvent>> events(const QDateTime&, const QDateTime&) override { return std::nullopt; }
    std::optional<QList<StoreTask>> incompleteTasks() override { return std::nullopt; }
    QList<StoreCalendar> calendars(capabilities::CapabilityEntity) override { return {}; }
    std::optional<QString> createEvent(const QString&, const QString&, const QDateTime&, const QDateTime&,
                                       const QTimeZone&) override {
        return core::missingModuleText(kModuleName);
    }
    std::optional<QString> createReminder(const QString&, const QString&, const QDateTime&, const QTimeZone&) override {
        return core::missingModuleText(kModuleName);
    }
    std::optional<StoreTask> task(const QString&) override { return std::nullopt; }
    bool completeTask(const QString&, const QDateTime&) override { return false; }
};

}  // namespace

std::unique_ptr<CalendarStore> makeEdsCalendarStore() {
    static core::OptionalModule module(kModuleName);
    using Make = CalendarStore* (*)();
    if (const auto make = reinterpret_cast<Make>(module.entry("tavlo_make_calendar_store")))
        return std::unique_ptr<CalendarStore>(make());
    qCWarning(lcAgenda) << "The calendar is unreachable without its module";
    return std::make_unique<MissingCalendarStore>();
}

}  // namespace tavlo::agenda

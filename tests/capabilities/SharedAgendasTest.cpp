#include <gtest/gtest.h>

#include "capabilities/AgendaSource.h"

namespace tavlo::capabilities {
namespace {

class CountingAgenda : public AgendaSource {
public:
    explicit CountingAgenda(CapabilityKind kind) { published.kind = kind; }
    AgendaState state() const override { return published; }
    void refresh(const QDateTime&) override { ++refreshes; }
    AgendaState published;
    int refreshes = 0;
};

TEST(SharedAgendasTest, TheAgendasReadAsOffUntilTheShellOpensThem) {
    CountingAgenda calendar(CapabilityKind::calendar);
    CountingAgenda reminders(CapabilityKind::reminders);
    calendar.published.enabled = true;
    calendar.published.access = CapabilityAccess::allowed;
    int opened = 0;
    installSharedAgendas(
        [&]() -> AgendaSource& {
            ++opened;
            return calendar;
        },
        [&]() -> AgendaSource& {
            ++opened;
            return reminders;
        });

    sharedCalendar().refresh(QDateTime::currentDateTimeUtc());
    EXPECT_EQ(opened, 0) << "using the shared agendas does not open them";
    EXPECT_FALSE(sharedCalendar().state().enabled);
    EXPECT_EQ(sharedCalendar().state().kind, CapabilityKind::calendar);
    EXPECT_EQ(sharedReminders().state().kind, CapabilityKind::reminders);
    EXPECT_EQ(calendar.refreshes, 0);

    openSharedAgendas();
    openSharedAgendas();
    EXPECT_EQ(opened, 2) << "each opens once";
    EXPECT_TRUE(sharedCalendar().state().available());
    sharedCalendar().refresh(QDateTime::currentDateTimeUtc());
    EXPECT_EQ(calendar.refreshes, 1);
}

}  // namespace
}  // namespace tavlo::capabilities

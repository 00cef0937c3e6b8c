#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "assistant/VoiceCommandParser.h"
#include "core/Clock.h"

namespace tavlo::assistant {
namespace {

QByteArray calendarCommand(const QString& day) {
    return QJsonDocument(
               QJsonObject{
                   {"action", "calendar"}, {"reply", "Bakıyorum"}, {"target", day}, {"minutes", 0}, {"enabled", false}})
        .toJson(QJsonDocument::Compact);
}

// A calendar question may reach a month back and a year ahead of the day the clock gives, whatever the
// computer's own calendar says: a day near the clock's is taken, one far from it refused.
TEST(VoiceCommandParserTest, ReadsCalendarDaysAgainstItsClock) {
    core::FakeClock clock(QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
    const VoiceCommandParser parser(clock);
    EXPECT_NO_THROW(parser.parse(calendarCommand("2024-05-20")));
    EXPECT_NO_THROW(parser.parse(calendarCommand("2024-04-02")));
    EXPECT_THROW(parser.parse(calendarCommand("2030-01-01")), std::runtime_error);

    clock.setNow(QDateTime(QDate(2029, 12, 20), QTime(12, 0), Qt::UTC));
    EXPECT_NO_THROW(parser.parse(calendarCommand("2030-01-01")));
    EXPECT_THROW(parser.parse(calendarCommand("2024-05-20")), std::runtime_error);
}

}  // namespace
}  // namespace tavlo::assistant

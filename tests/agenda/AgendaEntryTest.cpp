#include <gtest/gtest.h>

#include <QTimeZone>

#include "agenda/AgendaEntry.h"

namespace tavlo::agenda {
namespace {

TEST(AgendaEntryTest, EventIdsEndInTheStartSecondsInShortestForm) {
    const struct {
        qint64 milliseconds;
        const char* id;
    } cases[] = {
        {1'710'408'600'000, "uid:1710408600.0"},
        {1'710'408'600'250, "uid:1710408600.25"},
        {1'710'408'600'001, "uid:1710408600.001"},
        {0, "uid:0.0"},
        {-3'600'000, "uid:-3600.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eventEntryId(QStringLiteral("uid"), QDateTime::fromMSecsSinceEpoch(c.milliseconds, QTimeZone::utc())),
                  QString::fromLatin1(c.id));
    }
}

}  // namespace
}  // namespace tavlo::agenda

#include <gtest/gtest.h>

#include "meetings/MeetingFixture.h"

namespace tavlo::test {
namespace {

class MeetingProgramRestartTest : public MeetingTest {};

// The list was read before the program was restarted: "Kaydı başlat" records the program as it runs now, without
// "Uygulamaları yenile", whether its process still runs, was replaced, or the desktop does not answer.
TEST_F(MeetingProgramRestartTest, StartRecordsTheListedProgramWhereItRunsNow) {
    struct Case {
        const char* what;
        QList<platform::ShareableApplication> runningNow;
        bool desktopAnswers;
        qint64 recorded;
    };
    const platform::ShareableApplication other{QStringLiteral("Başka"), QStringLiteral("other.app"), 6000};
    const platform::ShareableApplication restarted{QStringLiteral("Toplantı"), QStringLiteral("meet.app"), 5151};
    const platform::ShareableApplication same{QStringLiteral("Toplantı"), QStringLiteral("meet.app"), 4242};
    for (const Case& c :
         {Case{"still running", {restarted, same}, true, 4242}, Case{"restarted", {other, restarted}, true, 5151},
          Case{"not running", {other}, true, 4242}, Case{"desktop does not answer", {restarted}, false, 4242}}) {
        SCOPED_TRACE(c.what);
        meeting = std::make_unique<meetings::MokuMeeting>(services());
        content.content.applications = {same};
        content.refused = false;
        await(meeting->loadApplications());
        content.content.applications = c.runningNow;
        content.refused = !c.desktopAnswers;
        await(meeting->start());
        ASSERT_EQ(meeting->phase(), meetings::MokuMeeting::Phase::Recording) << meeting->message().toStdString();
        EXPECT_EQ(capture.last()->processId, c.recorded);
        meeting->reset();
        EXPECT_TRUE(waitUntil([this] { return !meeting->active() && !meeting->discarding(); }));
    }
}

}  // namespace
}  // namespace tavlo::test

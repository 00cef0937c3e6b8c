#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "surfaces/HomeRules.h"

namespace tavlo::surfaces::home {
namespace {

using island::MokuHomeCard;
namespace activity = island::activity;

TEST(HomeRulesTest, BodyChoice) {
    EXPECT_EQ(body(false, {}), Body::hint);
    EXPECT_EQ(body(false, {MokuHomeCard::today}), Body::cards);
    EXPECT_EQ(body(true, {MokuHomeCard::music, MokuHomeCard::status}), Body::focusCard);
    EXPECT_EQ(body(true, {}), Body::focusCard);
}

TEST(HomeRulesTest, UpcomingKeepsAllDayAndUnfinishedEntries) {
    const QDateTime now(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    const auto entry = [](const char* id, QTime start, std::optional<QTime> end, bool allDay = false) {
        capabilities::AgendaEntry made;
        made.id = QString::fromLatin1(id);
        made.start = QDateTime(QDate(2024, 5, 1), start, Qt::UTC);
        if (end) made.end = QDateTime(QDate(2024, 5, 1), *end, Qt::UTC);
        made.allDay = allDay;
        return made;
    };
    const QList<capabilities::AgendaEntry> entries = {
        entry("all-day", QTime(0, 0), QTime(23, 59), true),
        entry("ended", QTime(9, 0), QTime(11, 59)),
        entry("running", QTime(11, 0), QTime(13, 0)),
        entry("ends now", QTime(11, 0), QTime(12, 0)),
        entry("reminder due earlier", QTime(10, 0), std::nullopt),
        entry("later", QTime(15, 0), QTime(16, 0)),
    };
    QStringList kept;
    for (const auto& e : upcoming(entries, now)) kept << e.id;
    EXPECT_EQ(kept, (QStringList{"all-day", "running", "ends now", "later"}));
}

TEST(HomeRulesTest, StatusRows) {
    const auto titles = [](const QList<StatusRow>& rows) {
        QStringList list;
        for (const StatusRow& row : rows) list << row.title;
        return list;
    };
    StatusInputs none;
    EXPECT_EQ(titles(statusRows(none)), (QStringList{"Bildirimler", "Odak", "Zibo Meet"})) << "no battery: three rows";
    EXPECT_EQ(statusRows(none).first(),
              (StatusRow{"bell.fill", "Bildirimler", "Yok", ui::ColourRole::accent, Action::selectNotifications}));
    EXPECT_EQ(statusRows(none).at(1),
              (StatusRow{"scope", "Odak", "Başlat", ui::ColourRole::accent, Action::showFocusPanel}));
    EXPECT_EQ(statusRows(none).last(),
              (StatusRow{"waveform", "Zibo Meet", "Kayıt yok", ui::ColourRole::accent, Action::selectMeet}));

    StatusInputs focusOnHome;
    focusOnHome.cards = {MokuHomeCard::focus, MokuHomeCard::status};
    EXPECT_EQ(titles(statusRows(focusOnHome)), (QStringList{"Bildirimler", "Zibo Meet"}));

    StatusInputs timer = focusOnHome;
    timer.activity = activity::Timer{125, 300};
    timer.notificationCount = 4;
    EXPECT_EQ(statusRows(timer).at(0).value, QStringLiteral("4"));
    EXPECT_EQ(statusRows(timer).at(1),
              (StatusRow{"timer", "Süre", "02:05", ui::ColourRole::accent, Action::cancelTimer}))
        << "the timer row beats the focus card";

    StatusInputs focusing;
    focusing.focusActive = true;
    focusing.focusRemaining = 3725;
    focusing.meetingActive = true;
    focusing.meetingElapsed = 61;
    EXPECT_EQ(statusRows(focusing).at(1).value, QStringLiteral("1:02:05"));
    EXPECT_EQ(statusRows(focusing).last(),
              (StatusRow{"record.circle.fill", "Zibo Meet", "01:01", ui::ColourRole::red, Action::selectMeet}));

    struct Battery {
        capabilities::BatterySnapshot snapshot;
        StatusRow row;
    };
    for (const Battery& c : {
             Battery{{15, true, false}, {"battery.25", "Pil", "%15", ui::ColourRole::orange, Action::none}},
             Battery{{80, false, true},
                     {"battery.100.bolt", "Şarj oluyor", "%80", ui::ColourRole::green, Action::none}},
             Battery{{57, true, false}, {"battery.75", "Pil", "%57", ui::ColourRole::accent, Action::none}},
             Battery{{100, false, false}, {"battery.75", "Prize bağlı", "%100", ui::ColourRole::accent, Action::none}},
             Battery{{20, false, false}, {"battery.25", "Prize bağlı", "%20", ui::ColourRole::accent, Action::none}},
         }) {
        StatusInputs inputs;
        inputs.battery = c.snapshot;
        const QList<StatusRow> rows = statusRows(inputs);
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows.at(2), c.row) << c.snapshot.percent;
    }
}

TEST(HomeRulesTest, TrackTimes) {
    struct Case {
        const char* what;
        double position, duration;
        TrackTimes times;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Case& c : {
             Case{"duration 0", 0, 0, {0, "00:00", "-00:00"}},
             Case{"one hour two minutes five at the start", 0, 3725, {0, "00:00", "-1:02:05"}},
             Case{"half way, seconds truncated", 90.9, 181.8, {0.5, "01:30", "-01:30"}},
             Case{"past the end", 200, 180, {1, "03:20", "-00:00"}},
             Case{"a position that is not a number", nan, 180, {0, "00:00", "-03:00"}},
             Case{"an endless position", infinity, 180, {0, "00:00", "-03:00"}},
             Case{"a huge position", 1e12, 180, {0, "00:00", "-03:00"}},
             Case{"a negative position", -5, 180, {0, "00:00", "-03:00"}},
             Case{"a huge duration", 10, 1e15, {0, "00:10", "-00:00"}},
         }) {
        SCOPED_TRACE(c.what);
        island::MokuTrack track;
        track.position = c.position;
        track.duration = c.duration;
        const TrackTimes times = trackTimes(track);
        EXPECT_NEAR(times.fraction, c.times.fraction, 1e-9);
        EXPECT_EQ(times.position, c.times.position);
        EXPECT_EQ(times.remaining, c.times.remaining);
    }
}

}  // namespace
}  // namespace tavlo::surfaces::home

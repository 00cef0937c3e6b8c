#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "capabilities/AgendaEntry.h"
#include "capabilities/BatterySnapshot.h"
#include "island/MokuHomeCard.h"
#include "island/MokuIslandTab.h"
#include "island/MokuNotchActivity.h"
#include "island/MokuNowPlaying.h"
#include "ui/ColourRoles.h"

// The decisions of the home tab, apart from its views.
namespace tavlo::surfaces::home {

enum class Body { focusCard, cards, hint };
// The focus card wins over the cards, and the cards over the hint.
Body body(bool focusPanel, const QList<island::MokuHomeCard>& cards);

// Today's entries still to come, in the calendar's order: all-day entries,
// and entries whose end (else start) is not before `now`.
QList<capabilities::AgendaEntry> upcoming(const QList<capabilities::AgendaEntry>& entries, const QDateTime& now);

enum class Action { selectNotifications, selectMeet, cancelTimer, showFocusPanel, none };

struct StatusRow {
    QString symbol;
    QString title;
    QString value;
    ui::ColourRole tint = ui::ColourRole::accent;
    Action action = Action::none;

    bool operator==(const StatusRow&) const = default;
};

struct StatusInputs {
    int notificationCount = 0;
    std::optional<island::MokuNotchActivity> activity;
    QList<island::MokuHomeCard> cards;
    bool focusActive = false;
    int focusRemaining = 0;
    std::optional<capabilities::BatterySnapshot> battery;
    bool meetingActive = false;
    int meetingElapsed = 0;
};

// Notifications; the running timer, else focus unless its widget is on the
// home; the battery when there is one; the meeting.
QList<StatusRow> statusRows(const StatusInputs& inputs);

struct TrackTimes {
    double fraction = 0;
    QString position;
    QString remaining;

    bool operator==(const TrackTimes&) const = default;
};

// The bar's filled fraction and the two times of a track, in whole seconds
// truncated toward zero; a position or duration that is not a finite number,
// negative or beyond what a clock shows reads as 0.
TrackTimes trackTimes(const island::MokuTrack& track);

}  // namespace tavlo::surfaces::home

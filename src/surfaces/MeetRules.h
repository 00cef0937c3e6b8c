#pragma once

#include <QList>
#include <QString>

#include "meetings/MokuMeeting.h"
#include "server/MokuNote.h"

// The meeting view's decisions, apart from its widgets.
namespace tavlo::surfaces::meet {

// The meeting summaries among the notes, in the store's order; "meeting" exactly.
QList<server::MokuNote> meetings(const QList<server::MokuNote>& notes);
inline constexpr int listedMeetings = 12;

// A meeting row's second line: the creation time (an ISO 8601 date-time
// without fractional seconds) and the length, joined by " · ", or "Toplantı
// notu" when it has neither.
QString meetingDetail(const server::MokuNote& note, const QLocale& locale = QLocale());

// The recorder's action row for a phase.
enum class Action { preparing, processing, pauseAndFinish, resumeAndFinish, retry, start };
Action actionRow(meetings::MokuMeeting::Phase phase, bool canRetry);

// The running part (status, clock, notes) shows while recording is under way
// or a recording's clock still stands; otherwise the setup part.
bool showsRunningPart(bool active, int elapsed);
bool showsNoteField(meetings::MokuMeeting::Phase phase);

}  // namespace tavlo::surfaces::meet

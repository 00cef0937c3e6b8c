#pragma once

#include <QLocale>
#include <QString>

#include "server/MokuNote.h"

namespace tavlo::meetings {

// One line about a meeting note: when it was made, how long it ran, and
// whether recordings come with it, joined by " · ".
QString meetingSubtitle(const server::MokuNote& note, const QLocale& locale = QLocale());

// "%02d:%02d" of whole minutes and the seconds left; minutes are not folded into hours.
QString minutesAndSeconds(qint64 seconds);

}  // namespace tavlo::meetings

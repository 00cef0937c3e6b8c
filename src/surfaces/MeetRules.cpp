#include "surfaces/MeetRules.h"

#include "core/Dates.h"
#include "core/Localization.h"
#include "island/LiveActivity.h"

namespace tavlo::surfaces::meet {

using Phase = meetings::MokuMeeting::Phase;

QList<server::MokuNote> meetings(const QList<server::MokuNote>& notes) {
    QList<server::MokuNote> list;
    for (const server::MokuNote& note : notes)
        if (note.kind == QLatin1String("meeting")) list << note;
    return list;
}

QString meetingDetail(const server::MokuNote& note, const QLocale& locale) {
    QStringList parts;
    if (note.createdAt)
        if (const auto created = core::parseIso8601(*note.createdAt, core::FractionalSeconds::Rejected))
            parts << core::abbreviatedDateTime(*created, locale);
    if (note.durationSeconds) parts << island::liveActivity::clock(int(*note.durationSeconds));
    if (parts.isEmpty()) return core::localized("Toplantı notu");
    return parts.join(QStringLiteral(" · "));
}

Action actionRow(Phase phase, bool canRetry) {
    switch (phase) {
        case Phase::Preparing:
            return Action::preparing;
        case Phase::Processing:
            return Action::processing;
        case Phase::Recording:
            return Action::pauseAndFinish;
        case Phase::Paused:
            return Action::resumeAndFinish;
        case Phase::Failed:
            return canRetry ? Action::retry : Action::start;
        case Phase::Idle:
        case Phase::Complete:
            break;
    }
    return Action::start;
}

bool showsRunningPart(bool active, int elapsed) {
    return active || elapsed > 0;
}

bool showsNoteField(Phase phase) {
    return phase == Phase::Recording || phase == Phase::Paused;
}

}  // namespace tavlo::surfaces::meet

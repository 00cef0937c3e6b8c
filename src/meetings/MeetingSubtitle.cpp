#include "meetings/MeetingSubtitle.h"

#include "core/Dates.h"
#include "core/Localization.h"

namespace tavlo::meetings {

QString minutesAndSeconds(qint64 seconds) {
    return QString::asprintf("%02lld:%02lld", seconds / 60, seconds % 60);
}

QString meetingSubtitle(const server::MokuNote& note, const QLocale& locale) {
    QStringList parts;
    if (note.createdAt) {
        if (const auto created = core::parseIso8601(*note.createdAt))
            parts << core::abbreviatedDateTime(*created, locale);
    }
    if (note.durationSeconds && *note.durationSeconds > 0) parts << minutesAndSeconds(*note.durationSeconds);
    parts << (note.audioSources && !note.audioSources->isEmpty() ? core::localized("Ses kaydı ve notlar")
                                                                 : core::localized("Notlar"));
    return parts.join(QStringLiteral(" · "));
}

}  // namespace tavlo::meetings

#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/StrictJson.h"

namespace tavlo::voice {

// What an event or reminder to draft asks for: a title, a start and an
// optional end, each as the assistant wrote it.
struct MokuSchedule {
    QString title;
    QString start;
    std::optional<QString> end;

    // "title" and "start" are required strings; "end" may be missing or null.
    static MokuSchedule decode(const core::JsonObjectReader& reader);

    // An internet date-time (with or without fractional seconds), or a date
    // with a time in one of a few fixed patterns read in the local time zone.
    // A bare date is not read.
    static std::optional<QDateTime> date(const QString& text);

    // A title that is not blank and has at most 120 characters, a start that
    // reads; for an event also an end that reads (an hour after the start when
    // none is given) and lies after the start.
    bool valid(bool forEvent) const;
};

}  // namespace tavlo::voice

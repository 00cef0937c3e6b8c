#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace tavlo::agenda {

// What a create command asks for: a title, a start (or due moment) and an
// optional end, all as the assistant wrote them.
struct MokuSchedule {
    QString title;
    QString start;
    std::optional<QString> end;

    // From {"title": string, "start": string, "end": string (optional, null = none)};
    // throws core::JsonDecodeError for a missing or mistyped value.
    static MokuSchedule decode(const QJsonObject& object);

    // Reads, after trimming, only an ISO 8601 internet date-time with a zone
    // (seconds, optional fraction), or "yyyy-MM-ddTHH:mm" with a zone, or one of
    // the zone-less forms "yyyy-MM-ddTHH:mm[:ss]" and "yyyy-MM-dd HH:mm[:ss]",
    // which are wall-clock time in `zone`. Anything else gives nothing.
    static std::optional<QDateTime> date(const QString& text, const QTimeZone& zone);
    static std::optional<QDateTime> date(const QString& text);

    // The end as written, or start plus one hour when no end (or an empty one)
    // was given; nothing when the start, or a given end, does not read.
    std::optional<QDateTime> endDate(const QTimeZone& zone) const;
    std::optional<QDateTime> endDate() const;

    // A title of 1–120 characters that is not blank, a readable start and, when
    // an end is required, an end after the start.
    bool valid(bool endRequired, const QTimeZone& zone) const;
    bool valid(bool endRequired) const;

    friend bool operator==(const MokuSchedule&, const MokuSchedule&) = default;
};

}  // namespace tavlo::agenda

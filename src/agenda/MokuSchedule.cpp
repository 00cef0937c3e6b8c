#include "agenda/MokuSchedule.h"

#include <QRegularExpression>

#include "core/Dates.h"
#include "core/StrictJson.h"
#include "core/Text.h"

namespace tavlo::agenda {
namespace {

constexpr int kTitleLimit = 120;

// The minute forms: "T" with an optional zone, or "T"/space with optional seconds and no zone.
std::optional<QDateTime> fixedFormatDate(const QString& text, const QTimeZone& zone) {
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})([T ])(\d{2}):(\d{2})(?::(\d{2}))?(Z|[+-]\d{2}:\d{2})?$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const bool hasSeconds = match.hasCaptured(7);
    const bool hasOffset = match.hasCaptured(8);
    // A zone comes only with "T" and minutes; with seconds it is the ISO form, already tried.
    if (hasOffset && (hasSeconds || match.captured(4) != QStringLiteral("T"))) return std::nullopt;

    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime clock(match.captured(5).toInt(), match.captured(6).toInt(), hasSeconds ? match.captured(7).toInt() : 0);
    if (!day.isValid() || !clock.isValid()) return std::nullopt;
    if (!hasOffset) {
        const QDateTime local(day, clock, zone);
        if (!local.isValid()) return std::nullopt;
        return local.toUTC();
    }
    const QString offset = match.captured(8);
    int seconds = 0;
    if (offset != QStringLiteral("Z")) {
        const int hours = offset.mid(1, 2).toInt();
        const int minutes = offset.mid(4, 2).toInt();
        if (hours > 23 || minutes > 59) return std::nullopt;
        seconds = (hours * 3600 + minutes * 60) * (offset.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    return QDateTime(day, clock, QTimeZone(seconds)).toUTC();
}

}  // namespace

MokuSchedule MokuSchedule::decode(const QJsonObject& object) {
    const core::JsonObjectReader reader(object);
    return MokuSchedule{reader.string(QStringLiteral("title")), reader.string(QStringLiteral("start")),
                        reader.optionalString(QStringLiteral("end"))};
}

std::optional<QDateTime> MokuSchedule::date(const QString& text, const QTimeZone& zone) {
    const QString trimmed = text.trimmed();
    if (std::optional<QDateTime> iso = core::parseIso8601(trimmed)) return iso;
    return fixedFormatDate(trimmed, zone);
}

std::optional<QDateTime> MokuSchedule::date(const QString& text) {
    return date(text, QTimeZone::systemTimeZone());
}

std::optional<QDateTime> MokuSchedule::endDate(const QTimeZone& zone) const {
    const std::optional<QDateTime> startDate = date(start, zone);
    if (!startDate) return std::nullopt;
    if (end && !end->isEmpty()) return date(*end, zone);
    return startDate->addSecs(3600);
}

std::optional<QDateTime> MokuSchedule::endDate() const {
    return endDate(QTimeZone::systemTimeZone());
}

bool MokuSchedule::valid(bool endRequired, const QTimeZone& zone) const {
    if (title.trimmed().isEmpty()) return false;
    if (core::graphemeCount(title) > kTitleLimit) return false;
    const std::optional<QDateTime> startDate = date(start, zone);
    if (!startDate) return false;
    if (!endRequired) return true;
    const std::optional<QDateTime> finish = endDate(zone);
    return finish && *finish > *startDate;
}

bool MokuSchedule::valid(bool endRequired) const {
    return valid(endRequired, QTimeZone::systemTimeZone());
}

}  // namespace tavlo::agenda

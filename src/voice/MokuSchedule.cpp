#include "voice/MokuSchedule.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include "core/Text.h"

namespace tavlo::voice {
namespace {

// RFC 3339: a date, "T", a time with optional fraction, and "Z" or an offset.
std::optional<QDateTime> internetDateTime(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}[Tt]\d{2}:\d{2}:\d{2}(\.\d+)?([Zz]|[+-]\d{2}:\d{2})$)"));
    if (!pattern.match(text).hasMatch()) return std::nullopt;
    const QDateTime read = QDateTime::fromString(text.toUpper(), Qt::ISODateWithMs);
    if (!read.isValid()) return std::nullopt;
    return read;
}

// "yyyy-MM-dd'T'HH:mm" followed by an offset ("Z" or "+03:00").
std::optional<QDateTime> minutesWithOffset(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)"));
    if (!pattern.match(text).hasMatch()) return std::nullopt;
    const QDateTime read = QDateTime::fromString(text, Qt::ISODate);
    if (!read.isValid()) return std::nullopt;
    return read;
}

std::optional<QDateTime> localPattern(const QString& text) {
    static const QStringList patterns{QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"), QStringLiteral("yyyy-MM-dd'T'HH:mm"),
                                      QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm")};
    const QLocale posix(QLocale::C);
    for (const QString& format : patterns) {
        QDateTime read = posix.toDateTime(text, format);
        if (read.isValid() && read.toString(format) == text) {
            read.setTimeZone(QTimeZone::systemTimeZone());
            return read;
        }
    }
    return std::nullopt;
}

}  // namespace

MokuSchedule MokuSchedule::decode(const core::JsonObjectReader& reader) {
    return MokuSchedule{reader.string(QStringLiteral("title")), reader.string(QStringLiteral("start")),
                        reader.optionalString(QStringLiteral("end"))};
}

std::optional<QDateTime> MokuSchedule::date(const QString& text) {
    const QString trimmed = text.trimmed();
    if (auto read = internetDateTime(trimmed)) return read;
    if (auto read = minutesWithOffset(trimmed)) return read;
    return localPattern(trimmed);
}

bool MokuSchedule::valid(bool forEvent) const {
    const QString trimmedTitle = title.trimmed();
    if (trimmedTitle.isEmpty() || core::graphemeCount(title) > 120) return false;
    const std::optional<QDateTime> startDate = date(start);
    if (!startDate) return false;
    if (!forEvent) return true;
    const std::optional<QDateTime> endDate = end ? date(*end) : std::optional(startDate->addSecs(3600));
    return endDate && *endDate > *startDate;
}

}  // namespace tavlo::voice

#include "capabilities/MokuCalendarQuestion.h"

#include <QSet>
#include <algorithm>

#include "core/Localization.h"
#include "core/Text.h"

namespace tavlo::capabilities {

namespace {

constexpr int daysBackAllowed = 31;
constexpr int daysAheadAllowed = 366;
constexpr int linesShown = 10;
constexpr int titleCharacters = 90;
constexpr int longestPeriodDays = 7;

bool allDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Year, month and day of a "yyyy-MM-dd" text naming a real date; nothing otherwise.
std::optional<QDate> dateTarget(const QString& target) {
    const QStringList parts = target.split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() != 2 || parts[2].size() != 2) {
        return std::nullopt;
    }
    if (!std::all_of(parts.begin(), parts.end(), allDigits)) return std::nullopt;
    const QDate date(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

}  // namespace

MokuCalendarQuestion::MokuCalendarQuestion(QString target, QDateTime start, QDateTime end, QTimeZone zone,
                                           QLocale locale)
    : target_(std::move(target)),
      start_(std::move(start)),
      end_(std::move(end)),
      zone_(std::move(zone)),
      locale_(std::move(locale)) {}

std::optional<MokuCalendarQuestion> MokuCalendarQuestion::create(const QString& target, const QDateTime& now,
                                                                 const QTimeZone& zone, const QLocale& locale) {
    if (!zone.isValid() || !now.isValid()) return std::nullopt;
    const QDate today = now.toTimeZone(zone).date();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    QDate first;
    int length = 1;
    if (target == QStringLiteral("today")) {
        first = today;
    } else if (target == QStringLiteral("tomorrow")) {
        first = today.addDays(1);
    } else if (target == QStringLiteral("this_week")) {
        first = monday;
        length = 7;
    } else if (target == QStringLiteral("next_week")) {
        first = monday.addDays(7);
        length = 7;
    } else if (const std::optional<QDate> date = dateTarget(target)) {
        const qint64 offset = today.daysTo(*date);
        if (offset < -daysBackAllowed || offset > daysAheadAllowed) return std::nullopt;
        first = *date;
    } else {
        return std::nullopt;
    }
    const QDateTime start = first.startOfDay(zone);
    const QDateTime end = first.addDays(length).startOfDay(zone);
    if (!start.isValid() || !end.isValid()) return std::nullopt;
    return MokuCalendarQuestion(target, start, end, zone, locale);
}

QList<QDateTime> MokuCalendarQuestion::dates() const {
    QList<QDateTime> days;
    QDate day = start_.toTimeZone(zone_).date();
    QDateTime current = start_;
    while (current < end_ && days.size() < longestPeriodDays) {
        days << current;
        day = day.addDays(1);
        const QDateTime next = day.startOfDay(zone_);
        if (!next.isValid() || next <= current) break;
        current = next;
    }
    return days;
}

QString MokuCalendarQuestion::dateText(const QDateTime& date, const QString& format) const {
    return locale_.toString(date.toTimeZone(zone_), format);
}

QString MokuCalendarQuestion::title() const {
    const QString dayMonth = QStringLiteral("d MMM");
    QString name;
    if (target_ == QStringLiteral("today")) {
        name = core::localized("Bugün");
    } else if (target_ == QStringLiteral("tomorrow")) {
        name = core::localized("Yarın");
    } else if (target_ == QStringLiteral("this_week")) {
        name = core::localized("Bu hafta");
    } else if (target_ == QStringLiteral("next_week")) {
        name = core::localized("Gelecek hafta");
    } else {
        return dateText(start_, QStringLiteral("d MMMM yyyy"));
    }
    QString period = dateText(start_, dayMonth);
    if (dates().size() >= 2) {
        const QDateTime lastDay = end_.toTimeZone(zone_).date().addDays(-1).startOfDay(zone_);
        period += QStringLiteral(" – ") + dateText(lastDay, dayMonth);
    }
    return name + QStringLiteral(" (") + period + QLatin1Char(')');
}

QString MokuCalendarQuestion::line(const AgendaEntry& entry, bool severalDays) const {
    QString text = QStringLiteral("• ");
    if (severalDays)
        text += dateText(std::max(entry.start, start_), QStringLiteral("d MMM ddd")) + QStringLiteral(" · ");
    if (entry.allDay) {
        text += core::localized("Tüm gün");
    } else if (entry.start < start_) {
        text += core::localized("Devam ediyor") + QStringLiteral(" · ") +
                dateText(entry.start, QStringLiteral("d MMM HH:mm"));
    } else {
        text += dateText(entry.start, QStringLiteral("HH:mm"));
    }
    return text + QStringLiteral(" — ") + core::graphemePrefix(entry.title, titleCharacters);
}

QString MokuCalendarQuestion::answer(const QList<AgendaEntry>& entries) const {
    QList<AgendaEntry> selected;
    QSet<QString> seen;
    for (const AgendaEntry& entry : entries) {
        if (entry.start >= end_ || entry.end.value_or(entry.start) <= start_ || seen.contains(entry.id)) continue;
        seen.insert(entry.id);
        selected << entry;
    }
    auto dayOf = [this](const AgendaEntry& entry) {
        return std::max(entry.start.toTimeZone(zone_).date().startOfDay(zone_), start_);
    };
    std::stable_sort(selected.begin(), selected.end(), [&](const AgendaEntry& a, const AgendaEntry& b) {
        const QDateTime dayA = dayOf(a), dayB = dayOf(b);
        if (dayA != dayB) return dayA < dayB;
        if (a.allDay != b.allDay) return a.allDay;
        if (a.start != b.start) return a.start < b.start;
        return a.id < b.id;
    });
    if (selected.isEmpty()) return core::localized("%1 takviminde etkinlik görünmüyor.").arg(title());

    const bool severalDays = dates().size() >= 2;
    QStringList lines{core::localized("%1: %2 etkinlik").arg(title(), QString::number(selected.size()))};
    for (qsizetype i = 0; i < std::min<qsizetype>(selected.size(), linesShown); ++i) {
        lines << line(selected[i], severalDays);
    }
    if (selected.size() > linesShown) {
        lines << core::localized("+%1 etkinlik daha. Tam listeyi Takvim uygulamasında görebilirsin.")
                     .arg(selected.size() - linesShown);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace tavlo::capabilities

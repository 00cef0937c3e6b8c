#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "capabilities/AgendaSource.h"
#include "core/ZiboLanguage.h"

namespace tavlo::capabilities {

// A question about the calendar over today, tomorrow, this week, next week or
// one date, with the period's title and the reply text for the entries read.
// Weeks start on Monday; days are calendar days in the question's time zone,
// so a day across a daylight-saving change is still one day.
class MokuCalendarQuestion {
public:
    // "today", "tomorrow", "this_week", "next_week" or a date "yyyy-MM-dd" from
    // 31 days before today to 366 days after it; exact text only. Dates are
    // written in the application language's locale unless told otherwise.
    static std::optional<MokuCalendarQuestion> create(const QString& target, const QDateTime& now,
                                                      const QTimeZone& zone = QTimeZone::systemTimeZone(),
                                                      const QLocale& locale = core::ZiboLanguage::locale());

    const QString& target() const { return target_; }
    // From the period's first instant to the first instant after it.
    const QDateTime& start() const { return start_; }
    const QDateTime& end() const { return end_; }

    // "Bu hafta (2 Mar – 8 Mar)", "Bugün (5 Mar)" or "5 Mart 2026".
    QString title() const;
    // The start of each day of the period (at most seven).
    QList<QDateTime> dates() const;
    // `date` in the question's time zone and language, with a Qt date pattern.
    QString dateText(const QDateTime& date, const QString& format) const;
    // The reply: a header and one line per entry (ten at most), each entry once.
    QString answer(const QList<AgendaEntry>& entries) const;

private:
    MokuCalendarQuestion(QString target, QDateTime start, QDateTime end, QTimeZone zone, QLocale locale);

    QString line(const AgendaEntry& entry, bool severalDays) const;

    QString target_;
    QDateTime start_;
    QDateTime end_;
    QTimeZone zone_;
    QLocale locale_;
};

}  // namespace tavlo::capabilities

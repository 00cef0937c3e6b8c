#include "agenda/AgendaEntry.h"

#include <charconv>

namespace tavlo::agenda {

QString eventEntryId(const QString& itemId, const QDateTime& start) {
    const double seconds = static_cast<double>(start.toMSecsSinceEpoch()) / 1000.0;
    char buffer[64];
    // Fixed notation, shortest digits that read back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return itemId + QLatin1Char(':') + text;
}

}  // namespace tavlo::agenda

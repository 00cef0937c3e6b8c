#include "server/LocalizedFormat.h"

namespace tavlo::server {

QString withNumbers(QString text, std::initializer_list<qint64> numbers) {
    static const QString placeholder = QStringLiteral("%lld");
    qsizetype from = 0;
    for (const qint64 number : numbers) {
        const qsizetype at = text.indexOf(placeholder, from);
        if (at < 0) break;
        const QString digits = QString::number(number);
        text.replace(at, placeholder.size(), digits);
        from = at + digits.size();
    }
    return text;
}

}  // namespace tavlo::server

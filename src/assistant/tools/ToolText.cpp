#include "assistant/tools/ToolText.h"

#include <QLocale>
#include <QRegularExpression>

namespace tavlo::assistant {

QString singleLine(QString text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\u2028\u2029]"));
    return text.replace(lineBreak, QStringLiteral(" "));
}

QString shortLocalDate(const QDateTime& moment) {
    return QLocale().toString(moment.toLocalTime().date(), QLocale::ShortFormat);
}

}  // namespace tavlo::assistant

#pragma once

#include <QDateTime>
#include <QString>

namespace tavlo::assistant {

// Every line break (LF, CR LF, CR and the Unicode line and paragraph
// separators) replaced by one space, so that a text stays on one line.
QString singleLine(QString text);

// The local day of `moment` in the user's locale, numeric, without the time.
QString shortLocalDate(const QDateTime& moment);

}  // namespace tavlo::assistant

#pragma once

#include <gtest/gtest.h>

#include <QLabel>

namespace tavlo::test {

// The label shows `full` cut to its width on one line: its text is the start of `full` followed by "…", and it
// fits within the label's contents.
inline ::testing::AssertionResult endsInEllipsisWithin(const QLabel& label, const QString& full) {
    const QString shown = label.text();
    const int room = label.contentsRect().width();
    const int used = label.fontMetrics().horizontalAdvance(shown);
    if (!shown.endsWith(QChar(0x2026)) || !full.startsWith(shown.chopped(1)))
        return ::testing::AssertionFailure()
               << '"' << shown.toStdString() << "\" is not \"" << full.toStdString() << "\" cut with an ellipsis";
    if (used > room)
        return ::testing::AssertionFailure() << '"' << shown.toStdString() << "\" takes " << used << " of " << room;
    return ::testing::AssertionSuccess();
}

}  // namespace tavlo::test

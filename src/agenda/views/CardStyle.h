#pragma once

#include <QString>

class QFrame;
class QLabel;

namespace tavlo::agenda::views {

// The rounded, lightly tinted panel the agenda cards sit on.
void styleCard(QFrame& card, const QString& objectName);
// Small secondary text (the caption style).
void styleCaption(QLabel& label);
// Small red text for errors.
void styleError(QLabel& label);

}  // namespace tavlo::agenda::views

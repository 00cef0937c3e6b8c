#pragma once

#include <QString>

class QFrame;

namespace tavlo::agenda::views {

// The rounded, lightly tinted panel the agenda cards sit on.
void styleCard(QFrame& card, const QString& objectName);

}  // namespace tavlo::agenda::views

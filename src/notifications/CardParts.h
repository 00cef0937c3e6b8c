#pragma once

#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QWidget;

namespace tavlo::notifications {

// The pieces the notification cards are built of.
QFrame* cardDivider(QWidget* parent);
// A wrapping label in the secondary colour at caption size.
QLabel* cardCaption(const QString& text, QWidget* parent);
// Removes and deletes every row of a list the card rebuilds.
void clearRows(QLayout& rows);

}  // namespace tavlo::notifications

#pragma once

#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QPainter;
class QRect;
class QStyleOptionViewItem;
class QWidget;

namespace tavlo::notifications {

// The pieces the notification cards are built of.
QFrame* cardDivider(QWidget* parent);
// How tall `cardDivider` stands, and the same line painted in a list's row.
inline constexpr int cardDividerHeight = 3;
void paintCardDivider(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area);
// A wrapping label in the secondary colour at caption size.
QLabel* cardCaption(const QString& text, QWidget* parent);
// Removes and deletes every row of a list the card rebuilds.
void clearRows(QLayout& rows);

}  // namespace tavlo::notifications

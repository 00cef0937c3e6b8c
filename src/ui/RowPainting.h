#pragma once

#include <QRect>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

class QFont;
class QIcon;
class QPainter;
class QString;
class QStyleOptionViewItem;

namespace tavlo::ui {

// The keyboard's row in a painted list: a light wash of the accent, so the
// row's own colours stay readable. Paints nothing on a row not selected.
void paintRowSelection(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area);

// A push button that a row paints, sized as the style sizes a QPushButton of
// the same text and icon, placed at the origin.
QStyleOptionButton rowButton(const QString& text, const QIcon& icon, bool enabled, const QStyleOptionViewItem& option);
void paintRowButton(QPainter& painter, const QStyleOptionButton& button, const QStyleOptionViewItem& option);
// An auto-raised tool button at rest that a row paints, sized as QToolButton
// sizes itself: the icon, or the text when there is no icon; placed at the origin.
QStyleOptionToolButton rowToolButton(const QIcon& icon, const QString& text, bool enabled,
                                     const QStyleOptionViewItem& option);
void paintRowToolButton(QPainter& painter, const QStyleOptionToolButton& button, const QStyleOptionViewItem& option);
// How wide a row of the option's view stands: its viewport's width.
int rowWidth(const QStyleOptionViewItem& option);
// The style's spacing between neighbours in a layout of the row's view.
int rowSpacing(const QStyleOptionViewItem& option, Qt::Orientation orientation);

// The height `text` takes wrapped at `width`, as tall as a word-wrapping
// label of the same text stands, so a painted row matches the widget it replaced.
int wrappedTextHeight(const QString& text, const QFont& font, int width);
// A line of `font` as tall as a label of it stands.
int lineHeight(const QFont& font);

}  // namespace tavlo::ui

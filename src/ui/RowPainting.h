#pragma once

#include <QRect>

class QFont;
class QPainter;
class QString;
class QStyleOptionViewItem;

namespace tavlo::ui {

// The keyboard's row in a painted list: a light wash of the accent, so the
// row's own colours stay readable. Paints nothing on a row not selected.
void paintRowSelection(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area);

// The height `text` takes wrapped at `width`, as tall as a word-wrapping
// label of the same text stands, so a painted row matches the widget it replaced.
int wrappedTextHeight(const QString& text, const QFont& font, int width);
// A line of `font` as tall as a label of it stands.
int lineHeight(const QFont& font);

}  // namespace tavlo::ui

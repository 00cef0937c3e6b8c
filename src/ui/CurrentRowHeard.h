#pragma once

#include <functional>

class QAbstractItemView;
class QWidget;

namespace tavlo::ui {

// Tells assistive technology, once `widget` has taken the focus, that the keyboard is on the part `focusedPart`
// answers then (none below 0). Qt tells a widget's own focus after the widget's focus-in handling, where the part the
// keyboard comes to was chosen and told: a screen reader then hears only "list with N items" or "tool bar", and its
// first arrow moves from a part it never presented. Told after the widget's own, the part is what is heard, and each
// arrow is heard from there. Call from the widget's focusInEvent.
void tellFocusedPartOnceFocused(QWidget& widget, std::function<int()> focusedPart);

// The same for a list and its current row.
void tellCurrentRowOnceFocused(QAbstractItemView& list);

}  // namespace tavlo::ui

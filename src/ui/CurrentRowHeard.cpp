#include "ui/CurrentRowHeard.h"

#include <QAbstractItemView>

#include "ui/DrawnParts.h"

namespace tavlo::ui {

void tellFocusedPartOnceFocused(QWidget& widget, std::function<int()> focusedPart) {
    // On the next turn, after Qt told the widget's own focus.
    QMetaObject::invokeMethod(
        &widget,
        [&widget, focusedPart = std::move(focusedPart)] {
            const int part = focusedPart();
            if (widget.hasFocus() && part >= 0) tellPartFocused(widget, part);
        },
        Qt::QueuedConnection);
}

void tellCurrentRowOnceFocused(QAbstractItemView& list) {
    tellFocusedPartOnceFocused(list,
                               [&list] { return list.currentIndex().isValid() ? list.currentIndex().row() : -1; });
}

}  // namespace tavlo::ui

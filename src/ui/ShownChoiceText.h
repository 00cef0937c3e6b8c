#pragma once

#include <QAccessibleInterface>

namespace tavlo::ui {

// A drop-down list's element read as text by assistive technology: the
// label of what is chosen, which the desktop's bridge offers as the
// element's text (the name stays the list's own). Read only.
class ShownChoiceText : public QAccessibleTextInterface {
public:
    // The label of the chosen option; empty while none is.
    virtual QString shownChoice() const = 0;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override { return int(shownChoice().size()); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Nothing to select, place a cursor in or scroll: the text only tells the choice.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
};

}  // namespace tavlo::ui

#include "ui/ShownChoiceText.h"

namespace tavlo::ui {

QString ShownChoiceText::text(int startOffset, int endOffset) const {
    const QString shown = shownChoice();
    // An end of -1 asks for the rest.
    const qsizetype end = endOffset < 0 ? shown.size() : std::min<qsizetype>(endOffset, shown.size());
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, end);
    return shown.mid(start, end - start);
}

QString ShownChoiceText::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace tavlo::ui

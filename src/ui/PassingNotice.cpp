#include "ui/PassingNotice.h"

#include <QToolTip>
#include <QWidget>

namespace tavlo::ui {

namespace {
// Long enough to read a two-sentence notice.
constexpr int kPassingNoticeMilliseconds = 10'000;
}  // namespace

void tellOver(QWidget& widget, const QString& text) {
    QToolTip::showText(widget.mapToGlobal(widget.rect().center()), text, &widget, QRect(), kPassingNoticeMilliseconds);
}

}  // namespace tavlo::ui

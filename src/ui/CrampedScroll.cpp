#include "ui/CrampedScroll.h"

#include <QScrollArea>

namespace tavlo::ui {

QWidget* scrolledWhenCramped(QWidget* content, QSize least) {
    auto* frame = new QScrollArea;
    frame->setObjectName(QStringLiteral("crampedScroll"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setWidgetResizable(true);
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setMinimumSize(least);
    // The content paints its own background; the frame shows none of its own around it.
    frame->viewport()->setAutoFillBackground(false);
    frame->setWidget(content);
    return frame;
}

}  // namespace tavlo::ui

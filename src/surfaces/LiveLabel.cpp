#include "surfaces/LiveLabel.h"

namespace tavlo::surfaces {

LiveLabel::LiveLabel(std::function<QString()> text, QWidget* parent) : QLabel(parent), text_(std::move(text)) {
    setTextFormat(Qt::PlainText);
    setText(text_());
}

void LiveLabel::paintEvent(QPaintEvent* event) {
    if (const QString now = text_(); text() != now) setText(now);
    QLabel::paintEvent(event);
}

}  // namespace tavlo::surfaces

#include "ui/ElidedLabel.h"

#include <QEvent>

namespace tavlo::ui {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text) {
    // Owners set the same text on every refresh; only a change may reach a screen reader as one.
    if (text == fullText_ && accessibleName() == text) return;
    fullText_ = text;
    // Assistive technology reads the whole text, not the part that fits.
    setAccessibleName(text);
    updateGeometry();
    elide();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(fullText_) + margins.left() + margins.right(),
                 fontMetrics().height() + margins.top() + margins.bottom());
}

QSize ElidedLabel::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    updateGeometry();
    elide();
}

void ElidedLabel::elide() {
    // Until a layout or its owner has given it a size, its width says nothing of the room it will have.
    if (!testAttribute(Qt::WA_Resized)) {
        setText(fullText_);
        return;
    }
    setText(fontMetrics().elidedText(fullText_, mode_, std::max(0, contentsRect().width())));
}

}  // namespace tavlo::ui

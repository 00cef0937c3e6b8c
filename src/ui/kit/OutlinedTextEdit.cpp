#include "ui/kit/OutlinedTextEdit.h"

#include <QPainter>

#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
namespace {

// Room for the focus ring between the outline and the text and scroll bar, so neither runs under it.
constexpr int kInset = 3;

}  // namespace

OutlinedTextEdit::OutlinedTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(kInset, kInset, kInset, kInset);
    // The rounded plate behind the text is the editor's own; a square one would show at the corners.
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(6);
}

QColor OutlinedTextEdit::outline() const {
    return hasFocus() ? ZiboUI::accentText() : SettingsTheme::secondary();
}

bool OutlinedTextEdit::event(QEvent* event) {
    // The editor's own surface (the viewport paints only the text): a scroll area's paint event never reaches
    // paintEvent, which paints the viewport.
    if (event->type() != QEvent::Paint) return QPlainTextEdit::event(event);
    QPainter painter(this);
    ui::paintPlate(painter, rect(), radius, palette().color(QPalette::Base), outline(), 1);
    if (hasFocus()) ui::paintFocusRing(painter, rect(), radius, outline());
    return true;
}

void OutlinedTextEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    update();
}

void OutlinedTextEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    update();
}

}  // namespace tavlo::ui::kit

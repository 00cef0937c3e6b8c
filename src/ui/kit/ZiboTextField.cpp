#include "ui/kit/ZiboTextField.h"

#include <QPainter>

#include "ui/Plates.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
namespace {

constexpr int kHorizontal = 12;
constexpr int kVertical = 10;
constexpr int kTextMinimumLine = 22;
constexpr double kTextRadius = 12;

}  // namespace

ZiboTextField::ZiboTextField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    setTextMargins(kHorizontal, kVertical, kHorizontal, kVertical);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
}

QSize ZiboTextField::sizeHint() const {
    QSize hint = QLineEdit::sizeHint();
    hint.setHeight(std::max(kTextMinimumLine, fontMetrics().height()) + 2 * kVertical);
    return hint;
}

QSize ZiboTextField::minimumSizeHint() const {
    return {2 * kHorizontal + 20, sizeHint().height()};
}

void ZiboTextField::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        // The focus ring in the accent's ink: the pale accent itself would not show on a light plate.
        const QColor border = focused_ ? ZiboUI::accentText() : withOpacity(SettingsTheme::text(), 0.1);
        ui::paintPlate(painter, rect(), kTextRadius, withOpacity(ZiboUI::accent(), 0.045), border,
                       focused_ ? 1.5 : 1.0);
    }
    QLineEdit::paintEvent(event);
}

void ZiboTextField::focusInEvent(QFocusEvent* event) {
    focused_ = true;
    QLineEdit::focusInEvent(event);
    update();
}

void ZiboTextField::focusOutEvent(QFocusEvent* event) {
    focused_ = false;
    QLineEdit::focusOutEvent(event);
    update();
}

}  // namespace tavlo::ui::kit

#include "ui/kit/StatusPill.h"

#include <QPainter>

#include "ui/Plates.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::ui::kit {
namespace {

constexpr int kSymbol = 11;
constexpr int kGap = 4;

}  // namespace

StatusPill::StatusPill(bool plate, QWidget* parent) : QWidget(parent), plate_(plate) {
    setFont(ui::font(11, QFont::Medium));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    followScheme(*this, appearance(), [this] { update(); });
}

void StatusPill::setState(const QString& text, const QString& symbol, StatusTone tone) {
    text_ = text;
    symbol_ = symbol;
    tone_ = tone;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QColor StatusPill::colour() const {
    return kit::colour(tone_.signal);
}

QColor StatusPill::textColour() const {
    return kit::colour(tone_.text);
}

QSize StatusPill::sizeHint() const {
    const QFontMetrics metrics(font());
    const QSize padding = plate_ ? QSize(8, 3) : QSize(0, 0);
    return {metrics.horizontalAdvance(text_) + kSymbol + kGap + 2 * padding.width(),
            std::max(metrics.height(), kSymbol) + 2 * padding.height()};
}

void StatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (plate_) painter.fillPath(ui::capsule(rect()), withOpacity(colour(), 0.12));
    const QColor ink = textColour();
    const int left = plate_ ? 8 : 0;
    const QRectF symbolBox(left, (height() - kSymbol) / 2.0, kSymbol, kSymbol);
    ui::drawSymbol(painter, symbol_, symbolBox, ink);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(QRectF(symbolBox.right() + kGap, 0, width() - symbolBox.right() - kGap, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text_);
}

}  // namespace tavlo::ui::kit

#include "surfaces/TabButton.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "ui/Colors.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {
constexpr double capsuleHeight = 24, tabSpacing = 5, tabSymbolPoints = 11, tabTitlePoints = 11.5, tabDotSide = 6;
}

TabButton::TabButton(ui::Appearance& appearance, island::MokuIslandTab tab, bool selected, bool dot, QWidget* parent)
    : HoverButton(appearance, parent), tab_(tab), selected_(selected), dot_(dot && !selected) {
    const QString title = island::tabs::title(tab);
    setToolTip(title);
    setAccessibleName(title);
    if (selected) setAccessibleDescription(title);
    setCheckable(true);
    setChecked(selected);
    setFixedSize(sizeHint());
}

double TabButton::titleWidth() const {
    if (!selected_) return 0;
    return QFontMetricsF(ui::font(tabTitlePoints, QFont::DemiBold)).horizontalAdvance(island::tabs::title(tab_));
}

QSize TabButton::sizeHint() const {
    const double padding = selected_ ? 9 : 7;
    const double width = 2 * padding + ui::symbolSide(tabSymbolPoints) + (selected_ ? tabSpacing + titleWidth() : 0);
    // Room above and to the right for the dot, which hangs 3 points outside.
    return QSize(qCeil(width) + (dot_ ? 3 : 0), qCeil(capsuleHeight) + (dot_ ? 3 : 0));
}

void TabButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double top = dot_ ? 3 : 0;
    const QRectF capsule(0, top, width() - (dot_ ? 3 : 0), capsuleHeight);
    if (selected_) {
        QPainterPath path;
        path.addRoundedRect(capsule, capsuleHeight / 2, capsuleHeight / 2);
        painter.fillPath(path, ui::colors::ink(dark(), 0.15));
    }
    const QColor foreground = selected_ ? ui::colors::ink(dark()) : ui::colors::secondary(dark());
    const double side = ui::symbolSide(tabSymbolPoints);
    const double x = capsule.left() + (selected_ ? 9 : 7);
    ui::drawSymbol(painter, island::tabs::symbol(tab_), QRectF(x, capsule.center().y() - side / 2, side, side),
                   foreground);
    if (selected_) {
        painter.setFont(ui::font(tabTitlePoints, QFont::DemiBold));
        painter.setPen(foreground);
        painter.drawText(QRectF(x + side + tabSpacing, capsule.top(), titleWidth() + 1, capsuleHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, island::tabs::title(tab_));
    }
    if (dot_) {
        QPainterPath dot;
        dot.addEllipse(QRectF(capsule.right() + 3 - tabDotSide, 0, tabDotSide, tabDotSide));
        painter.fillPath(dot, ui::colors::accent());
    }
}

}  // namespace tavlo::surfaces

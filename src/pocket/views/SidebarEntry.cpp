#include "pocket/views/SidebarEntry.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QPainter>

#include "pocket/PocketDrop.h"
#include "ui/FocusRing.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::pocket::views {

using ui::kit::withOpacity;

bool offersDrawerContent(const QMimeData& data) {
    return draggedItemID(data).has_value() || PocketDrop::read(data).has_value();
}

SidebarEntry::SidebarEntry(const QString& id, const QString& symbol, QWidget* parent)
    : QAbstractButton(parent), id_(id), symbol_(symbol) {
    setObjectName(QStringLiteral("sidebarEntry:") + id);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarEntry::present(const QString& title, int count, bool selected) {
    setText(title);
    setAccessibleName(title);
    count_ = count;
    selected_ = selected;
    setAcceptDrops(bool(dropped));
    update();
}

QSize SidebarEntry::sizeHint() const {
    return {134, QFontMetrics(ui::font(12)).height() + 20};
}

void SidebarEntry::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (selected_) painter.fillPath(ui::continuousRoundedRect(rect(), 9), withOpacity(ui::kit::ZiboUI::accent(), 0.1));
    const QColor ink = palette().color(QPalette::WindowText);
    const QRectF inner = QRectF(rect()).adjusted(10, 10, -10, -10);
    const double side = ui::symbolSide(12);
    ui::drawSymbol(painter, symbol_, QRectF(inner.left() + (16 - side) / 2, inner.center().y() - side / 2, side, side),
                   ink);
    const QString number = QString::number(count_);
    painter.setFont(ui::font(10));
    const double numberWidth = painter.fontMetrics().horizontalAdvance(number);
    painter.setPen(ui::kit::SettingsTheme::secondary());
    painter.drawText(QRectF(inner.right() - numberWidth, inner.top(), numberWidth, inner.height()), Qt::AlignVCenter,
                     number);
    painter.setFont(ui::font(12, selected_ ? QFont::DemiBold : QFont::Normal));
    painter.setPen(ink);
    const QRectF titleRect(inner.left() + 26, inner.top(), inner.width() - 26 - numberWidth - 4, inner.height());
    painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(titleRect.width())));
    if (hasFocus()) ui::paintFocusRing(painter, rect(), 9, ui::kit::ZiboUI::accentText());
}

void SidebarEntry::dragEnterEvent(QDragEnterEvent* event) {
    acceptDrawerDrag(*event, dropped);
}

void SidebarEntry::dragMoveEvent(QDragMoveEvent* event) {
    acceptDrawerDrag(*event, dropped);
}

void SidebarEntry::dropEvent(QDropEvent* event) {
    deliverDrawerDrop(*event, dropped);
}

void SidebarEntry::contextMenuEvent(QContextMenuEvent* event) {
    if (!fillMenu) return;
    QMenu menu;
    fillMenu(menu);
    menu.exec(event->globalPos());
}

}  // namespace tavlo::pocket::views

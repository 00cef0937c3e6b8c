#include "pocket/views/LibraryRowDelegate.h"

#include <QPainter>

#include "pocket/views/RowList.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::pocket::views {
namespace {

using ui::kit::withOpacity;

constexpr int kGap = 3;       // between rows
constexpr int kPadding = 6;   // around a row's content
constexpr int kIconBox = 40;  // the 28-point icon with its padding
constexpr int kNotePadding = 10;
constexpr int kEndStripHeight = 24;

QFont noteFont() {
    return ui::font(12);
}

}  // namespace

LibraryRowDelegate::LibraryRowDelegate(Sources sources, QWidget* view)
    : QStyledItemDelegate(view), sources_(std::move(sources)), view_(view) {}

QRect LibraryRowDelegate::menuButtonRect(const QRect& row) {
    const QRect inner = row.adjusted(kPadding, kPadding, -kPadding, -kPadding - kGap);
    return QRect(inner.right() - 24, inner.center().y() - 12, 24, 24);
}

int LibraryRowDelegate::noteTextHeight(const QString& text, int width) {
    const QFontMetrics metrics(noteFont());
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 100000), Qt::TextWordWrap, text).height();
}

QSize LibraryRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const auto* rows = static_cast<const RowModel*>(index.model());
    const Row* row = rows->row(index.row());
    const int width = view_->width();
    if (!row) return {};
    switch (row->kind) {
        case RowKind::item:
            return {width, kIconBox + 2 * kPadding + kGap};
        case RowKind::note:
            return {width, QFontMetrics(noteFont()).height() + 2 * kNotePadding};
        case RowKind::noteContent:
            return {width, noteTextHeight(row->note.content, width - 2 * kNotePadding) + 16 + kNotePadding};
        case RowKind::endStrip:
            return {width, kEndStripHeight};
        default:
            return {width, 0};
    }
}

void LibraryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* rows = static_cast<const RowModel*>(index.model());
    const Row* row = rows->row(index.row());
    if (!row) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (row->kind == RowKind::item) paintItem(*painter, option, row->item);
    if (row->kind == RowKind::note) paintNote(*painter, option, row->note.title, row->flag);
    painter->restore();
}

void LibraryRowDelegate::paintItem(QPainter& painter, const QStyleOptionViewItem& option,
                                   const PocketItem& item) const {
    const QColor ink = option.palette.color(QPalette::WindowText);
    const QRectF plate = QRectF(option.rect).adjusted(0, 0, 0, -kGap);
    if (option.state & QStyle::State_MouseOver)
        painter.fillPath(ui::continuousRoundedRect(plate, 9), withOpacity(ink, 0.04));
    const auto target = sources_.reorderTarget();
    if (target && *target == item.id) {
        painter.setPen(QPen(ui::kit::ZiboUI::accent(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(ui::continuousRoundedRect(plate.adjusted(1, 1, -1, -1), 8));
    }
    const QRect inner = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding - kGap);
    const QRect iconRect(inner.left() + 6, inner.center().y() - 14, 28, 28);
    const QIcon icon = sources_.icon(item);
    if (!icon.isNull())
        icon.paint(&painter, iconRect);
    else
        ui::drawSymbol(painter, sources_.symbol(item), iconRect, ink);

    const QRect menu = menuButtonRect(option.rect);
    ui::drawSymbol(painter, QStringLiteral("ellipsis"), menu.adjusted(5, 5, -5, -5), ink);
    int textRight = menu.left() - 12;
    if (item.isPinned()) {
        const double side = ui::symbolSide(10);
        const QRectF pin(textRight - side, inner.center().y() - side / 2, side, side);
        ui::drawSymbol(painter, QStringLiteral("pin.fill"), pin, ui::kit::SettingsTheme::secondary());
        textRight = int(pin.left()) - 12;
    }
    const int textLeft = iconRect.right() + 1 + 6 + 12;
    const int width = std::max(textRight - textLeft, 0);
    const QFont titleFont = ui::font(12, QFont::Medium);
    const QFont detailFont = ui::font(10);
    const int titleHeight = QFontMetrics(titleFont).height();
    const int detailHeight = QFontMetrics(detailFont).height();
    const int top = inner.center().y() - (titleHeight + 4 + detailHeight) / 2;
    painter.setFont(titleFont);
    painter.setPen(ink);
    painter.drawText(QRect(textLeft, top, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(item.title(), Qt::ElideRight, width));
    painter.setFont(detailFont);
    painter.setPen(ui::kit::SettingsTheme::secondary());
    painter.drawText(QRect(textLeft, top + titleHeight + 4, width, detailHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(sources_.detail(item), Qt::ElideMiddle, width));
}

void LibraryRowDelegate::paintNote(QPainter& painter, const QStyleOptionViewItem& option, const QString& title,
                                   bool open) const {
    const QColor ink = option.palette.color(QPalette::WindowText);
    const QRect inner = option.rect.adjusted(kNotePadding, kNotePadding, -kNotePadding, -kNotePadding);
    const double side = ui::symbolSide(12);
    const QRectF chevron(inner.left(), inner.center().y() - side / 2, side, side);
    ui::drawSymbol(painter, open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), chevron,
                   ui::kit::SettingsTheme::secondary());
    const QRectF symbol(chevron.right() + 8, chevron.top(), side, side);
    ui::drawSymbol(painter, QStringLiteral("note.text"), symbol, ink);
    painter.setFont(noteFont());
    painter.setPen(ink);
    const QRect text(int(symbol.right()) + 6, inner.top(), inner.right() - int(symbol.right()) - 6, inner.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(title, Qt::ElideRight, text.width()));
}

}  // namespace tavlo::pocket::views

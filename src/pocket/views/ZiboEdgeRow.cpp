#include "pocket/views/ZiboEdgeRow.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "core/Localization.h"
#include "ui/Plates.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::pocket::views {
namespace {

using ui::kit::withOpacity;

constexpr int kHeight = 36;
constexpr int kEdgeRowGap = 2;
constexpr int kEdgeRowPadding = 9;
constexpr int kEdgeRowSpacing = 8;

// The trailing marks present, left to right, with their point sizes.
QList<std::pair<QString, double>> marks(const ZiboEdgeRow& row) {
    QList<std::pair<QString, double>> shown;
    if (row.unavailable) shown.append({QStringLiteral("exclamationmark.circle"), 12});
    if (row.reorderable) shown.append({QStringLiteral("line.3.horizontal"), 9});
    if (row.pinned) shown.append({QStringLiteral("pin.fill"), 9});
    return shown;
}

// Where the title lies in a row: after the icon, and left of the spacer before the marks.
QRectF titleRect(const QRectF& plate, const ZiboEdgeRow& row) {
    double right = plate.right() - kEdgeRowPadding;
    for (const auto& [symbol, points] : marks(row)) right -= ui::symbolSide(points) + kEdgeRowSpacing;
    const double left = plate.left() + kEdgeRowPadding + 16 + kEdgeRowSpacing;
    const double spacer = 6 + kEdgeRowSpacing;  // the spacer of at least 6, then the stack's spacing
    return QRectF(left, plate.top(), std::max(0.0, right - spacer - left), kHeight);
}

}  // namespace

QString ZiboEdgeRow::tooltip() const {
    QString text = title + QStringLiteral(" · ") + detail;
    if (reorderable) text += core::localized(" · Sürükleyerek sırala");
    return text;
}

QString unlinkedMarkTooltip() {
    return core::localized("Bu bilgisayarda bağlı değil. Sağ tıklayarak dosyayı bağlayabilirsin.");
}

ZiboEdgeRowDelegate::ZiboEdgeRowDelegate(Sources sources, QObject* parent)
    : QStyledItemDelegate(parent), sources_(std::move(sources)) {}

QSize ZiboEdgeRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!sources_.row(index)) return {option.rect.width(), 20};  // the end strip
    return {option.rect.width(), kHeight + kEdgeRowGap};
}

QRect ZiboEdgeRowDelegate::unlinkedMarkRect(const QRect& row, const ZiboEdgeRow& content) {
    const QList<std::pair<QString, double>> shown = marks(content);
    int right = row.right() - kEdgeRowPadding;
    QRect found;
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        const int side = int(ui::symbolSide(it->second) + 0.5);
        const QRect mark(right - side + 1, row.top() + (kHeight - side) / 2, side, side);
        if (it->first == QLatin1String("exclamationmark.circle")) found = mark;
        right = mark.left() - kEdgeRowSpacing;
    }
    return found;
}

void ZiboEdgeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const std::optional<ZiboEdgeRow> row = sources_.row(index);
    if (!row) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor ink = option.palette.color(QPalette::WindowText);
    const QRectF plate(option.rect.left(), option.rect.top(), option.rect.width(), kHeight);
    if (option.state & QStyle::State_MouseOver)
        painter->fillPath(ui::continuousRoundedRect(plate, 8), withOpacity(ink, 0.055));
    const auto target = sources_.reorderTarget();
    const auto id = sources_.itemID(index);
    if (target && id && *target == *id) {
        painter->setPen(QPen(ui::kit::ZiboUI::accent(), 2));
        painter->drawPath(ui::continuousRoundedRect(plate.adjusted(1, 1, -1, -1), 8));
    }

    const QRectF icon(plate.left() + kEdgeRowPadding, plate.center().y() - 8, 16, 16);
    if (!row->image.isNull())
        row->image.paint(painter, icon.toRect());
    else
        ui::drawSymbol(*painter, row->symbol,
                       QRectF(icon.center().x() - ui::symbolSide(14) / 2, icon.center().y() - ui::symbolSide(14) / 2,
                              ui::symbolSide(14), ui::symbolSide(14)),
                       ui::kit::SettingsTheme::secondary());

    double right = plate.right() - kEdgeRowPadding;
    const QList<std::pair<QString, double>> shown = marks(*row);
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        const double side = ui::symbolSide(it->second);
        const QColor colour = it->first == QLatin1String("exclamationmark.circle") ? ui::kit::SettingsTheme::secondary()
                                                                                   : ui::kit::SettingsTheme::tertiary();
        ui::drawSymbol(*painter, it->first, QRectF(right - side, plate.center().y() - side / 2, side, side), colour);
        right -= side + kEdgeRowSpacing;
    }
    painter->setFont(ui::font(13));
    painter->setPen(ink);
    painter->drawText(titleRect(plate, *row), Qt::AlignVCenter | Qt::AlignLeft, drawnTitle(*row, option.rect.width()));
    painter->restore();
}

QString ZiboEdgeRowDelegate::drawnTitle(const ZiboEdgeRow& content, int rowWidth) {
    const QRectF title = titleRect(QRectF(0, 0, rowWidth, kHeight), content);
    return QFontMetrics(ui::font(13)).elidedText(content.title, Qt::ElideMiddle, int(title.width()));
}

bool ZiboEdgeRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    const std::optional<ZiboEdgeRow> row = sources_.row(index);
    if (!row || event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const bool onMark = unlinkedMarkRect(option.rect, *row).contains(event->pos());
    QToolTip::showText(event->globalPos(), onMark ? unlinkedMarkTooltip() : row->tooltip(), view);
    return true;
}

}  // namespace tavlo::pocket::views

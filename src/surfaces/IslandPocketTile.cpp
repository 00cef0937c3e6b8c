#include "surfaces/IslandPocketTile.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "core/Localization.h"
#include "core/Text.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketStore.h"
#include "surfaces/IslandControls.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {

constexpr double padding = 8, tileIconSide = 40, tileSpacing = 6, tileTitlePoints = 10.5;
constexpr int tooltipGraphemes = 300;

// The text laid out centred in `width` on at most two lines, the second cut
// with an ellipsis when the text runs on.
QStringList twoLines(const QString& text, const QFont& font, double width) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    int consumed = 0;
    for (int index = 0; index < 2; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (consumed < text.size() && !lines.isEmpty())
        lines.last() = QFontMetricsF(font).elidedText(lines.last() + text.mid(consumed), Qt::ElideRight, width);
    return lines;
}

}  // namespace

IslandPocketTile::IslandPocketTile(PocketTileServices services, const pocket::PocketItem& item, QWidget* parent)
    : QWidget(parent), services_(services), item_(item) {
    setMinimumHeight(minimumHeight);
    setToolTip(tooltip(item_));
    setAccessibleName(item_.title());
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    ui::followScheme(*this, services_.appearance, [this] { update(); });
}

QString IslandPocketTile::tooltip(const pocket::PocketItem& item) {
    if (item.kind == pocket::PocketItem::Kind::Text) return core::graphemePrefix(item.value, tooltipGraphemes);
    return item.value;
}

QList<MenuEntry> IslandPocketTile::menuEntries() const {
    const pocket::PocketItem item = item_;
    auto& services = services_;
    const bool pinned = item.isPinned();
    return {
        {core::localized("Aç"), [&services, item] { services.actions.activate(item); }},
        {core::localized("Kopyala"),
         [&services, item] {
             services.actions.copy(item);
             services.island.showToast(core::localized("Kopyalandı"));
         }},
        {pinned ? core::localized("Sabitlemeyi kaldır") : core::localized("Sabitle"),
         [&services, item, pinned] { services.pocket.update(item, std::nullopt, !pinned); }},
        {},
        {core::localized("Çekmeceden sil"), [&services, item] { services.pocket.remove(item.id); }},
    };
}

void IslandPocketTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = services_.appearance.dark();
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 14, 14);
    painter.fillPath(tile, ui::colors::ink(dark, hover_ ? 0.12 : 0.06));

    const QRectF icon((width() - tileIconSide) / 2, padding, tileIconSide, tileIconSide);
    paintIcon(painter, icon);

    const QFont font = ui::font(tileTitlePoints, QFont::Medium);
    painter.setFont(font);
    painter.setPen(ui::colors::ink(dark));
    const double lineHeight = QFontMetricsF(font).height();
    double top = icon.bottom() + tileSpacing;
    for (const QString& line : twoLines(item_.title(), font, width() - 2 * padding)) {
        painter.drawText(QRectF(padding, top, width() - 2 * padding, lineHeight), Qt::AlignHCenter | Qt::AlignTop,
                         line);
        top += lineHeight;
    }

    if (item_.isPinned()) {
        const double side = ui::symbolSide(9);
        ui::drawSymbol(painter, QStringLiteral("pin.fill"), QRectF(7, 7, side, side), ui::colors::accentText(dark));
    }
}

void IslandPocketTile::paintIcon(QPainter& painter, const QRectF& frame) const {
    const bool dark = services_.appearance.dark();
    const double symbol = ui::symbolSide(18);
    const QRectF symbolFrame(frame.center() - QPointF(symbol, symbol) / 2, QSizeF(symbol, symbol));
    if (item_.kind == pocket::PocketItem::Kind::Text) {
        QPainterPath tint;
        tint.addRoundedRect(frame, 10, 10);
        painter.fillPath(tint, ui::colors::withOpacity(ui::colors::accent(), 0.16));
        ui::drawSymbol(painter, QStringLiteral("text.alignleft"), symbolFrame, ui::colors::accentText(dark));
        return;
    }
    const QIcon icon = services_.actions.icon(item_);
    if (!icon.isNull()) {
        icon.paint(&painter, frame.toRect(), Qt::AlignCenter);
        return;
    }
    ui::drawSymbol(painter, services_.actions.symbol(item_), symbolFrame, ui::colors::accentText(dark));
}

void IslandPocketTile::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hover_ = true;
    update();
}

void IslandPocketTile::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hover_ = false;
    update();
}

void IslandPocketTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void IslandPocketTile::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ ||
        (event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    pressedAt_.reset();
    auto* drag = new QDrag(this);
    drag->setMimeData(pocket::dragMimeData(item_).release());
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void IslandPocketTile::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressedAt_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressedAt_.reset();
    if (click) services_.actions.activate(item_);
}

void IslandPocketTile::contextMenuEvent(QContextMenuEvent* event) {
    execMenu(menuEntries(), this, event->globalPos());
}

}  // namespace tavlo::surfaces

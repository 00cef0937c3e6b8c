#include "surfaces/ClipList.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "core/Text.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {
namespace {

constexpr double textPoints = 11.5, clipSymbolPoints = 10.5, clipHorizontal = 10, clipVertical = 7, clipGap = 8;

QFont clipFont() {
    return ui::font(textPoints);
}

}  // namespace

void ClipListModel::setCopied(const std::optional<QUuid>& copied) {
    if (copied == copied_) return;
    const std::optional<QUuid> before = std::exchange(copied_, copied);
    for (const std::optional<QUuid>& changed : {before, copied_})
        if (changed)
            if (const int row = rowOf(*changed); row >= 0) emit dataChanged(index(row), index(row), {copiedRole});
}

QString ClipListModel::line(const island::MokuClip& clip) {
    QString text = clip.text;
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QVariant ClipListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const island::MokuClip& clip = rowAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return line(clip);
        case Qt::ToolTipRole:
            return core::graphemePrefix(clip.text, helpLength);
        case copiedRole:
            return copied_ == clip.id;
        default:
            return {};
    }
}

ClipDelegate::ClipDelegate(ui::Appearance& appearance, QObject* parent)
    : QStyledItemDelegate(parent), appearance_(appearance) {}

int ClipDelegate::cellHeight() {
    return qCeil(QFontMetricsF(clipFont()).height() + 2 * clipVertical);
}

QRect ClipDelegate::plate(const QRect& cell, int width) {
    // The two columns share the width but the gap, as a grid of two equal columns does.
    const int plateWidth = (width - columnGap) / 2;
    const bool right = cell.left() >= plateWidth;
    return QRect(right ? width - plateWidth : 0, cell.top(), plateWidth, cellHeight());
}

QSize ClipDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {160, cellHeight() + rowGap};
}

void ClipDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* view = qobject_cast<const QListView*>(option.widget);
    const QRectF cell = plate(option.rect, view ? view->viewport()->width() : option.rect.width());
    const bool dark = appearance_.dark();
    const bool copied = index.data(ClipListModel::copiedRole).toBool();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(cell, 10, 10);
    painter->fillPath(box, ui::colors::ink(dark, 0.045));
    // The keyboard's cell; a click copies and selects nothing, so it draws no ring.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(ui::colors::accent(), 1.5));
        painter->drawPath(box);
    }
    const double side = ui::symbolSide(clipSymbolPoints);
    const QRectF mark(cell.right() - clipHorizontal - side, cell.top() + (cell.height() - side) / 2, side, side);
    ui::drawSymbol(*painter, copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"), mark,
                   copied ? ui::colors::accent() : ui::colors::secondary(dark));
    // The spacer between the text and the symbol is at least 4 points; the gap is 8.
    const QRectF text(cell.left() + clipHorizontal, cell.top(), mark.left() - clipGap - clipHorizontal - cell.left(),
                      cell.height());
    painter->setFont(clipFont());
    painter->setPen(ui::colors::ink(dark));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(clipFont()).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    painter->restore();
}

ClipListView::ClipListView(ui::Appearance& appearance, QWidget* parent) : ui::KeyboardListView(parent) {
    setItemDelegate(new ClipDelegate(appearance, this));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::TabFocus);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    connect(this, &QListView::clicked, this, &ClipListView::copyRequested);
}

void ClipListView::updateGridSize() {
    // Cells end before the width's last pixel, where the view starts a new line.
    const QSize cell(std::max(1, viewport()->width() - 1) / 2, ClipDelegate::cellHeight() + ClipDelegate::rowGap);
    if (gridSize() != cell) setGridSize(cell);
}

void ClipListView::resizeEvent(QResizeEvent* event) {
    ui::KeyboardListView::resizeEvent(event);
    updateGridSize();
}

void ClipListView::keyPressEvent(QKeyEvent* event) {
    const bool choose =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (choose && currentIndex().isValid()) {
        emit copyRequested(currentIndex());
        return;
    }
    ui::KeyboardListView::keyPressEvent(event);
}

}  // namespace tavlo::surfaces

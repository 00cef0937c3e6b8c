#include "agenda/views/AgendaRowList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "agenda/AgendaCapability.h"
#include "capabilities/AgendaPolicy.h"
#include "core/Localization.h"
#include "ui/ColourRoles.h"
#include "ui/RowPainting.h"
#include "ui/Typography.h"

namespace tavlo::agenda::views {
namespace {

const AgendaRow& rowAt(const QModelIndex& index) {
    return static_cast<const AgendaRowModel*>(index.model())->rowAt(index.row());
}

QString completeText(const AgendaRow& row) {
    return row.completing ? core::localized("Kaydediliyor…") : core::localized("Tamamla");
}

// Where each part of a row stands, as the panel's layouts placed them.
struct RowLayout {
    QRect title, detail, failure;
    std::optional<QStyleOptionButton> complete;
    int height = 0;
};

RowLayout layOut(const QModelIndex& index, const QStyleOptionViewItem& option, const QRect& area) {
    const AgendaRow& row = rowAt(index);
    RowLayout layout;
    int textWidth = area.width();
    if (row.entry.canComplete) {
        layout.complete =
            ui::rowButton(completeText(row), QIcon::fromTheme(QStringLiteral("object-select-symbolic")), true, option);
        textWidth -= layout.complete->rect.width() + ui::rowSpacing(option, Qt::Horizontal);
    }
    const QFont caption = ui::captionFont(option.font);
    const int spacing = ui::rowSpacing(option, Qt::Vertical);
    layout.title = QRect(area.left(), area.top(), textWidth, QFontMetrics(option.font).height());
    layout.detail = QRect(area.left(), layout.title.bottom() + 1 + spacing, textWidth,
                          ui::wrappedTextHeight(row.detail, caption, textWidth));
    int bottom = layout.detail.bottom() + 1;
    if (!row.failure.isEmpty()) {
        layout.failure =
            QRect(area.left(), bottom + spacing, textWidth, ui::wrappedTextHeight(row.failure, caption, textWidth));
        bottom = layout.failure.bottom() + 1;
    }
    int content = bottom - area.top();
    if (layout.complete) {
        QRect& button = layout.complete->rect;
        content = std::max(content, button.height());
        button.moveTopLeft({area.right() + 1 - button.width(), area.top() + (content - button.height()) / 2});
    }
    const bool last = index.row() == index.model()->rowCount() - 1;
    layout.height = content + (last ? 0 : AgendaRowDelegate::rowGap);
    return layout;
}

}  // namespace

QList<AgendaRow> AgendaRowModel::rowsOf(const AgendaCapability& capability) {
    QList<AgendaRow> rows;
    for (const AgendaEntry& entry : capability.items())
        rows.append({entry, capabilities::AgendaPolicy::detail(entry, capability.kind(), capability.now()),
                     capability.completingIDs().contains(entry.id), capability.completionMessages().value(entry.id)});
    return rows;
}

QVariant AgendaRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const AgendaRow& row = rowAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return row.entry.title;
        case Qt::AccessibleTextRole:
            return QStringList{row.entry.title, row.detail, row.failure}.join(u'\n').trimmed();
        case Qt::AccessibleDescriptionRole:
            return row.entry.canComplete ? completeText(row) : QString();
        default:
            return {};
    }
}

AgendaRowDelegate::AgendaRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize AgendaRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = ui::rowWidth(option);
    return {width, layOut(index, option, QRect(0, 0, width, 0)).height};
}

QRect AgendaRowDelegate::completeRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const RowLayout layout = layOut(index, option, option.rect);
    return layout.complete ? layout.complete->rect : QRect();
}

void AgendaRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const AgendaRow& row = rowAt(index);
    const RowLayout layout = layOut(index, option, option.rect);
    painter->save();
    ui::paintRowSelection(*painter, option, option.rect.adjusted(0, 0, 0, -(option.rect.height() - layout.height)));
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::WindowText));
    painter->drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(row.entry.title, Qt::ElideRight, layout.title.width()));
    painter->setFont(ui::captionFont(option.font));
    painter->setPen(ui::roleColour(ui::ColourRole::paletteSecondaryText, option.palette));
    painter->drawText(layout.detail, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.detail);
    if (!row.failure.isEmpty()) {
        painter->setPen(ui::roleColour(ui::ColourRole::error, option.palette));
        painter->drawText(layout.failure, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.failure);
    }
    if (layout.complete) ui::paintRowButton(*painter, *layout.complete, option);
    painter->restore();
}

bool AgendaRowDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !completeRect(option, index).contains(mouse->position().toPoint()))
        return false;
    emit completeRequested(rowAt(index).entry);
    return true;
}

AgendaRowView::AgendaRowView(QWidget* parent) : ui::FullHeightListView(parent), delegate_(new AgendaRowDelegate(this)) {
    setItemDelegate(delegate_);
}

QRect AgendaRowView::completeRect(const QModelIndex& index) const {
    return delegate_->completeRect(rowOption(index), index);
}

void AgendaRowView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool choose = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (choose && currentIndex().isValid() && rowAt(currentIndex()).entry.canComplete) {
        emit delegate_->completeRequested(rowAt(currentIndex()).entry);
        return;
    }
    ui::FullHeightListView::keyPressEvent(event);
}

}  // namespace tavlo::agenda::views

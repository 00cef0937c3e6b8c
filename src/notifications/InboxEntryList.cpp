#include "notifications/InboxEntryList.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include "core/Localization.h"
#include "notifications/CardParts.h"
#include "ui/ColourRoles.h"
#include "ui/RowPainting.h"
#include "ui/Typography.h"

namespace tavlo::notifications {
namespace {

QString seenTime(const LocalNotificationEntry& entry) {
    return QLocale().toString(entry.receivedAt.toLocalTime().time(), QLocale::ShortFormat);
}

QString bodyText(const LocalNotificationEntry& entry) {
    return entry.body.value_or(core::localized("İçerik gizli veya kaynak tarafından sağlanmadı."));
}

QString actionText(const LocalNotificationEntry& entry, InboxAction action) {
    if (action == InboxAction::dismiss) return core::localized("Zibo’dan kaldır");
    return entry.viewed ? core::localized("Zibo’da görüldü") : core::localized("Zibo’da görüldü işaretle");
}

QStyleOptionButton button(const LocalNotificationEntry& entry, InboxAction action, const QStyleOptionViewItem& option) {
    const bool enabled = action == InboxAction::dismiss || !entry.viewed;
    return ui::rowButton(actionText(entry, action), QIcon(), enabled, option);
}

// Where each part of an entry stands in its row, as the card's layouts
// placed them: a divider, then the parts one under the other.
struct EntryLayout {
    QRect header, title, sender, body;
    QStyleOptionButton viewed, dismiss;
    int height = 0;
};

EntryLayout layOut(const LocalNotificationEntry& entry, const QStyleOptionViewItem& option, const QRect& row) {
    const QFont caption = ui::captionFont(option.font);
    const int width = row.width();
    EntryLayout layout;
    int top = row.top() + cardDividerHeight + InboxEntryDelegate::gap;
    layout.header = QRect(row.left(), top, width, ui::lineHeight(caption));
    top = layout.header.bottom() + 1 + InboxEntryDelegate::lineGap;
    layout.title = QRect(row.left(), top, width, ui::wrappedTextHeight(entry.title, option.font, width));
    top = layout.title.bottom() + 1 + InboxEntryDelegate::lineGap;
    if (entry.sender) {
        layout.sender = QRect(row.left(), top, width, ui::wrappedTextHeight(*entry.sender, caption, width));
        top = layout.sender.bottom() + 1 + InboxEntryDelegate::lineGap;
    }
    layout.body = QRect(row.left(), top, width, ui::wrappedTextHeight(bodyText(entry), option.font, width));
    top = layout.body.bottom() + 1 + InboxEntryDelegate::lineGap;
    layout.viewed = button(entry, InboxAction::markViewed, option);
    layout.dismiss = button(entry, InboxAction::dismiss, option);
    const int spacing = ui::rowSpacing(option, Qt::Horizontal);
    layout.viewed.rect.moveTopLeft({row.left(), top});
    layout.dismiss.rect.moveTopLeft({layout.viewed.rect.right() + 1 + spacing, top});
    const int buttons = std::max(layout.viewed.rect.height(), layout.dismiss.rect.height());
    layout.height = top + buttons + InboxEntryDelegate::gap - row.top();
    return layout;
}

const LocalNotificationEntry& entryAt(const QModelIndex& index) {
    return static_cast<const InboxEntryModel*>(index.model())->rowAt(index.row());
}

}  // namespace

QVariant InboxEntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const LocalNotificationEntry& entry = rowAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return entry.title;
        case Qt::AccessibleTextRole: {
            QStringList parts{entry.sourceName, entry.title};
            if (entry.sender) parts << *entry.sender;
            parts << bodyText(entry) << core::localized("Zibo’da görüldüğü saat:") + u' ' + seenTime(entry);
            return parts.join(u'\n');
        }
        case Qt::AccessibleDescriptionRole:
            return actionText(entry, InboxAction::markViewed);
        default:
            return {};
    }
}

InboxEntryDelegate::InboxEntryDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize InboxEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = ui::rowWidth(option);
    return {width, layOut(entryAt(index), option, QRect(0, 0, width, 0)).height};
}

QRect InboxEntryDelegate::actionRect(const QStyleOptionViewItem& option, const QModelIndex& index,
                                     InboxAction action) const {
    const EntryLayout layout = layOut(entryAt(index), option, option.rect);
    return action == InboxAction::dismiss ? layout.dismiss.rect : layout.viewed.rect;
}

void InboxEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const LocalNotificationEntry& entry = entryAt(index);
    const EntryLayout layout = layOut(entry, option, option.rect);
    painter->save();
    paintCardDivider(*painter, option, QRect(option.rect.topLeft(), QSize(option.rect.width(), cardDividerHeight)));
    const int contentTop = option.rect.top() + cardDividerHeight + gap / 2;
    ui::paintRowSelection(
        *painter, option,
        QRect(option.rect.left(), contentTop, option.rect.width(), option.rect.bottom() + 1 - contentTop));

    // The source on the left, when Zibo saw it on the right.
    const QFont caption = ui::captionFont(option.font);
    const QFontMetrics captionMetrics(caption);
    const int spacing = ui::rowSpacing(option, Qt::Horizontal);
    const QString time = seenTime(entry);
    const QString seen = core::localized("Zibo’da görüldüğü saat:");
    const int timeWidth = captionMetrics.horizontalAdvance(time);
    const int seenWidth = captionMetrics.horizontalAdvance(seen);
    painter->setPen(ui::roleColour(ui::ColourRole::paletteSecondaryText, option.palette));
    painter->setFont(caption);
    const QRect& header = layout.header;
    painter->drawText(QRect(header.right() + 1 - timeWidth, header.top(), timeWidth, header.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, time);
    const int seenLeft = header.right() + 1 - timeWidth - spacing - seenWidth;
    painter->drawText(QRect(seenLeft, header.top(), seenWidth, header.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      seen);
    QFont bold = caption;
    bold.setBold(true);
    painter->setFont(bold);
    const int sourceWidth = std::max(0, seenLeft - spacing - header.left());
    painter->drawText(QRect(header.left(), header.top(), sourceWidth, header.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(entry.sourceName, Qt::ElideRight, sourceWidth));
    if (entry.sender) {
        painter->setFont(caption);
        painter->drawText(layout.sender, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, *entry.sender);
    }

    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::WindowText));
    painter->drawText(layout.title, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, entry.title);
    painter->drawText(layout.body, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, bodyText(entry));

    for (const QStyleOptionButton* action : {&layout.viewed, &layout.dismiss})
        ui::paintRowButton(*painter, *action, option);
    painter->restore();
}

bool InboxEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const LocalNotificationEntry& entry = entryAt(index);
    const EntryLayout layout = layOut(entry, option, option.rect);
    const QPoint at = mouse->position().toPoint();
    if (layout.dismiss.rect.contains(at)) {
        emit actionChosen(entry.id, InboxAction::dismiss);
        return true;
    }
    if (layout.viewed.rect.contains(at) && !entry.viewed) {
        emit actionChosen(entry.id, InboxAction::markViewed);
        return true;
    }
    return false;
}

InboxEntryView::InboxEntryView(QWidget* parent)
    : ui::FullHeightListView(parent), delegate_(new InboxEntryDelegate(this)) {
    setItemDelegate(delegate_);
    setAccessibleName(core::localized("Yakalanan bildirimler"));
}

QRect InboxEntryView::actionRect(const QModelIndex& index, InboxAction action) const {
    return delegate_->actionRect(rowOption(index), index, action);
}

void InboxEntryView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const LocalNotificationEntry& entry = entryAt(current);
        const int key = event->key();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !entry.viewed) {
            emit delegate_->actionChosen(entry.id, InboxAction::markViewed);
            return;
        }
        if (key == Qt::Key_Delete) {
            emit delegate_->actionChosen(entry.id, InboxAction::dismiss);
            return;
        }
    }
    ui::FullHeightListView::keyPressEvent(event);
}

}  // namespace tavlo::notifications

#include "notifications/NotificationHistoryList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

#include "core/Localization.h"
#include "notifications/CardParts.h"
#include "ui/ColourRoles.h"
#include "ui/RowPainting.h"
#include "ui/Typography.h"

namespace tavlo::notifications {
namespace {

QString dateText(const NotificationMessage& message) {
    return QLocale().toString(message.createdAt.toLocalTime(), QLocale::ShortFormat);
}

int headerHeight(const QFont& font) {
    return std::max(NotificationHistoryDelegate::bellSide, ui::lineHeight(ui::captionFont(font)));
}

}  // namespace

QVariant NotificationHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const NotificationMessage& message = rowAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return message.text;
        case Qt::AccessibleTextRole:
            return dateText(message) + u'\n' + message.text;
        case createdAtRole:
            return message.createdAt;
        case idRole:
            return message.id;
        default:
            return {};
    }
}

void NotificationHistoryFilter::setQuery(const QString& query) {
    if (query == query_) return;
    query_ = query;
    invalidateRowsFilter();
}

bool NotificationHistoryFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    const auto& messages = static_cast<const NotificationHistoryModel&>(*sourceModel());
    return ZiboNotificationHistory::matches(messages.rowAt(sourceRow), query_);
}

NotificationHistoryDelegate::NotificationHistoryDelegate(QObject* parent)
    : QStyledItemDelegate(parent),
      bell_(QIcon::fromTheme(QStringLiteral("preferences-system-notifications-symbolic"))) {}

QSize NotificationHistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = std::max(1, ui::rowWidth(option));
    const int text = ui::wrappedTextHeight(index.data(Qt::DisplayRole).toString(), option.font, width);
    return {width, padding + headerHeight(option.font) + headerGap + text + padding + cardDividerHeight};
}

void NotificationHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const QRect row = option.rect;
    painter->save();
    const int divider = cardDividerHeight;
    ui::paintRowSelection(*painter, option, row.adjusted(0, 0, 0, -divider));
    const int header = headerHeight(option.font);
    const int top = row.top() + padding;
    bell_.paint(painter, QRect(row.left(), top + (header - bellSide) / 2, bellSide, bellSide));
    const QDateTime createdAt = index.data(NotificationHistoryModel::createdAtRole).toDateTime();
    const QFont caption = ui::captionFont(option.font);
    painter->setFont(caption);
    painter->setPen(ui::roleColour(ui::ColourRole::paletteSecondaryText, option.palette));
    const QRect dateArea(row.left() + bellSide + bellGap, top, row.width() - bellSide - bellGap, header);
    painter->drawText(
        dateArea, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(caption).elidedText(QLocale().toString(createdAt.toLocalTime(), QLocale::ShortFormat),
                                         Qt::ElideRight, dateArea.width()));
    // Other applications' words, drawn as written: never read as markup.
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::WindowText));
    const QRect textArea(row.left(), top + header + headerGap, row.width(),
                         row.bottom() + 1 - padding - divider - (top + header + headerGap));
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data(Qt::DisplayRole).toString());
    paintCardDivider(*painter, option, QRect(row.left(), row.bottom() + 1 - divider, row.width(), divider));
    painter->restore();
}

NotificationHistoryView::NotificationHistoryView(QWidget* parent) : ui::KeyboardListView(parent) {
    setItemDelegate(new NotificationHistoryDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    // The rows stand on the window, as the rest of the card does.
    viewport()->setAutoFillBackground(false);
    setAccessibleName(core::localized("Bildirimler"));
}

void NotificationHistoryView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy) && currentIndex().isValid()) {
        QGuiApplication::clipboard()->setText(currentIndex().data(Qt::DisplayRole).toString());
        return;
    }
    ui::KeyboardListView::keyPressEvent(event);
}

}  // namespace tavlo::notifications

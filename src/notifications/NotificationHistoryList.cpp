#include "notifications/NotificationHistoryList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>

#include "core/Localization.h"
#include "ui/SemanticColors.h"
#include "ui/Typography.h"

namespace tavlo::notifications {
namespace {

QString dateText(const NotificationMessage& message) {
    return QLocale().toString(message.createdAt.toLocalTime(), QLocale::ShortFormat);
}

int textWidth(const QStyleOptionViewItem& option) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return std::max(1, view ? view->viewport()->width() : option.rect.width());
}

int headerHeight(const QFont& font) {
    return std::max(NotificationHistoryDelegate::bellSide, QFontMetrics(ui::captionFont(font)).height());
}

int wrappedHeight(const QString& text, const QFont& font, int width) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 1'000'000), Qt::TextWordWrap, text).height();
}

// The sunken line the cards put between their parts (`cardDivider`), as tall
// as a line frame asks to be and drawn by the same style.
constexpr int dividerHeight = 3;

void drawDivider(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area) {
    QStyleOptionFrame frame;
    frame.rect = area;
    frame.palette = option.palette;
    frame.state = QStyle::State_Sunken;
    frame.frameShape = QFrame::HLine;
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, option.widget);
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
    const int width = textWidth(option);
    const int text = wrappedHeight(index.data(Qt::DisplayRole).toString(), option.font, width);
    return {width, padding + headerHeight(option.font) + headerGap + text + padding + dividerHeight};
}

void NotificationHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    const QRect row = option.rect;
    painter->save();
    const int divider = dividerHeight;
    if (option.state & QStyle::State_Selected) {
        QColor selection = ui::semanticColor(ui::SemanticColor::accent, option.palette);
        selection.setAlphaF(0.12);
        painter->fillRect(row.adjusted(0, 0, 0, -divider), selection);
    }
    const int header = headerHeight(option.font);
    const int top = row.top() + padding;
    bell_.paint(painter, QRect(row.left(), top + (header - bellSide) / 2, bellSide, bellSide));
    const QDateTime createdAt = index.data(NotificationHistoryModel::createdAtRole).toDateTime();
    const QFont caption = ui::captionFont(option.font);
    painter->setFont(caption);
    painter->setPen(ui::semanticColor(ui::SemanticColor::secondary, option.palette));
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
    drawDivider(*painter, option, QRect(row.left(), row.bottom() + 1 - divider, row.width(), divider));
    painter->restore();
}

NotificationHistoryView::NotificationHistoryView(QWidget* parent) : QListView(parent) {
    setItemDelegate(new NotificationHistoryDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    QListView::keyPressEvent(event);
}

}  // namespace tavlo::notifications

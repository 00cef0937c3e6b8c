#include "surfaces/NoticeList.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QtMath>

#include "core/Dates.h"
#include "platform/Workspace.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/FocusRing.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

namespace {

constexpr double dotSide = 6, headerGap = 5, dotGap = 8;
// Room on either side of a notice's content for the ring the keyboard's notice shows.
constexpr double focusRingRoom = 6;

QFont titleFont() {
    return ui::font(12, QFont::DemiBold);
}
QFont dateFont() {
    return ui::font(10);
}
QFont detailFont() {
    return ui::font(12);
}

double headerHeight() {
    return std::max(QFontMetricsF(titleFont()).height(), QFontMetricsF(dateFont()).height());
}

// The detail's height at `width`: its wrapped lines, at most five.
double detailHeight(const QString& detail, double width) {
    if (detail.isEmpty()) return 0;
    const QFontMetricsF metrics(detailFont());
    const double wrapped =
        metrics.boundingRect(QRectF(0, 0, std::max(width, 1.0), 1e6), Qt::TextWordWrap, detail).height();
    return std::min(wrapped, metrics.lineSpacing() * NoticeDelegate::detailLines);
}

int textLeft() {
    return NoticeDelegate::iconSide + NoticeDelegate::gap;
}

}  // namespace

void NoticeListModel::setNotices(QList<notices::UnifiedNotice> notices) {
    if (notices == notices_) return;
    beginResetModel();
    notices_ = std::move(notices);
    endResetModel();
}

int NoticeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(notices_.size());
}

QVariant NoticeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= notices_.size()) return {};
    const auto& notice = notices_.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return notice.detail.isEmpty() ? notice.title : notice.title + u'\n' + notice.detail;
        default:
            return {};
    }
}

NoticeDelegate::NoticeDelegate(ui::Appearance& appearance, platform::Workspace& workspace, QObject* parent)
    : QStyledItemDelegate(parent), appearance_(appearance), workspace_(workspace) {}

QIcon NoticeDelegate::applicationIcon(const QUrl& application) const {
    const QString path = application.toLocalFile();
    auto found = icons_.constFind(path);
    if (found == icons_.constEnd()) found = icons_.insert(path, workspace_.applicationIcon(path));
    return *found;
}

QSize NoticeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = static_cast<const NoticeListModel*>(index.model());
    const auto& notice = model->notice(index.row());
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    const double detail = detailHeight(notice.detail, width - 2 * focusRingRoom - textLeft());
    const double content = std::max<double>(iconSide, headerHeight() + (detail > 0 ? headerGap + detail : 0));
    return QSize(width, qCeil(2 * padding + content) + 1);
}

void NoticeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = static_cast<const NoticeListModel*>(index.model());
    const auto& notice = model->notice(index.row());
    const bool dark = appearance_.dark();
    const QRectF whole = option.rect;
    const QRectF row = whole.adjusted(focusRingRoom, 0, -focusRingRoom, 0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const double top = row.top() + padding;

    const QRectF iconRect(row.left(), top, iconSide, iconSide);
    const QIcon icon = notice.applicationURL ? applicationIcon(*notice.applicationURL) : QIcon();
    if (!icon.isNull())
        icon.paint(painter, iconRect.toRect());
    else
        ui::drawSymbol(*painter, QStringLiteral("bell.fill"), iconRect.adjusted(5, 5, -5, -5),
                       ui::colors::accentText(dark));

    const double left = row.left() + textLeft();
    const double header = headerHeight();
    const QString date = core::abbreviatedDateTime(notice.date);
    painter->setFont(dateFont());
    const double dateWidth = QFontMetricsF(dateFont()).horizontalAdvance(date);
    painter->setPen(ui::colors::secondary(dark));
    painter->drawText(QRectF(row.right() - dateWidth, top, dateWidth, header), Qt::AlignRight | Qt::AlignVCenter, date);
    double titleRight = row.right() - dateWidth - dotGap;
    if (notice.unread()) {
        const QRectF dot(titleRight - dotSide, top + (header - dotSide) / 2, dotSide, dotSide);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ui::colors::accent());
        painter->drawEllipse(dot);
        titleRight = dot.left() - dotGap;
    }
    painter->setFont(titleFont());
    painter->setPen(ui::colors::ink(dark));
    const QString title =
        QFontMetricsF(titleFont()).elidedText(notice.title, Qt::ElideRight, std::max(0.0, titleRight - left));
    painter->drawText(QRectF(left, top, titleRight - left, header), Qt::AlignLeft | Qt::AlignVCenter, title);

    if (const double detail = detailHeight(notice.detail, row.right() - left); detail > 0) {
        painter->setFont(detailFont());
        painter->setPen(ui::colors::secondary(dark));
        const QRectF area(left, top + header + headerGap, row.right() - left, detail);
        painter->setClipRect(area);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, notice.detail);
        painter->setClipping(false);
    }
    painter->fillRect(QRectF(whole.left(), whole.top() + whole.height() - 1, whole.width(), 1),
                      ui::colors::ink(dark, 0.1));
    // The notice the keyboard is on: the view marks it only while it has the focus.
    if (option.state.testFlag(QStyle::State_HasFocus))
        ui::paintFocusRing(*painter, whole.adjusted(0, 2, 0, -3), 8, ui::colors::accentText(dark));
    painter->restore();
}

NoticeListView::NoticeListView(QWidget* parent) : ui::OpeningListView(parent) {
    setFocusPolicy(Qt::TabFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    connect(this, &ui::OpeningListView::opened, this, &NoticeListView::chosen);
}

void NoticeListView::keepRowThrough(const std::function<void()>& replace) {
    const int row = currentIndex().row();
    replace();
    if (row < 0 || partCount() == 0) return;
    setCurrentIndex(model()->index(std::min(row, partCount() - 1), 0));
}

void NoticeListView::keyPressEvent(QKeyEvent* event) {
    // Space too, as on a button: a notice has no selection for it to toggle.
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        emit chosen(currentIndex());
        return;
    }
    ui::OpeningListView::keyPressEvent(event);
}

}  // namespace tavlo::surfaces

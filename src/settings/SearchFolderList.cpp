#include "settings/SearchFolderList.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

#include "core/Localization.h"
#include "ui/RowPainting.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {
namespace {

QFont nameFont() {
    return ui::font(13);
}
QFont pathFont() {
    return ui::font(10);
}

QString pathAt(const QModelIndex& index) {
    return static_cast<const SearchFolderModel*>(index.model())->rowAt(index.row());
}

// Where each part of a row stands, as the section's layouts placed them.
struct FolderLayout {
    QRect name, path;
    QStyleOptionButton remove;
    int height = 0;
};

FolderLayout layOut(const QModelIndex& index, const QStyleOptionViewItem& option, const QRect& area) {
    FolderLayout layout;
    QStyleOptionViewItem buttonOption = option;
    buttonOption.font = ui::font(11);
    layout.remove = ui::rowButton(core::localized("Erişimi kaldır"), QIcon(), true, buttonOption);
    const int textWidth = area.width() - layout.remove.rect.width() - ui::rowSpacing(option, Qt::Horizontal);
    layout.name = QRect(area.left(), area.top(), textWidth, ui::lineHeight(nameFont()));
    const int pathHeight = std::min(ui::wrappedTextHeight(pathAt(index), pathFont(), textWidth),
                                    2 * QFontMetrics(pathFont()).lineSpacing());
    layout.path = QRect(area.left(), layout.name.bottom() + 1 + SearchFolderDelegate::nameGap, textWidth, pathHeight);
    const int content = std::max(layout.path.bottom() + 1 - area.top(), layout.remove.rect.height());
    layout.remove.rect.moveTopLeft(
        {area.right() + 1 - layout.remove.rect.width(), area.top() + (content - layout.remove.rect.height()) / 2});
    const bool last = index.row() == index.model()->rowCount() - 1;
    layout.height = content + (last ? 0 : SearchFolderDelegate::rowGap);
    return layout;
}

}  // namespace

QVariant SearchFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const QString& path = rowAt(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return QFileInfo(path).fileName();
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return path;
        case Qt::AccessibleDescriptionRole:
            return core::localized("%1 arama erişimini kaldır").arg(QFileInfo(path).fileName());
        default:
            return {};
    }
}

SearchFolderDelegate::SearchFolderDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize SearchFolderDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = ui::rowWidth(option);
    return {width, layOut(index, option, QRect(0, 0, width, 0)).height};
}

QRect SearchFolderDelegate::removeRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return layOut(index, option, option.rect).remove.rect;
}

void SearchFolderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const FolderLayout layout = layOut(index, option, option.rect);
    painter->save();
    ui::paintRowSelection(*painter, option, option.rect.adjusted(0, 0, 0, -(option.rect.height() - layout.height)));
    painter->setFont(nameFont());
    painter->setPen(ui::kit::SettingsTheme::text());
    painter->drawText(
        layout.name, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont()).elidedText(index.data().toString(), Qt::ElideRight, layout.name.width()));
    painter->setFont(pathFont());
    painter->setPen(ui::kit::SettingsTheme::secondary());
    painter->setClipRect(layout.path);
    painter->drawText(layout.path, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, pathAt(index));
    painter->setClipping(false);
    QStyleOptionViewItem buttonOption = option;
    buttonOption.font = ui::font(11);
    painter->setFont(buttonOption.font);
    ui::paintRowButton(*painter, layout.remove, buttonOption);
    painter->restore();
}

bool SearchFolderDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    if (!ui::releasedOn(*event, removeRect(option, index))) return false;
    emit removeRequested(pathAt(index));
    return true;
}

SearchFolderView::SearchFolderView(QWidget* parent)
    : ui::FullHeightListView(parent), delegate_(new SearchFolderDelegate(this)) {
    setObjectName(QStringLiteral("searchFolderList"));
    setItemDelegate(delegate_);
}

QRect SearchFolderView::removeRect(const QModelIndex& index) const {
    return delegate_->removeRect(rowOption(index), index);
}

void SearchFolderView::keyPressEvent(QKeyEvent* event) {
    if (ui::isRemoveKey(*event) && currentIndex().isValid()) {
        emit delegate_->removeRequested(pathAt(currentIndex()));
        return;
    }
    ui::FullHeightListView::keyPressEvent(event);
}

}  // namespace tavlo::settings

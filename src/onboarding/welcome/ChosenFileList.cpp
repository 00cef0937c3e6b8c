#include "onboarding/welcome/ChosenFileList.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

#include "core/Localization.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "ui/RowPainting.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::onboarding::welcome {
namespace {

constexpr int kSymbolGap = 6;

QFont nameFont() {
    return ui::font(13);
}

const QUrl& urlAt(const QModelIndex& index) {
    return static_cast<const ChosenFileModel*>(index.model())->rowAt(index.row());
}

// Where each part of a row stands, as the page's symbol label and button placed them.
struct FileLayout {
    QRect symbol, name;
    QStyleOptionToolButton remove;
    int height = 0;
};

FileLayout layOut(const QModelIndex& index, const QStyleOptionViewItem& option, const QRect& area, const QIcon& icon) {
    FileLayout layout;
    layout.remove = ui::rowToolButton(icon, QString(), true, option);
    const int side = qCeil(ui::symbolSide(nameFont().pointSizeF() * 96.0 / 72.0));
    const int text = ui::lineHeight(nameFont());
    const int content = std::max({side, text, layout.remove.rect.height()});
    layout.remove.rect.moveTopLeft(
        {area.right() + 1 - layout.remove.rect.width(), area.top() + (content - layout.remove.rect.height()) / 2});
    layout.symbol = QRect(area.left(), area.top() + (content - side) / 2, side, side);
    const int nameLeft = layout.symbol.right() + 1 + kSymbolGap;
    layout.name = QRect(nameLeft, area.top() + (content - text) / 2,
                        layout.remove.rect.left() - ui::rowSpacing(option, Qt::Horizontal) - nameLeft, text);
    const bool last = index.row() == index.model()->rowCount() - 1;
    layout.height = content + (last ? 0 : ChosenFileDelegate::rowGap);
    return layout;
}

}  // namespace

QVariant ChosenFileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const QString name = QFileInfo(rowAt(index.row()).toLocalFile()).fileName();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return name;
        case Qt::ToolTipRole:
            return rowAt(index.row()).toLocalFile();
        case Qt::AccessibleDescriptionRole:
            return core::localized("%1 kaldır").arg(name);
        default:
            return {};
    }
}

ChosenFileDelegate::ChosenFileDelegate(QObject* parent)
    : QStyledItemDelegate(parent), remove_(toneIcon(QStringLiteral("xmark.circle"), ui::ColourRole::secondaryText)) {}

QSize ChosenFileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = ui::rowWidth(option);
    return {width, layOut(index, option, QRect(0, 0, width, 0), remove_).height};
}

QRect ChosenFileDelegate::removeRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return layOut(index, option, option.rect, remove_).remove.rect;
}

void ChosenFileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const FileLayout layout = layOut(index, option, option.rect, remove_);
    painter->save();
    ui::paintRowSelection(*painter, option, option.rect.adjusted(0, 0, 0, -(option.rect.height() - layout.height)));
    ui::drawSymbol(*painter, QStringLiteral("doc"), QRectF(layout.symbol), ui::kit::colour(ui::ColourRole::text));
    painter->setFont(nameFont());
    painter->setPen(ui::kit::SettingsTheme::text());
    painter->drawText(
        layout.name, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont()).elidedText(index.data().toString(), Qt::ElideRight, layout.name.width()));
    ui::paintRowToolButton(*painter, layout.remove, option);
    painter->restore();
}

bool ChosenFileDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    if (!ui::releasedOn(*event, removeRect(option, index))) return false;
    emit removeRequested(urlAt(index));
    return true;
}

ChosenFileView::ChosenFileView(QWidget* parent)
    : ui::FullHeightListView(parent), delegate_(new ChosenFileDelegate(this)) {
    setObjectName(QStringLiteral("chosenFiles"));
    setAccessibleName(core::localized("Seçilen dosya ve klasörler"));
    setItemDelegate(delegate_);
}

QRect ChosenFileView::removeRect(const QModelIndex& index) const {
    return delegate_->removeRect(rowOption(index), index);
}

void ChosenFileView::keyPressEvent(QKeyEvent* event) {
    if (ui::isRemoveKey(*event) && currentIndex().isValid()) {
        emit delegate_->removeRequested(urlAt(currentIndex()));
        return;
    }
    ui::FullHeightListView::keyPressEvent(event);
}

}  // namespace tavlo::onboarding::welcome

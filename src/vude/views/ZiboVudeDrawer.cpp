#include "vude/views/ZiboVudeDrawer.h"

#include <QAbstractListModel>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QUrl>

#include "core/Localization.h"
#include "core/NotificationBus.h"
#include "island/MokuIslandModel.h"
#include "island/MokuIslandTab.h"
#include "platform/Workspace.h"
#include "pocket/ErrorLine.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketStore.h"
#include "ui/ElidedLabel.h"
#include "ui/FocusRing.h"
#include "ui/OpeningListView.h"
#include "ui/RoleText.h"
#include "ui/SchemeIcon.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"
#include "vude/views/DrawerItemFilter.h"
#include "vude/views/VudeNotifications.h"

namespace tavlo::vude::views {

// The drawer's items as the list shows them; rows paint themselves.
class DrawerItemsModel : public QAbstractListModel {
public:
    DrawerItemsModel(pocket::PocketStore& pocket, pocket::PocketActions& actions, QObject* parent)
        : QAbstractListModel(parent), pocket_(pocket), actions_(actions) {}

    void setItems(QList<pocket::PocketItem> items) {
        beginResetModel();
        items_ = std::move(items);
        endResetModel();
    }
    const QList<pocket::PocketItem>& items() const { return items_; }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(items_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= items_.size()) return {};
        const pocket::PocketItem& item = items_[index.row()];
        if (role == Qt::DisplayRole) return item.title();
        if (role == Qt::DecorationRole) {
            const QIcon icon = actions_.icon(item);
            if (!icon.isNull()) return icon;
            return ui::symbolIcon(actions_.symbol(item));
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
    }
    QStringList mimeTypes() const override {
        return {QString::fromLatin1(pocket::kPocketItemType), QString::fromLatin1(pocket::kUriListType),
                QString::fromLatin1(pocket::kUtf8TextType)};
    }
    QMimeData* mimeData(const QModelIndexList& indexes) const override {
        if (indexes.isEmpty() || indexes.first().row() >= items_.size()) return nullptr;
        return pocket::dragMimeData(items_[indexes.first().row()]).release();
    }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

private:
    pocket::PocketStore& pocket_;
    pocket::PocketActions& actions_;
    QList<pocket::PocketItem> items_;
};

namespace {

// A row: the 32-pixel icon, 10 apart from the title on one line, padded 8.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {274, 48}; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (option.state & QStyle::State_MouseOver) {
            QColor hover = option.palette.color(QPalette::WindowText);
            hover.setAlphaF(0.06);
            painter->setPen(Qt::NoPen);
            painter->setBrush(hover);
            painter->drawRoundedRect(QRectF(option.rect).adjusted(0, 1, 0, -1), 8, 8);
        }
        const QRect inner = option.rect.adjusted(8, 8, -8, -8);
        const QColor ink = option.palette.color(QPalette::WindowText);
        ui::paintIcon(*painter, index.data(Qt::DecorationRole).value<QIcon>(), QRect(inner.topLeft(), QSize(32, 32)),
                      ink);
        painter->setPen(ink);
        painter->setFont(ui::font(13));
        const QRect text = inner.adjusted(42, 0, 0, 0);
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        painter->restore();
    }
};

QToolButton* iconButton(const QString& symbol, const QString& help) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(ui::textColourIcon(symbol, *button));
    button->setToolTip(help);
    button->setAccessibleName(help);
    // Raised tool buttons, flat buttons and lists show no focus of their own.
    ui::showAccentFocusRing(*button, 6);
    return button;
}

}  // namespace

ZiboVudeDrawer::ZiboVudeDrawer(VudeDrawerServices services, QString drawerID, const QString& title, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), drawerID_(std::move(drawerID)) {
    setObjectName(QStringLiteral("ZiboVudeDrawer"));
    setFixedWidth(290);
    setAcceptDrops(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* symbol =
        new ui::SymbolView(QStringLiteral("folder"), 16, [this] { return palette().color(QPalette::WindowText); });
    // A long drawer name ends in "…" within the popover's fixed width.
    auto* heading = new ui::ElidedLabel(Qt::ElideRight);
    heading->setFullText(title);
    heading->setObjectName(QStringLiteral("drawerTitle"));
    heading->setFont(ui::font(13, QFont::DemiBold));
    header->addWidget(symbol);
    header->addWidget(heading, 1);
    layout->addLayout(header);

    search_ = new QLineEdit;
    search_->setPlaceholderText(core::localized("Bu çekmecede ara"));
    search_->setAccessibleName(core::localized("Çekmecede ara"));
    search_->setClearButtonEnabled(false);
    layout->addWidget(search_);

    items_ = new DrawerItemsModel(services_.pocket, services_.actions, this);
    list_ = new ui::OpeningListView;
    list_->setModel(items_);
    list_->setItemDelegate(new RowDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSpacing(1);
    list_->setAccessibleName(core::localized("Çekmecedeki öğeler"));
    ui::showAccentFocusRing(*list_, 8);
    list_->setUniformItemSizes(true);
    list_->setDragEnabled(true);
    list_->setDragDropMode(QAbstractItemView::DragOnly);
    list_->setMouseTracking(true);
    list_->viewport()->setAutoFillBackground(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click, Return and a screen reader's press open the item alike.
    connect(list_, &ui::OpeningListView::opened, this, [this](const QModelIndex& index) {
        if (index.row() < items_->items().size()) services_.actions.activate(items_->items()[index.row()]);
    });
    layout->addWidget(list_);
    empty_ = new QLabel;
    empty_->setObjectName(QStringLiteral("emptyText"));
    empty_->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(empty_);

    caption_ = new QLabel;
    caption_->setObjectName(QStringLiteral("folderCaption"));
    caption_->setFont(ui::font(11));
    caption_->setTextFormat(Qt::PlainText);
    // A sentence: it wraps onto another line rather than lose its end to a long drawer name.
    caption_->setWordWrap(true);
    layout->addWidget(caption_);
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("errorText"));
    error_->setFont(ui::font(11));
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    ui::useRoleColour(*error_, ui::ColourRole::error);
    layout->addWidget(error_);
    errorLine_ = new pocket::ErrorLine(*error_, services_.pocket, this);
    errorLine_->handFocusOnDismissTo([this]() -> QWidget* { return search_; });
    layout->addWidget(errorLine_->dismissButton(), 0, Qt::AlignRight);

    auto* footer = new QHBoxLayout;
    auto* edit = new QPushButton(core::localized("Düzenle"));
    edit->setObjectName(QStringLiteral("editButton"));
    edit->setFlat(true);
    ui::showAccentFocusRing(*edit, 6);
    connect(edit, &QPushButton::clicked, this, &ZiboVudeDrawer::edit);
    footer->addWidget(edit);
    footer->addStretch();
    auto* folder = iconButton(QStringLiteral("folder"), core::localized("Dosya yöneticisinde aç"));
    folder->setObjectName(QStringLiteral("folderButton"));
    connect(folder, &QToolButton::clicked, this, &ZiboVudeDrawer::openFolder);
    footer->addWidget(folder);
    undo_ = iconButton(QStringLiteral("arrow.uturn.backward"), core::localized("Son taşımayı geri al"));
    undo_->setObjectName(QStringLiteral("undoButton"));
    connect(undo_, &QToolButton::clicked, &services_.pocket, &pocket::PocketStore::undoFileMove);
    footer->addWidget(undo_);
    layout->addLayout(footer);

    connect(search_, &QLineEdit::textChanged, this, &ZiboVudeDrawer::refresh);
    connect(&services_.pocket, &pocket::PocketStore::itemsChanged, this, &ZiboVudeDrawer::refresh);
    connect(&services_.pocket, &pocket::PocketStore::drawersChanged, this, &ZiboVudeDrawer::refresh);
    connect(&services_.pocket, &pocket::PocketStore::errorChanged, this, &ZiboVudeDrawer::refresh);
    connect(&services_.pocket, &pocket::PocketStore::canUndoFileMoveChanged, this, &ZiboVudeDrawer::refresh);
    connect(&services_.actions, &pocket::PocketActions::filePreviewsChanged, list_->viewport(),
            qOverload<>(&QWidget::update));
    refresh();
}

void ZiboVudeDrawer::setSearch(const QString& search) {
    search_->setText(search);
}

int ZiboVudeDrawer::visibleCount() const {
    return int(items_->items().size());
}

QString ZiboVudeDrawer::emptyText() const {
    return empty_->isHidden() ? QString() : empty_->text();
}

QSize ZiboVudeDrawer::sizeHint() const {
    // Its width is fixed: the height is what its wrapped texts take at that width, not at the one they would like.
    return {width(), heightForWidth(width())};
}

void ZiboVudeDrawer::refresh() {
    items_->setItems(drawerItems(services_.pocket.items(), drawerID_, search_->text()));
    const int count = visibleCount();
    // At most 260 high, shorter when the rows need less.
    list_->setFixedHeight(std::min(260, count * 50));
    list_->setHidden(count == 0);
    empty_->setText(search_->text().isEmpty() ? core::localized("Bu çekmece boş")
                                              : core::localized("Sonuç bulunamadı"));
    empty_->setHidden(count != 0);
    const std::optional<QString> folder = services_.pocket.folderPath(drawerID_);
    caption_->setHidden(!folder);
    if (folder) caption_->setText(core::localized("Dosyalar Zibo/%1 içine taşınır").arg(QFileInfo(*folder).fileName()));
    errorLine_->refresh();
    undo_->setVisible(services_.pocket.canUndoFileMove());
    adjustSize();
}

void ZiboVudeDrawer::edit() {
    services_.model.setPocketDrawerID(drawerID_);
    if (services_.showVude) services_.showVude();
    services_.bus.post(vudeNotifications::select, QVariant::fromValue(island::MokuIslandTab::pocket));
}

void ZiboVudeDrawer::openFolder() {
    if (const auto folder = services_.pocket.folderPath(drawerID_))
        services_.actions.showFolder(*folder, pocket::PocketActions::FolderShowing::selected);
}

void ZiboVudeDrawer::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData& data = *event->mimeData();
    if (data.hasFormat(QString::fromLatin1(pocket::kPocketItemType)) || data.hasUrls() || data.hasText())
        event->acceptProposedAction();
}

void ZiboVudeDrawer::dropEvent(QDropEvent* event) {
    if (services_.pocket.acceptDrop(*event->mimeData(), drawerID_))
        event->acceptProposedAction();
    else
        event->ignore();
}

}  // namespace tavlo::vude::views

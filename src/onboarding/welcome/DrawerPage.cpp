#include "onboarding/welcome/DrawerPage.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <utility>

#include "core/Localization.h"
#include "launcher/ApplicationCatalog.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "server/MokuAccount.h"
#include "ui/CurrentRowHeard.h"
#include "ui/KeyboardListView.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/ZiboTextField.h"
#include "vude/ZiboVudeApplications.h"

namespace tavlo::onboarding::welcome {

namespace {

constexpr int kTileHeight = 50;
constexpr int kRowSpacing = 10;
constexpr int kColumnSpacing = 10;

// The add tile: a symbol and its text, space, and a plus, on a faint accent plate.
class AddTile : public QAbstractButton {
public:
    explicit AddTile(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(13, 13, 13, 13);
        auto* label = new SymbolLabel(QStringLiteral("folder.badge.plus"), core::localized("Dosya veya klasör seç"),
                                      ui::font(13), ui::ColourRole::highlightText, this);
        label->label()->setWordWrap(false);
        row->addWidget(label, 1);
        row->addWidget(toneSymbol(QStringLiteral("plus"), 13, ui::ColourRole::highlightText, this));
        for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(core::localized("Dosya veya klasör seç"));
        ui::followScheme(*this, [this] { update(); });
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintPlate(painter, rect(), 12, ui::kit::withOpacity(welcomeAccent(), 0.06));
        if (hasFocus()) paintFocusRing(painter, rect(), 12);
    }
};

// A tile: its plate (tinted while chosen), a check box, the icon and up to two lines of the name.
class TileDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool chosen = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const QRectF tile = QRectF(option.rect).adjusted(0, 0, -kColumnSpacing / 2.0, -kRowSpacing);
        painter->save();
        paintPlate(*painter, tile, 11,
                   chosen ? ui::kit::withOpacity(welcomeAccent(), 0.09) : ui::kit::withOpacity(primaryColour(), 0.035));
        const QRectF box(tile.left() + 11, tile.center().y() - 7, 14, 14);
        if (chosen) {
            ui::drawSymbol(*painter, QStringLiteral("checkmark.circle.fill"), box, welcomeAccentInk());
        } else {
            ui::drawSymbol(*painter, QStringLiteral("circle"), box, ui::kit::withOpacity(secondaryColour(), 0.5));
        }
        const QRectF icon(box.right() + 10, tile.center().y() - 14, 28, 28);
        const QIcon image = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
        // An entry whose icon the desktop lacks shows the application symbol, as the strip does.
        if (image.isNull())
            ui::drawSymbol(*painter, vude::ZiboVudeApplications::kApplicationSymbol, icon, secondaryColour());
        else
            image.paint(painter, icon.toRect());
        const QRectF text(icon.right() + 10, tile.top() + 4, tile.right() - icon.right() - 21, tile.height() - 8);
        painter->setFont(ui::font(TextStyle::callout));
        painter->setPen(primaryColour());
        const QString name = index.data(Qt::DisplayRole).toString();
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                          painter->fontMetrics().elidedText(name, Qt::ElideRight, int(text.width()) * 2));
        // The tile the keyboard is on, while the grid has the focus.
        if (option.state & QStyle::State_HasFocus) paintFocusRing(*painter, tile, 11);
        painter->restore();
    }
    // A click anywhere on a tile flips its tick, as its value: the same path as a key's or a screen reader's.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (!ui::releasedOn(*event, option.rect)) return false;
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    // As wide as a column of the grid.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const QSize grid = static_cast<QListView*>(parent())->gridSize();
        return {grid.isValid() ? grid.width() : 200, kTileHeight + kRowSpacing};
    }
};

// The grid's two flexible columns follow its width.
class TileGrid : public QListView {
public:
    explicit TileGrid(QWidget* parent) : QListView(parent) {
        setViewMode(QListView::IconMode);
        setMovement(QListView::Static);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setSpacing(0);
        setResizeMode(QListView::Adjust);
        setUniformItemSizes(true);
        // Nothing stays selected: a screen reader's Toggle on a tile selects it, which ticks it (selectionChanged).
        setSelectionMode(QAbstractItemView::SingleSelection);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFixedHeight(190);
        setContentsMargins(2, 2, 2, 2);
        viewport()->setAutoFillBackground(false);
        setItemDelegate(new TileDelegate(this));
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Space or Return ticks the tile the keyboard is on, as a click does.
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Space:
            case Qt::Key_Select:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (const QModelIndex tile = currentIndex(); tile.isValid()) {
                    const bool ticked = tile.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                    model()->setData(tile, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
                    return;
                }
                break;
            default:
                break;
        }
        QListView::keyPressEvent(event);
    }
    // Come to by the keyboard, the grid is on its first tile, and a screen reader hears that tile.
    void focusInEvent(QFocusEvent* event) override {
        startOnFirstTile();
        QListView::focusInEvent(event);
        ui::tellCurrentRowOnceFocused(*this);
    }
    // The catalog read again resets the tiles, and with them the tile the keyboard was on: it starts again at the
    // first.
    void reset() override {
        QListView::reset();
        if (!hasFocus()) return;
        startOnFirstTile();
        ui::tellCurrentRowOnceFocused(*this);
    }
    void startOnFirstTile() {
        if (!currentIndex().isValid() && model() && model()->rowCount(rootIndex()) > 0)
            selectionModel()->setCurrentIndex(model()->index(0, 0, rootIndex()), QItemSelectionModel::NoUpdate);
    }
    // The mouse and the keys tick through the tile's value, never through the selection.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex&, const QEvent*) const override {
        return QItemSelectionModel::NoUpdate;
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        QListView::selectionChanged(selected, deselected);
        if (selected.isEmpty()) return;
        clearSelection();
        for (const QModelIndex& tile : selected.indexes()) {
            const bool ticked = tile.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model()->setData(tile, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    // A tile ticked or unticked is told as a checked state changed, which Qt's list does not tell of its items.
    void dataChanged(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) override {
        QListView::dataChanged(first, last, roles);
        if (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)) return;
        // A hidden page (the welcome kept after it was done) tells nothing.
        if (!QAccessible::isActive() || !isVisible()) return;
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
        if (!grid) return;
        QAccessible::State changed;
        changed.checked = true;
        for (int row = first.row(); row <= last.row(); ++row) {
            if (QAccessibleInterface* tile = grid->child(row)) {
                QAccessibleStateChangeEvent event(tile, changed);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QListView::resizeEvent(event);
        // The layout keeps room for a scroll bar, so two columns share what is left.
        const int room = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
        setGridSize(QSize(room / 2, kTileHeight + kRowSpacing));
        doItemsLayout();
    }
};

}  // namespace

ApplicationTiles::ApplicationTiles(WelcomeContext& context, QObject* parent)
    : QAbstractListModel(parent), context_(context) {}

void ApplicationTiles::setOffers(QList<launcher::Item> offers) {
    beginResetModel();
    offers_ = std::move(offers);
    toldFavourites_ = context_.services.account.favoriteAppPaths();
    endResetModel();
}

void ApplicationTiles::toggle(int row) {
    if (row < 0 || row >= offers_.size() || !offers_[row].value) return;
    server::MokuAccount& account = context_.services.account;
    QSet<QString> paths = account.favoriteAppPaths();
    const QString path = *offers_[row].value;
    if (!paths.remove(path)) paths.insert(path);
    account.setFavoriteAppPaths(paths);
}

Qt::ItemFlags ApplicationTiles::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Selectable only for a screen reader's Toggle, which selects the tile; the grid ticks it and keeps no selection.
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
}

bool ApplicationTiles::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid()) return false;
    const bool wanted = value.toInt() == Qt::Checked;
    if (wanted != (data(index, Qt::CheckStateRole).toInt() == Qt::Checked)) toggle(index.row());
    return true;
}

void ApplicationTiles::favouritesChanged() {
    const QSet<QString> favourites = context_.services.account.favoriteAppPaths();
    const QSet<QString> was = std::exchange(toldFavourites_, favourites);
    for (int row = 0; row < offers_.size(); ++row) {
        const QString path = offers_[row].value.value_or(QString());
        if (favourites.contains(path) != was.contains(path))
            emit dataChanged(index(row), index(row), {Qt::CheckStateRole});
    }
}

int ApplicationTiles::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(offers_.size());
}

QVariant ApplicationTiles::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= offers_.size()) return {};
    const launcher::Item& item = offers_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return item.name;
        case Qt::CheckStateRole:
            return context_.services.account.favoriteAppPaths().contains(item.value.value_or(QString()))
                       ? Qt::Checked
                       : Qt::Unchecked;
        case Qt::DecorationRole: {
            const QString path = item.value.value_or(QString());
            auto found = icons_.constFind(path);
            if (found == icons_.constEnd())
                found = icons_.insert(path, context_.services.neighbours.applicationIcon(path));
            return *found;
        }
        default:
            return {};
    }
}

DrawerPage::DrawerPage(WelcomeContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    server::MokuAccount& account = context.services.account;
    QVBoxLayout* column = pageColumn(this, 14);
    column->addWidget(new PageHeading(core::localized("Çekmeceni hazırlayalım."),
                                      core::localized("Proje klasörlerinde kullanacağın dosya, klasör ve uygulamaları "
                                                      "seç. Bağlantılarını ve notlarını daha sonra Çekmece içinde "
                                                      "ekleyebilirsin."),
                                      this));
    // The choice moves the user's own files: said before anything is chosen.
    moveNotice_ = new SymbolLabel(QStringLiteral("folder"),
                                  core::localized("Seçtiğin dosya ve klasörler, “Zibo’yu hazırla” dediğinde "
                                                  "~/Zibo/Gelenler klasörüne taşınır."),
                                  ui::font(TextStyle::callout), ui::ColourRole::secondaryText, this);
    column->addWidget(moveNotice_);
    add_ = new AddTile(this);
    connect(add_, &QAbstractButton::clicked, this, [this] {
        QPointer<DrawerPage> self(this);
        context_.services.neighbours.chooseFileOrFolder([self](const QList<QUrl>& urls) {
            if (self) self->addChosen(urls);
        });
    });
    column->addWidget(add_);
    chosen_ = new ChosenFileModel(this);
    chosenList_ = new ChosenFileView(this);
    chosenList_->setModel(chosen_);
    connect(&chosenList_->fileDelegate(), &ChosenFileDelegate::removeRequested, this, [this](const QUrl& url) {
        QList<QUrl> kept = context_.services.account.drawerURLs();
        kept.removeAll(url);
        context_.services.account.setDrawerURLs(kept);
    });
    column->addWidget(chosenList_);

    column->addWidget(new ui::kit::KitLabel(core::localized("Uygulamalar"), ui::font(TextStyle::callout, QFont::Medium),
                                            ui::ColourRole::text, this));
    search_ = new ui::kit::ZiboTextField(this);
    search_->setPlaceholderText(core::localized("Uygulama ara"));
    search_->setAccessibleName(core::localized("Uygulama ara"));
    search_->setText(context.state.appSearch);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        context_.state.appSearch = text;
        offer();
    });
    column->addWidget(search_);

    tiles_ = new ApplicationTiles(context, this);
    grid_ = new TileGrid(this);
    grid_->setAccessibleName(core::localized("Uygulamalar"));
    grid_->setModel(tiles_);
    column->addWidget(grid_);
    empty_ = new SymbolLabel(QStringLiteral("magnifyingglass"), QString(), ui::font(13), ui::ColourRole::secondaryText,
                             this);
    empty_->setContentsMargins(0, 18, 0, 18);
    column->addWidget(empty_);

    connect(&context.services.catalog, &launcher::ApplicationCatalog::itemsChanged, this, &DrawerPage::offer);
    connect(&account, &server::MokuAccount::changed, this, [this] {
        followChosen();
        tiles_->favouritesChanged();
    });
    followChosen();
    offer();
}

void DrawerPage::addChosen(const QList<QUrl>& urls) {
    server::MokuAccount& account = context_.services.account;
    QList<QUrl> chosen = account.drawerURLs();
    for (const QUrl& url : urls)
        if (!chosen.contains(url)) chosen.append(url);
    account.setDrawerURLs(chosen);
}

void DrawerPage::followChosen() {
    chosen_->setRows(context_.services.account.drawerURLs());
    chosenList_->setVisible(chosen_->rowCount() > 0);
}

void DrawerPage::offer() {
    const QList<launcher::Item>& catalogue = context_.services.catalog.items();
    tiles_->setOffers(choices_.offered(catalogue, context_.state.appSearch));
    const bool none = tiles_->rowCount() == 0;
    grid_->setVisible(!none);
    empty_->setVisible(none);
    empty_->setText(catalogue.isEmpty() ? core::localized("Uygulamalar taranıyor…")
                                        : core::localized("Bu adla bir uygulama bulamadım."));
}

}  // namespace tavlo::onboarding::welcome

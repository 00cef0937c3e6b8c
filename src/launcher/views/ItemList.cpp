#include "launcher/views/ItemList.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Localization.h"
#include "core/Preferences.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/MenuSearch.h"
#include "launcher/Store.h"
#include "launcher/views/EntryDelegate.h"
#include "launcher/views/EntryListModel.h"
#include "launcher/views/EntryView.h"
#include "launcher/views/HiddenKeyButton.h"
#include "launcher/views/Look.h"
#include "launcher/views/SearchField.h"
#include "ui/RoleText.h"
#include "ui/ScrollIntoView.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::launcher::views {

ItemList::ItemList(Store& store, ApplicationCatalog& catalog, core::Preferences& preferences,
                   core::Scheduler& scheduler, std::function<void(const Item&)> openItem, Options options,
                   QWidget* parent)
    : QWidget(parent),
      store_(store),
      catalog_(catalog),
      preferences_(preferences),
      searchTurn_(scheduler, [this] { showSearch(); }),
      openItem_(std::move(openItem)),
      options_(options) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(options_.drawerLayout ? 8 : 2);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    search_ = new SearchField(this);
    searchRow->addWidget(search_, 1);
    layoutToggle_ = new QToolButton(this);
    layoutToggle_->setObjectName(QStringLiteral("layoutToggle"));
    layoutToggle_->setAutoRaise(true);
    layoutToggle_->setFixedSize(28, 28);
    layoutToggle_->setFocusPolicy(Qt::NoFocus);
    searchRow->addWidget(layoutToggle_, 0, Qt::AlignVCenter);
    stack->addLayout(searchRow);

    // The empty state stands above the entries, which are shown all the same,
    // so separators still show below it.
    auto* entries = new QWidget;
    entries->setObjectName(QStringLiteral("entries"));
    auto* entriesStack = new QVBoxLayout(entries);
    entriesStack->setContentsMargins(0, 0, 0, 0);
    entriesStack->setSpacing(0);
    emptyState_ = buildEmptyState();
    entriesStack->addWidget(emptyState_);
    model_ = new EntryListModel(store_, this);
    view_ = new EntryView(entries);
    view_->setModel(model_);
    entriesStack->addWidget(view_);

    auto* entriesHost = new QWidget;
    auto* hostStack = new QVBoxLayout(entriesHost);
    hostStack->setContentsMargins(0, 0, 0, 0);
    hostStack->setSpacing(10);
    if (options_.drawerLayout) {
        hostStack->setContentsMargins(0, 4, 0, 4);
        header_ = new QLabel(core::localized("Uygulamalar ve kısayollar"), entriesHost);
        header_->setObjectName(QStringLiteral("drawerHeader"));
        header_->setFont(sizedFont(this, 12, QFont::DemiBold));
        ui::useRoleColour(*header_, ui::ColourRole::paletteSecondaryText);
        hostStack->addWidget(header_);
    }
    hostStack->addWidget(entries);
    if (options_.drawerLayout) {
        // The entries follow the header at the top, however tall the scroll area is.
        hostStack->addStretch(1);
        scroll_ = new QScrollArea(this);
        scroll_->setObjectName(QStringLiteral("drawerContent"));
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(true);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setWidget(entriesHost);
        stack->addWidget(scroll_, 1);
        if (options_.trailingContent) stack->addWidget(options_.trailingContent);
    } else {
        stack->addWidget(entriesHost);
        stack->addStretch(1);
    }

    new HiddenKeyButton(QKeySequence(Qt::Key_Up), this, [this] { move(-1); });
    new HiddenKeyButton(QKeySequence(Qt::Key_Down), this, [this] { move(1); });
    new HiddenKeyButton(QKeySequence(Qt::Key_Return), this, [this] { submit(); });
    connect(search_, &SearchField::submitted, this, &ItemList::submit);
    connect(search_, &SearchField::textChanged, this, &ItemList::searchChanged);
    connect(view_, &EntryView::entryClicked, this, &ItemList::entryClicked);
    connect(layoutToggle_, &QToolButton::clicked, this,
            [this] { gridPreference.write(preferences_, !gridPreference.read(preferences_)); });
    connect(&preferences_, &core::Preferences::changed, this, [this](const QString& key) {
        if (key == gridPreference.name) rebuild();
    });
    // Dropped before the rebuilds below run, so they search the new entries.
    connect(&store_, &Store::itemsChanged, this, [this] { searchIndex_.reset(); });
    connect(&catalog_, &ApplicationCatalog::itemsChanged, this, [this] { searchIndex_.reset(); });
    connect(&store_, &Store::itemsChanged, this, &ItemList::rebuild);
    connect(&catalog_, &ApplicationCatalog::itemsChanged, this, &ItemList::rebuild);
    rebuild();
}

QList<Item> ItemList::visibleItems() const {
    if (!isSearching()) return store_.items();
    return searchIndex().results(search_->text());
}

const MenuSearch::Index& ItemList::searchIndex() const {
    if (!searchIndex_) {
        searchIndex_.emplace(store_.items(), catalog_.items(),
                             [this](const QString& value) { return store_.resolvedAppURL(value); });
    }
    return *searchIndex_;
}

QList<Item> ItemList::openable() const {
    QList<Item> items = visibleItems();
    items.removeIf([](const Item& item) { return item.type == item_types::kSeparator; });
    return items;
}

bool ItemList::isSearching() const {
    return !search_->text().trimmed().isEmpty();
}

bool ItemList::gridShown() const {
    return options_.gridEnabled && gridPreference.read(preferences_) && !isSearching();
}

void ItemList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    search_->focusField();
    catalog_.refresh();
}

void ItemList::searchChanged() {
    // At once, so a key pressed before the rebuild selects among the new results.
    setSelectedID(std::nullopt);
    searchTurn_.request();
}

void ItemList::showSearch() {
    rebuild();
    // Each new search starts at the top of its results.
    if (scroll_) scroll_->verticalScrollBar()->setValue(0);
    view_->scrollToTop();
}

void ItemList::rebuild() {
    updateLayoutToggle();
    const bool searching = isSearching();
    if (header_) header_->setVisible(!searching);
    if (options_.trailingContent) options_.trailingContent->setVisible(!searching || options_.showDropTarget);
    const QList<Item> visible = visibleItems();
    QList<Item> openableItems = visible;
    openableItems.removeIf([](const Item& item) { return item.type == item_types::kSeparator; });

    emptyState_->setVisible(openableItems.isEmpty());
    emptyTitle_->setText(searching ? core::localized("Sonuç bulunamadı") : core::localized("Henüz öğe yok"));
    emptyHint_->setText(searching ? core::localized("Başka bir uygulama adı dene.")
                                  : core::localized("Bir uygulama ara ve + ile menüne ekle."));
    const bool grid = gridShown();
    if (grid) {
        view_->showTiles(columnCount(), options_.drawerLayout);
    } else {
        view_->showRows();
    }
    model_->show(grid ? openableItems : visible, searching);
}

QWidget* ItemList::buildEmptyState() {
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(empty);
    layout->setContentsMargins(6, 12, 6, 12);
    layout->setSpacing(4);
    emptyTitle_ = new QLabel(empty);
    emptyTitle_->setObjectName(QStringLiteral("emptyTitle"));
    emptyTitle_->setFont(sizedFont(this, 13, QFont::Medium));
    emptyHint_ = new QLabel(empty);
    emptyHint_->setObjectName(QStringLiteral("emptyHint"));
    emptyHint_->setFont(ui::captionFont(font()));
    ui::useRoleColour(*emptyHint_, ui::ColourRole::paletteSecondaryText);
    layout->addWidget(emptyTitle_);
    layout->addWidget(emptyHint_);
    return empty;
}

void ItemList::entryClicked(const QModelIndex& index, QPoint position) {
    const Item item = model_->item(index);
    if (item.type == item_types::kSeparator) return;
    const QRect cell = view_->visualRect(index);
    if (!view_->entryRect(index).contains(position)) {
        // Beside a row, only the pin button takes a click.
        if (model_->trailing(index) == EntryListModel::Trailing::pinButton &&
            EntryDelegate::trailingRect(cell).contains(position)) {
            store_.pinApplication(item);
        }
        return;
    }
    setSelectedID(item.id);
    openItem_(item);
}

void ItemList::updateLayoutToggle() {
    layoutToggle_->setVisible(options_.gridEnabled && !isSearching());
    const bool grid = gridShown();
    layoutToggle_->setIcon(ui::symbolIcon(grid ? QStringLiteral("list.bullet") : QStringLiteral("square.grid.2x2")));
    layoutToggle_->setToolTip(grid ? core::localized("Liste görünümü")
                                   : core::localized("Izgara görünümü (%1 sütun)").arg(columnCount()));
    layoutToggle_->setAccessibleName(grid ? core::localized("Liste görünümü") : core::localized("Izgara görünümü"));
}

void ItemList::setSelectedID(std::optional<QUuid> id) {
    if (selectedID_ == id) return;
    selectedID_ = id;
    model_->setSelectedID(id);
    if (id) scrollToSelection();
}

// Only as far as needed to show the selection.
void ItemList::scrollToSelection() {
    const QModelIndex index = model_->indexOf(*selectedID_);
    if (!index.isValid()) return;
    if (!scroll_) {
        view_->scrollTo(index);
        return;
    }
    const QRect shown = view_->visualRect(index);
    ui::scrollIntoView(*scroll_, QRect(view_->viewport()->mapTo(scroll_->widget(), shown.topLeft()), shown.size()));
}

void ItemList::move(int offset) {
    const QList<Item> items = openable();
    if (items.isEmpty()) return;
    qsizetype position = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (selectedID_ == items.at(i).id) position = i;
    }
    if (position < 0) position = offset >= 1 ? -1 : items.size();
    const qsizetype target = std::clamp<qsizetype>(position + offset, 0, items.size() - 1);
    setSelectedID(items.at(target).id);
}

void ItemList::submit() {
    const QList<Item> items = openable();
    if (!selectedID_ && !items.isEmpty()) setSelectedID(items.first().id);
    for (const Item& item : items) {
        if (selectedID_ == item.id) {
            openItem_(item);
            return;
        }
    }
}

}  // namespace tavlo::launcher::views

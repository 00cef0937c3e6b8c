#include "launcher/views/ItemList.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "launcher/ApplicationCatalog.h"
#include "launcher/MenuSearch.h"
#include "launcher/Store.h"
#include "launcher/views/GridTile.h"
#include "launcher/views/HiddenKeyButton.h"
#include "launcher/views/Look.h"
#include "launcher/views/PanelRow.h"
#include "launcher/views/ReadableIcon.h"
#include "launcher/views/SearchField.h"
#include "ui/SymbolTable.h"

namespace tavlo::launcher::views {

ItemList::ItemList(Store& store, ApplicationCatalog& catalog, core::Preferences& preferences,
                   std::function<void(const Item&)> openItem, Options options, QWidget* parent)
    : QWidget(parent),
      store_(store),
      catalog_(catalog),
      preferences_(preferences),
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

    auto* entriesHost = new QWidget;
    entriesLayout_ = new QVBoxLayout(entriesHost);
    entriesLayout_->setContentsMargins(0, 0, 0, 0);
    entriesLayout_->setSpacing(10);
    if (options_.drawerLayout) {
        entriesLayout_->setContentsMargins(0, 4, 0, 4);
        header_ = new QLabel(core::localized("Uygulamalar ve kısayollar"), entriesHost);
        header_->setObjectName(QStringLiteral("drawerHeader"));
        header_->setFont(sizedFont(this, 12, QFont::DemiBold));
        useSecondaryColor(header_);
        entriesLayout_->addWidget(header_);
        // The entries follow the header at the top, however tall the scroll area is.
        entriesLayout_->addStretch(1);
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
    connect(search_, &SearchField::textChanged, this, [this] {
        setSelectedID(std::nullopt);
        rebuild();
        // Each new search starts at the top of its results.
        if (scroll_) scroll_->verticalScrollBar()->setValue(0);
    });
    connect(layoutToggle_, &QToolButton::clicked, this,
            [this] { preferences_.set(gridPreferenceKey, !preferences_.boolean(gridPreferenceKey).value_or(false)); });
    connect(&preferences_, &core::Preferences::changed, this, [this](const QString& key) {
        if (key == gridPreferenceKey) rebuild();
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
    return options_.gridEnabled && preferences_.boolean(gridPreferenceKey).value_or(false) && !isSearching();
}

void ItemList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    search_->focusField();
    catalog_.refresh();
}

void ItemList::rebuild() {
    updateLayoutToggle();
    if (header_) header_->setVisible(!isSearching());
    if (options_.trailingContent) {
        options_.trailingContent->setVisible(!isSearching() || options_.showDropTarget);
    }
    entryViews_.clear();
    if (entries_) {
        // A click on a pin button inside may be what led here: delete later.
        entriesLayout_->removeWidget(entries_);
        entries_->setParent(nullptr);
        entries_->deleteLater();
    }
    entries_ = new QWidget;
    auto* layout = new QVBoxLayout(entries_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QList<Item> visible = visibleItems();
    const QList<Item> openableItems = openable();
    // The list or grid is built under the empty state all the same, so
    // separators still show below it.
    if (openableItems.isEmpty()) layout->addWidget(buildEmptyState());
    layout->addWidget(gridShown() ? buildGrid(openableItems) : buildList(visible));
    entriesLayout_->insertWidget(options_.drawerLayout ? entriesLayout_->count() - 1 : entriesLayout_->count(),
                                 entries_);
    // Shown now rather than on the next turn, so the list never lags its entries.
    entries_->setVisible(true);
}

QWidget* ItemList::buildEmptyState() {
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(empty);
    layout->setContentsMargins(6, 12, 6, 12);
    layout->setSpacing(4);
    const bool searching = isSearching();
    auto* title = new QLabel(searching ? core::localized("Sonuç bulunamadı") : core::localized("Henüz öğe yok"));
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setFont(sizedFont(this, 13, QFont::Medium));
    auto* hint = new QLabel(searching ? core::localized("Başka bir uygulama adı dene.")
                                      : core::localized("Bir uygulama ara ve + ile menüne ekle."));
    hint->setObjectName(QStringLiteral("emptyHint"));
    hint->setFont(captionFont(this));
    useSecondaryColor(hint);
    layout->addWidget(title);
    layout->addWidget(hint);
    return empty;
}

QWidget* ItemList::buildGrid(const QList<Item>& items) {
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("entryGrid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(8);
    const int columns = columnCount();
    for (int column = 0; column < columns; ++column) {
        layout->setColumnStretch(column, 1);
        layout->setColumnMinimumWidth(column, 10);
    }
    for (int index = 0; index < items.size(); ++index) {
        const Item& item = items.at(index);
        auto* tile = new GridTile(item.name, store_.icon(item), selectedID_ == item.id, options_.drawerLayout,
                                  [this, item] { open(item); });
        layout->addWidget(tile, index / columns, index % columns);
        entryViews_.insert(item.id, tile);
    }
    return grid;
}

QWidget* ItemList::buildList(const QList<Item>& items) {
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("entryList"));
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const Item& item : items) {
        if (item.type == item_types::kSeparator) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            // A one-point line drawn across the middle, with three points of space above and below.
            divider->setFixedHeight(3 + 1 + 3);
            layout->addWidget(divider);
            continue;
        }
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(4);
        auto* panelRow =
            new PanelRow(item.name, store_.icon(item), QString(), selectedID_ == item.id, [this, item] { open(item); });
        rowLayout->addWidget(panelRow, 1);
        if (QWidget* control = trailingControl(item)) rowLayout->addWidget(control, 0, Qt::AlignVCenter);
        layout->addWidget(row);
        entryViews_.insert(item.id, panelRow);
    }
    return list;
}

QWidget* ItemList::trailingControl(const Item& item) {
    if (!isSearching()) return nullptr;
    if (store_.isSaved(item)) {
        auto* mark = new QLabel;
        mark->setObjectName(QStringLiteral("savedMark"));
        mark->setFixedSize(28, 28);
        mark->setAlignment(Qt::AlignCenter);
        useSecondaryColor(mark);
        mark->setPixmap(ReadableIcon::render(ui::symbolIcon(QStringLiteral("checkmark")), QSize(12, 12),
                                             devicePixelRatioF(), mark->palette().color(QPalette::WindowText)));
        mark->setToolTip(core::localized("Menüye kayıtlı"));
        mark->setAccessibleName(core::localized("%1, menüye kayıtlı").arg(item.name));
        return mark;
    }
    if (item.type != item_types::kApp) return nullptr;
    auto* pin = new QToolButton;
    pin->setObjectName(QStringLiteral("pinButton"));
    pin->setAutoRaise(true);
    pin->setFixedSize(28, 28);
    pin->setFocusPolicy(Qt::NoFocus);
    pin->setIcon(ui::symbolIcon(QStringLiteral("plus")));
    pin->setIconSize(QSize(12, 12));
    pin->setToolTip(core::localized("Menüye ekle"));
    pin->setAccessibleName(core::localized("%1, menüye ekle").arg(item.name));
    connect(pin, &QToolButton::clicked, this, [this, item] { store_.pinApplication(item); });
    return pin;
}

void ItemList::updateLayoutToggle() {
    layoutToggle_->setVisible(options_.gridEnabled && !isSearching());
    const bool grid = gridShown();
    layoutToggle_->setIcon(ui::symbolIcon(grid ? QStringLiteral("list.bullet") : QStringLiteral("square.grid.2x2")));
    layoutToggle_->setToolTip(grid ? core::localized("Liste görünümü")
                                   : core::localized("Izgara görünümü (%1 sütun)").arg(columnCount()));
    layoutToggle_->setAccessibleName(grid ? core::localized("Liste görünümü") : core::localized("Izgara görünümü"));
}

void ItemList::open(const Item& item) {
    setSelectedID(item.id);
    openItem_(item);
}

void ItemList::setSelectedID(std::optional<QUuid> id) {
    if (selectedID_ == id) return;
    if (selectedID_) {
        if (HighlightButton* previous = entryViews_.value(*selectedID_)) previous->setHighlighted(false);
    }
    selectedID_ = id;
    if (!id) return;
    if (HighlightButton* current = entryViews_.value(*id)) {
        current->setHighlighted(true);
        // Scroll only as far as needed to show the selection.
        if (scroll_) scroll_->ensureWidgetVisible(current, 0, 0);
    }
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

#include "pocket/views/PocketLibraryView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/Localization.h"
#include "platform/Workspace.h"
#include "pocket/ErrorLine.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketStore.h"
#include "pocket/views/DropPane.h"
#include "pocket/views/ItemListDrops.h"
#include "pocket/views/LibraryRowDelegate.h"
#include "pocket/views/Plate.h"
#include "pocket/views/PocketDrawerNameEditor.h"
#include "pocket/views/RowList.h"
#include "pocket/views/SearchPlate.h"
#include "pocket/views/SidebarEntry.h"
#include "server/MokuNotes.h"
#include "ui/DestructiveQuestion.h"
#include "ui/ElidedLabel.h"
#include "ui/FocusHandOff.h"
#include "ui/FocusRing.h"
#include "ui/RoleText.h"
#include "ui/SchemeFollowing.h"
#include "ui/SchemeIcon.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"
#include "vude/ZiboVudeApplications.h"

namespace tavlo::pocket::views {
namespace {

using ui::kit::withOpacity;
using ui::kit::SettingsTheme::secondary;

QLabel* textLabel(const QString& text, const QFont& font, const QString& name = {}) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

void setSecondary(QWidget* widget) {
    ui::followSchemeText(*widget, secondary);
}

// Symbols beside secondary text: a little stronger than it, so their thin
// strokes still stand out 3:1 on the tinted plates.
QColor secondarySymbol() {
    return withOpacity(ui::kit::SettingsTheme::text(), 0.7);
}

QToolButton* symbolButton(const QString& symbol, const QString& help, const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFixedSize(28, 28);
    button->setIcon(ui::schemeIcon(symbol, ui::kit::SettingsTheme::text));
    button->setToolTip(help);
    button->setAccessibleName(help);
    return button;
}

// The layout's kind filter, in the order the picker lists it.
const QList<std::pair<const char*, QString>>& kindOptions() {
    static const QList<std::pair<const char*, QString>> options = {{"Tümü", kAllID},
                                                                   {"Dosya", QStringLiteral("file")},
                                                                   {"Bağlantı", QStringLiteral("url")},
                                                                   {"Metin", QStringLiteral("text")}};
    return options;
}

}  // namespace

PocketLibraryView::PocketLibraryView(LibraryServices services, const QString& initialFolder, bool initiallyNaming,
                                     QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("PocketLibraryView"));
    query_.selected = initialFolder;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildSidebar());
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    setSecondary(divider);
    row->addWidget(divider);
    row->addWidget(buildMain(), 1);

    auto& pocket = services_.pocket;
    connect(&pocket, &PocketStore::drawersChanged, this, &PocketLibraryView::refresh);
    connect(&pocket, &PocketStore::itemsChanged, this, &PocketLibraryView::refresh);
    connect(&pocket, &PocketStore::pendingItemsChanged, this, &PocketLibraryView::refreshPending);
    connect(&pocket, &PocketStore::errorChanged, this, &PocketLibraryView::refresh);
    connect(&pocket, &PocketStore::canUndoFileMoveChanged, this, &PocketLibraryView::refresh);
    connect(&services_.notes, &server::MokuNotes::changed, this, &PocketLibraryView::refreshRows);
    connect(&services_.actions, &PocketActions::filePreviewsChanged, list_->viewport(), qOverload<>(&QWidget::update));
    refresh();
    refreshPending();
    // Opened naming: the new-drawer mode, with the store's error left as it is.
    if (initiallyNaming) openEditor(QString(), nameEditorTitle(false, false));
}

PocketLibraryView::~PocketLibraryView() = default;

QWidget* PocketLibraryView::buildSidebar() {
    auto* sidebar = new QWidget;
    sidebar->setObjectName(QStringLiteral("librarySidebar"));
    sidebar->setFixedWidth(170);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(20);

    auto* brand = new QHBoxLayout;
    brand->setContentsMargins(0, 6, 0, 0);
    brand->setSpacing(6);
    brand->addWidget(ui::schemeSymbolLabel(QStringLiteral("tray.2.fill"), 17, ui::kit::SettingsTheme::text));
    brand->addWidget(textLabel(QStringLiteral("Zibo"), ui::font(17, QFont::DemiBold)), 1);
    column->addLayout(brand);

    auto* drawers = new QVBoxLayout;
    drawers->setSpacing(5);
    QFont headingFont = ui::font(9, QFont::DemiBold);
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    auto* heading = textLabel(core::localized("ÇEKMECELER"), headingFont);
    heading->setContentsMargins(0, 0, 0, 6);
    setSecondary(heading);
    drawers->addWidget(heading);
    // However many drawers there are, each row keeps its height and the list scrolls.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sidebarScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The entries take the focus and are scrolled into view as they do; the frame itself is no stop on Tab.
    scroll->setFocusPolicy(Qt::NoFocus);
    sidebarEntries_ = new QWidget;
    sidebarLayout_ = new QVBoxLayout(sidebarEntries_);
    sidebarLayout_->setContentsMargins(0, 0, 0, 0);
    sidebarLayout_->setSpacing(5);
    sidebarLayout_->setAlignment(Qt::AlignTop);
    scroll->setWidget(sidebarEntries_);
    // The scroll area fills what it holds; the sidebar's own tint shows through instead.
    sidebarEntries_->setAutoFillBackground(false);
    drawers->addWidget(scroll, 1);
    column->addLayout(drawers, 1);

    auto* create = new QPushButton(core::localized("Yeni çekmece"));
    create->setIcon(ui::schemeIcon(QStringLiteral("plus"), ui::kit::SettingsTheme::text));
    create->setObjectName(QStringLiteral("newDrawerButton"));
    create->setFlat(true);
    ui::showFocusRing(*create, 8, [] { return ui::kit::ZiboUI::accentText(); });
    create->setFont(ui::font(12, QFont::Medium));
    connect(create, &QPushButton::clicked, this, &PocketLibraryView::startNewDrawer);
    column->addWidget(create, 0, Qt::AlignLeft);

    auto* here = new QHBoxLayout;
    here->setSpacing(6);
    here->addWidget(ui::schemeSymbolLabel(QStringLiteral("desktopcomputer"), 11, secondarySymbol));
    auto* hereText = textLabel(core::localized("Bu bilgisayarda"), ui::font(10));
    setSecondary(hereText);
    here->addWidget(hereText, 1);
    column->addLayout(here);
    return sidebar;
}

QWidget* PocketLibraryView::buildMain() {
    // The hint below the list asks for drops on this whole area, also while the name editor pushes the list down.
    auto* main = new DropPane;
    main->setObjectName(QStringLiteral("libraryMain"));
    main->dropped = [this](const QMimeData& data) { return drops_->dropIntoDrawer(data); };
    mainLayout_ = new QVBoxLayout(main);
    mainLayout_->setContentsMargins(24, 24, 24, 24);
    mainLayout_->setSpacing(18);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(5);
    // A drawer's name may be longer than the header: it ends in "…" before the header's buttons.
    title_ = new ui::ElidedLabel(Qt::ElideRight);
    title_->setFont(ui::font(23, QFont::DemiBold));
    title_->setObjectName(QStringLiteral("headerTitle"));
    count_ = textLabel(QString(), ui::font(11), QStringLiteral("headerCount"));
    setSecondary(count_);
    titles->addWidget(title_);
    titles->addWidget(count_);
    header->addLayout(titles, 1);
    folderButton_ = symbolButton(QStringLiteral("folder"), core::localized("Dosya yöneticisinde aç"),
                                 QStringLiteral("openFolderButton"));
    connect(folderButton_, &QToolButton::clicked, this, &PocketLibraryView::openSelectedFolder);
    header->addWidget(folderButton_);
    drawerMenuButton_ = symbolButton(QStringLiteral("ellipsis"), core::localized("Çekmece seçenekleri"),
                                     QStringLiteral("drawerMenuButton"));
    // Opened by hand rather than as the button's own menu, whose arrow only a
    // style sheet would hide, and a style sheet keeps the plate of the scheme
    // the button was polished in.
    auto* drawerMenu = new QMenu(drawerMenuButton_);
    connect(drawerMenu, &QMenu::aboutToShow, this, [this, drawerMenu] {
        drawerMenu->clear();
        if (const auto drawer = selectedDrawer(services_.pocket.drawers(), query_.selected))
            fillDrawerMenu(*drawer, *drawerMenu);
    });
    connect(drawerMenuButton_, &QToolButton::clicked, drawerMenu, [button = drawerMenuButton_, drawerMenu] {
        drawerMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    header->addWidget(drawerMenuButton_);
    mainLayout_->addLayout(header);

    mainLayout_->addWidget(buildToolbar());
    mainLayout_->addWidget(buildDestinationRow());
    error_ = textLabel(QString(), ui::font(11), QStringLiteral("errorLine"));
    error_->setWordWrap(true);
    ui::useRoleColour(*error_, ui::ColourRole::error);
    mainLayout_->addWidget(error_);
    errorLine_ = new ErrorLine(*error_, services_.pocket, this);
    errorLine_->handFocusOnDismissTo([this]() -> QWidget* { return searchField_; });
    mainLayout_->addWidget(errorLine_->dismissButton(), 0, Qt::AlignRight);

    auto* listArea = new QVBoxLayout;
    listArea->setSpacing(3);
    empty_ = textLabel(QString(), ui::font(12), QStringLiteral("emptyText"));
    empty_->setContentsMargins(0, 24, 0, 24);
    setSecondary(empty_);
    listArea->addWidget(empty_);
    buildList();
    main->ownDrops = list_;
    listArea->addWidget(list_, 1);
    mainLayout_->addLayout(listArea, 1);

    auto* footer = new QHBoxLayout;
    auto* hint =
        textLabel(core::localized("Dosya eklemek için bu alana sürükle"), ui::font(10), QStringLiteral("dropHint"));
    setSecondary(hint);
    footer->addWidget(hint);
    footer->addStretch(1);
    undo_ = new QPushButton(core::localized("Taşımayı geri al"));
    undo_->setObjectName(QStringLiteral("undoMoveButton"));
    undo_->setFlat(true);
    // A flat button shows no focus of its own; Space on it moves a file back.
    ui::showFocusRing(*undo_, 6, [] { return ui::kit::ZiboUI::accentText(); });
    undo_->setFont(ui::font(10));
    connect(undo_, &QPushButton::clicked, &services_.pocket, &PocketStore::undoFileMove);
    footer->addWidget(undo_);
    mainLayout_->addLayout(footer);
    return main;
}

QWidget* PocketLibraryView::buildToolbar() {
    auto* toolbar = new QWidget;
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const SearchPlate search = searchPlate(*this, {0.04, 10, 10, 13, 12, secondarySymbol},
                                           core::localized("Bu çekmecede ara"), core::localized("Çekmecede ara"));
    searchField_ = search.field;
    connect(searchField_, &QLineEdit::textChanged, this, &PocketLibraryView::setSearch);
    row->addWidget(search.plate, 1);

    kindPicker_ = new QComboBox;
    kindPicker_->setObjectName(QStringLiteral("kindPicker"));
    kindPicker_->setAccessibleName(core::localized("Tür"));
    kindPicker_->setFixedWidth(105);
    kindPicker_->setFont(ui::font(12));
    for (const auto& [text, value] : kindOptions()) kindPicker_->addItem(core::localized(text), value);
    connect(kindPicker_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setKind(kindPicker_->itemData(index).toString()); });
    row->addWidget(kindPicker_);
    return toolbar;
}

QWidget* PocketLibraryView::buildDestinationRow() {
    destinationRow_ = new QWidget;
    destinationRow_->setObjectName(QStringLiteral("destinationRow"));
    auto* row = new QHBoxLayout(destinationRow_);
    row->setContentsMargins(0, 0, 0, 0);
    pendingCount_ = textLabel(QString(), ui::font(12), QStringLiteral("pendingCount"));
    row->addWidget(pendingCount_);
    row->addWidget(textLabel(core::localized("Hedef"), ui::font(12)));
    destinationPicker_ = new QComboBox;
    destinationPicker_->setObjectName(QStringLiteral("destinationPicker"));
    destinationPicker_->setAccessibleName(core::localized("Hedef"));
    destinationPicker_->setFont(ui::font(12));
    connect(destinationPicker_, &QComboBox::activated, this,
            [this](int index) { destination_ = destinationPicker_->itemData(index).toString(); });
    row->addWidget(destinationPicker_);
    auto* add = new QPushButton(core::localized("Ekle"));
    add->setObjectName(QStringLiteral("addPendingButton"));
    connect(add, &QPushButton::clicked, this, [this] { services_.pocket.finishDrop(destination_); });
    row->addWidget(add);
    auto* discard = new QPushButton(core::localized("Vazgeç"));
    discard->setObjectName(QStringLiteral("discardPendingButton"));
    connect(discard, &QPushButton::clicked, &services_.pocket, &PocketStore::discardPendingItems);
    row->addWidget(discard);
    row->addStretch(1);
    return destinationRow_;
}

void PocketLibraryView::buildList() {
    list_ = new RowListView;
    list_->setObjectName(QStringLiteral("itemList"));
    list_->setAccessibleName(core::localized("Öğeler"));
    ui::showFocusRing(*list_, 10, [] { return ui::kit::ZiboUI::accentText(); });
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_ = new RowModel(
        [this](const Row& row, int role) -> QVariant {
            const bool item = row.kind == RowKind::item;
            switch (role) {
                case Qt::DisplayRole:
                case Qt::AccessibleTextRole:
                    if (item) return row.item.title();
                    if (row.kind == RowKind::note) return row.note.title;
                    if (row.kind == RowKind::noteContent) return row.note.content;
                    return {};
                case kAccessibleValueRole:
                    return item ? QVariant(libraryRowDetail(row.item, services_.home)) : QVariant();
                default:
                    return {};
            }
        },
        [](const Row& row) -> QMimeData* { return dragMimeData(row.item).release(); }, list_);
    list_->setModel(rows_);
    list_->setItemDelegate(
        new LibraryRowDelegate({[this](const PocketItem& item) { return services_.actions.icon(item); },
                                [this](const PocketItem& item) { return services_.actions.symbol(item); },
                                [this](const PocketItem& item) { return libraryRowDetail(item, services_.home); },
                                [this] { return drops_->reorderTarget(); }},
                               list_));
    // Under "all" a row takes no reorder; a drop elsewhere on the list goes to the inbox.
    drops_ = std::make_unique<ItemListDrops>(
        services_.pocket, *list_,
        ItemListDrops::Drawers{
            [this] { return query_.selected == kAllID ? std::nullopt : std::optional<QString>(query_.selected); },
            [this] { return query_.selected == kAllID ? kInboxDrawerID : query_.selected; }});
    list_->clickedRow = [this](int row, const QPoint& point) {
        const Row* shown = rows_->row(row);
        if (!shown) return;
        if (shown->kind == RowKind::note) {
            if (!openNotes_.remove(shown->note.id)) openNotes_.insert(shown->note.id);
            refreshRows();
            return;
        }
        if (shown->kind != RowKind::item) return;
        if (LibraryRowDelegate::menuButtonRect(list_->visualRect(rows_->index(row))).contains(point)) {
            auto* menu = new QMenu(this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            fillItemMenu(shown->item, *menu);
            menu->popup(list_->viewport()->mapToGlobal(point));
            return;
        }
        services_.actions.activate(shown->item);
    };
    list_->fillMenu = [this](int row, QMenu& menu) {
        const Row* shown = rows_->row(row);
        if (!shown || shown->kind != RowKind::item) return;
        const PocketItem item = shown->item;
        auto& pocket = services_.pocket;
        menu.addAction(core::localized("Yukarı taşı"), this, [&pocket, item] { pocket.moveBy(item, -1); })
            ->setEnabled(pocket.canMove(item, -1));
        menu.addAction(core::localized("Aşağı taşı"), this, [&pocket, item] { pocket.moveBy(item, 1); })
            ->setEnabled(pocket.canMove(item, 1));
        // What the row's "…" offers is as near to the keyboard as to the pointer.
        menu.addSeparator();
        fillItemMenu(item, menu);
    };
    list_->rowActions = [this](int row) {
        const Row* shown = rows_->row(row);
        if (!shown || shown->kind != RowKind::item) return QStringList();
        return QStringList{core::localized("Yukarı taşı"), core::localized("Aşağı taşı")};
    };
    list_->runRowAction = [this](int row, const QString& action) {
        const Row* shown = rows_->row(row);
        if (!shown || shown->kind != RowKind::item) return;
        services_.pocket.moveBy(shown->item, action == core::localized("Yukarı taşı") ? -1 : 1);
    };
}

std::optional<QUuid> PocketLibraryView::reorderTarget() const {
    return drops_->reorderTarget();
}

QList<PocketItem> PocketLibraryView::items() const {
    return libraryItems(services_.pocket.items(), services_.pocket.drawers(), query_, search_);
}

void PocketLibraryView::refresh() {
    refreshSidebar();
    const auto& pocket = services_.pocket;
    const bool drawerShown = selectedDrawer(pocket.drawers(), query_.selected).has_value();
    title_->setFullText(headerTitle(pocket.drawers(), query_.selected));
    folderButton_->setVisible(drawerShown);
    drawerMenuButton_->setVisible(drawerShown);
    errorLine_->refresh();
    undo_->setVisible(pocket.canUndoFileMove());
    refreshRows();
}

void PocketLibraryView::refreshSidebar() {
    const auto& pocket = services_.pocket;
    QStringList wanted{kAllID};
    for (const PocketDrawer& drawer : pocket.drawers()) wanted << drawer.id;
    QList<SidebarEntry*> entries = sidebarEntries_->findChildren<SidebarEntry*>(Qt::FindDirectChildrenOnly);
    QStringList present;
    for (const SidebarEntry* entry : entries) present << entry->id();
    if (present != wanted) {
        qDeleteAll(entries);
        entries.clear();
        for (const QString& id : wanted) {
            auto* entry =
                new SidebarEntry(id, id == kAllID ? QStringLiteral("square.grid.2x2") : QStringLiteral("folder"));
            connect(entry, &QAbstractButton::clicked, this, [this, id] { select(id); });
            if (id != kAllID) {
                entry->dropped = [this, id](const QMimeData& data) { return services_.pocket.acceptDrop(data, id); };
                entry->fillMenu = [this, id](QMenu& menu) {
                    if (const auto drawer = selectedDrawer(services_.pocket.drawers(), id))
                        fillDrawerMenu(*drawer, menu);
                };
            }
            sidebarLayout_->addWidget(entry);
            entry->show();
            entries << entry;
        }
    }
    for (SidebarEntry* entry : entries) {
        const QString& id = entry->id();
        if (id == kAllID) {
            entry->present(core::localized("Tümü"), int(pocket.items().size()), query_.selected == id);
        } else if (const auto drawer = selectedDrawer(pocket.drawers(), id)) {
            entry->present(drawer->title(), drawerCount(pocket.items(), id), query_.selected == id);
        }
    }
}

void PocketLibraryView::refreshRows() {
    const QList<PocketItem> shown = items();
    const QList<server::MokuNote> notes = libraryNotes(services_.notes.notes(), services_.pocket.drawers(), query_);
    QList<Row> rows;
    rows.reserve(shown.size() + 2 * notes.size() + 1);
    for (const PocketItem& item : shown) rows.append(Row::ofItem(item));
    if (query_.selected != kAllID && !shown.isEmpty()) rows.append(Row::of(RowKind::endStrip));
    for (const server::MokuNote& note : notes) {
        const bool open = openNotes_.contains(note.id);
        rows.append(Row::ofNote(note, RowKind::note, {}, open));
        if (open) rows.append(Row::ofNote(note, RowKind::noteContent, {}, true));
    }
    rows_->setRows(std::move(rows));
    for (int row = 0; row < rows_->rowCount(); ++row) {
        const Row* content = rows_->row(row);
        if (content->kind != RowKind::noteContent || list_->indexWidget(rows_->index(row))) continue;
        auto* text = textLabel(content->note.content, ui::font(12));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setContentsMargins(10, 8, 10, 18);
        list_->setIndexWidget(rows_->index(row), text);
    }
    count_->setText(core::localized("%1 öğe").arg(shown.size()));
    empty_->setText(query_.search.isEmpty() ? core::localized("Buraya dosya, bağlantı veya metin bırak.")
                                            : core::localized("Sonuç bulunamadı. Aramayı değiştirebilirsin."));
    empty_->setVisible(shown.isEmpty());
}

void PocketLibraryView::refreshPending() {
    const auto& pocket = services_.pocket;
    pendingCount_->setText(core::localized("%1 öğe").arg(pocket.pendingItems().size()));
    destinationPicker_->clear();
    for (const PocketDrawer& drawer : pocket.drawers()) destinationPicker_->addItem(drawer.title(), drawer.id);
    destinationPicker_->setCurrentIndex(destinationPicker_->findData(destination_));
    destinationRow_->setVisible(!pocket.pendingItems().isEmpty());
}

void PocketLibraryView::select(const QString& id) {
    query_.selected = id;
    query_.search.clear();
    const QSignalBlocker quiet(searchField_);
    searchField_->clear();
    refresh();
}

void PocketLibraryView::setSearch(const QString& search) {
    if (query_.search == search) return;
    query_.search = search;
    if (searchField_->text() != search) {
        const QSignalBlocker quiet(searchField_);
        searchField_->setText(search);
    }
    refreshRows();
}

void PocketLibraryView::setKind(const QString& kind) {
    if (query_.kind == kind) return;
    query_.kind = kind;
    const QSignalBlocker quiet(kindPicker_);
    kindPicker_->setCurrentIndex(kindPicker_->findData(kind));
    refreshRows();
}

void PocketLibraryView::setName(const QString& name) {
    name_ = name;
    if (editor_) editor_->setName(name);
}

void PocketLibraryView::openEditor(const QString& name, const QString& title) {
    setName(name);
    if (!editor_) {
        editor_ = new PocketDrawerNameEditor(
            title, name_, [this] { saveName(); }, [this] { cancelNaming(); });
        connect(editor_, &PocketDrawerNameEditor::nameEdited, this, [this](const QString& edited) { name_ = edited; });
        mainLayout_->insertWidget(1, editor_);
        editor_->show();
        // Closed, the editor hands the keyboard to the drawer now selected: the one made or renamed, else the one
        // the user was in.
        for (QWidget* control : editor_->findChildren<QWidget*>()) {
            if (control->focusPolicy() == Qt::NoFocus) continue;
            ui::handFocusOnLoss(*control, *this, [this]() -> QWidget* {
                for (SidebarEntry* entry : sidebarEntries_->findChildren<SidebarEntry*>(Qt::FindDirectChildrenOnly))
                    if (entry->id() == query_.selected) return entry;
                return nullptr;
            });
        }
    }
    editor_->setTitle(title);
    // What the field holds: a drawer's name, or for an item the name it has in the library.
    editor_->setFieldName(editItemID_ ? title : core::localized("Klasör adı"));
}

void PocketLibraryView::startNewDrawer() {
    editItemID_.reset();
    editID_.reset();
    services_.pocket.setError(std::nullopt);
    openEditor(QString(), nameEditorTitle(false, false));
}

void PocketLibraryView::startDrawerRename(const PocketDrawer& drawer) {
    editItemID_.reset();
    editID_ = drawer.id;
    services_.pocket.setError(std::nullopt);
    openEditor(drawer.name, nameEditorTitle(false, true));
}

// The store's error stays: only a drawer's naming starts afresh.
void PocketLibraryView::startItemRename(const PocketItem& item) {
    editID_.reset();
    editItemID_ = item.id;
    openEditor(item.title(), nameEditorTitle(true, false));
}

void PocketLibraryView::saveName() {
    auto& pocket = services_.pocket;
    if (editItemID_) {
        if (!pocket.renameItem(*editItemID_, name_)) return;
    } else if (editID_) {
        if (!pocket.renameDrawer(*editID_, name_)) return;
    } else {
        const std::optional<QString> created = pocket.createDrawer(name_);
        if (!created) return;
        query_.selected = *created;
        destination_ = *created;
        refresh();
        refreshPending();
    }
    cancelNaming();
}

void PocketLibraryView::cancelNaming() {
    const std::optional<QUuid> renamedItem = std::exchange(editItemID_, std::nullopt);
    editID_.reset();
    name_.clear();
    if (!editor_) return;
    // An item's rename began on its row in the list: the keyboard goes back there, not to the drawer it lies in.
    if (renamedItem && editor_->isAncestorOf(QApplication::focusWidget())) focusItemRow(*renamedItem);
    // The editor may be the one asking (its Escape or its button): it goes once its event is done.
    editor_->hide();
    editor_->deleteLater();
    editor_ = nullptr;
}

void PocketLibraryView::focusItemRow(const QUuid& itemID) {
    const QList<Row>& rows = rows_->rows();
    const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const Row& shown) {
        return shown.kind == RowKind::item && shown.item.id == itemID;
    });
    if (row == rows.cend()) return;
    list_->setCurrentIndex(rows_->index(int(row - rows.cbegin())));
    list_->setFocus(Qt::OtherFocusReason);
}

void PocketLibraryView::requestDrawerDeletion(const PocketDrawer& drawer) {
    deletionDrawer_ = drawer;
    if (deletion_) deletion_->close();
    deletion_ = new QMessageBox(this);
    deletion_->setObjectName(QStringLiteral("deletionConfirmation"));
    deletion_->setAttribute(Qt::WA_DeleteOnClose);
    deletion_->setIcon(QMessageBox::Warning);
    deletion_->setText(core::localized("Çekmece silinsin mi?"));
    deletion_->setInformativeText(
        services_.pocket.drawers().size() <= 1
            ? core::localized("Bu son çekmece. İçindeki dosya ve bağlantı kısayolları Zibo’dan kaldırılır. Asıl "
                              "dosyalar silinmez; notların Tümü bölümünde korunur.")
            : core::localized("İçindeki kayıtlar kalan ilk çekmeceye taşınır. Asıl dosyalar silinmez; notların Tümü "
                              "bölümünde korunur."));
    const ui::DestructiveChoices choices =
        ui::addDestructiveChoices(*deletion_, core::localized("Çekmeceyi sil"), core::localized("Vazgeç"));
    QPushButton* remove = choices.destroy;
    remove->setObjectName(QStringLiteral("confirmDeletion"));
    choices.keep->setObjectName(QStringLiteral("cancelDeletion"));
    connect(deletion_, &QMessageBox::buttonClicked, this, [this, remove](QAbstractButton* button) {
        if (button == remove) deleteConfirmed();
        deletionDrawer_.reset();
    });
    connect(deletion_, &QMessageBox::finished, this, [this] { deletionDrawer_.reset(); });
    deletion_->open();
}

void PocketLibraryView::deleteConfirmed() {
    if (!deletionDrawer_) return;
    const QString id = deletionDrawer_->id;
    deletionDrawer_.reset();
    services_.pocket.deleteDrawer(id);
    select(kAllID);
}

void PocketLibraryView::openSelectedFolder() {
    if (const auto path = services_.pocket.folderPath(query_.selected))
        services_.actions.showFolder(*path, PocketActions::FolderShowing::opened);
}

void PocketLibraryView::fillDrawerMenu(const PocketDrawer& drawer, QMenu& menu) {
    menu.addAction(core::localized("Yeniden adlandır"), this, [this, drawer] { startDrawerRename(drawer); });
    menu.addAction(core::localized("Çekmeceyi sil"), this, [this, drawer] { requestDrawerDeletion(drawer); });
}

void PocketLibraryView::fillItemMenu(const PocketItem& item, QMenu& menu) {
    auto& pocket = services_.pocket;
    menu.addAction(core::localized("Adını düzenle"), this, [this, item] { startItemRename(item); });
    QMenu* targets = menu.addMenu(core::localized("Çekmeceye taşı"));
    for (const PocketDrawer& drawer : moveTargets(item, pocket.drawers())) {
        const QString id = drawer.id;
        targets->addAction(drawer.title(), this, [&pocket, item, id] { pocket.move(item, id); });
    }
    const std::optional<QString> localPath = pocket.machine().localPath(item);
    if (localPath && isApplicationPath(*localPath, Qt::CaseInsensitive)) {
        auto& applications = services_.applications;
        const QUrl url = QUrl::fromLocalFile(*localPath);
        if (applications.contains(url)) {
            const QString id = pocket.machine().applicationID(*localPath).value_or(QDir::cleanPath(*localPath));
            menu.addAction(core::localized("Vude’den kaldır"), this, [&applications, id] { applications.remove(id); });
        } else {
            menu.addAction(core::localized("Vude’ye ekle"), this, [&applications, url] { applications.add(url); });
        }
    } else {
        menu.addAction(item.isPinned() ? core::localized("Sabitlemeyi kaldır") : core::localized("Sabitle"), this,
                       [&pocket, item] { pocket.update(item, std::nullopt, !item.isPinned()); });
    }
    menu.addSeparator();
    menu.addAction(core::localized("Kaydı kaldır"), this, [&pocket, id = item.id] { pocket.remove(id); });
}

void PocketLibraryView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    services_.notes.refresh();
}

void PocketLibraryView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.fillRect(QRect(0, 0, 170, height()), withOpacity(palette().color(QPalette::WindowText), 0.025));
}

}  // namespace tavlo::pocket::views

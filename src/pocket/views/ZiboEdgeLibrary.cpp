#include "pocket/views/ZiboEdgeLibrary.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Localization.h"
#include "core/Text.h"
#include "launcher/views/AppPicker.h"
#include "platform/BackgroundWork.h"
#include "platform/Clipboard.h"
#include "platform/Workspace.h"
#include "pocket/ErrorLine.h"
#include "pocket/FilePreviewWindow.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketDrop.h"
#include "pocket/PocketFilePreview.h"
#include "pocket/PocketStore.h"
#include "pocket/views/DrawerChip.h"
#include "pocket/views/EdgeLibraryHost.h"
#include "pocket/views/ItemListDrops.h"
#include "pocket/views/LibraryRules.h"
#include "pocket/views/Plate.h"
#include "pocket/views/PocketDrawerNameEditor.h"
#include "pocket/views/RowList.h"
#include "pocket/views/SearchPlate.h"
#include "pocket/views/SidebarEntry.h"
#include "pocket/views/ZiboEdgeRow.h"
#include "ui/ElidedLabel.h"
#include "ui/RoleText.h"
#include "ui/SchemeFollowing.h"
#include "ui/SchemeIcon.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::pocket::views {
namespace {

using ui::kit::withOpacity;
using ui::kit::SettingsTheme::secondary;

QLabel* caption(const QString& name, double points, std::function<QColor()> colour) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::font(points));
    label->setWordWrap(true);
    if (colour) ui::followSchemeText(*label, std::move(colour));
    return label;
}

QLabel* errorLine(const QString& name) {
    QLabel* line = caption(name, 11, {});
    ui::useRoleColour(*line, ui::ColourRole::error);
    return line;
}

QToolButton* edgeSymbolButton(const QString& symbol, const QString& name, const QString& accessible) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(ui::schemeIcon(symbol, secondary));
    button->setAccessibleName(accessible);
    return button;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    ui::followSchemeText(*line, ui::kit::SettingsTheme::hairline);
    return line;
}

}  // namespace

ZiboEdgeLibrary::ZiboEdgeLibrary(EdgeLibraryServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)), drawerID_(kInboxDrawerID) {
    setObjectName(QStringLiteral("ZiboEdgeLibrary"));
    setAcceptDrops(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 18, 18, 18);
    outer->setSpacing(14);
    main_ = buildMain();
    outer->addWidget(main_);

    auto& pocket = services_.pocket;
    connect(&pocket, &PocketStore::drawersChanged, this, [this] {
        if (!selectedDrawer(services_.pocket.drawers(), drawerID_)) setDrawerID(services_.pocket.defaultDrawerID());
        refresh();
    });
    connect(&pocket, &PocketStore::selectedFolderChanged, this,
            [this] { setDrawerID(services_.pocket.selectedFolder()); });
    for (const auto signal :
         {&PocketStore::itemsChanged, &PocketStore::errorChanged, &PocketStore::pendingItemsChanged,
          &PocketStore::syncStatusChanged, &PocketStore::syncConflictChanged, &PocketStore::resolvingConflictChanged})
        connect(&pocket, signal, this, &ZiboEdgeLibrary::refresh);
    connect(&services_.actions, &PocketActions::filePreviewsChanged, list_->viewport(), qOverload<>(&QWidget::update));
    refresh();
}

ZiboEdgeLibrary::~ZiboEdgeLibrary() {
    if (editorWasOpen_) services_.host.setAuxiliary(false, {});
}

QWidget* ZiboEdgeLibrary::buildMain() {
    auto* main = new QWidget;
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(buildHeader());

    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("chipRow"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    chips_ = new QWidget;
    chipLayout_ = new QHBoxLayout(chips_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    chipLayout_->setSpacing(6);
    chipLayout_->addStretch(1);
    scroller->setWidget(chips_);
    // As high as a chip, with room for the drop outline.
    scroller->setFixedHeight(QFontMetrics(ui::font(12)).height() + 16 + 2);
    column->addWidget(scroller);
    column->addWidget(divider());

    folderBar_ = new QWidget;
    auto* bar = new QHBoxLayout(folderBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* back = new QPushButton(core::localized("Klasörlerim"));
    back->setIcon(ui::schemeIcon(QStringLiteral("chevron.left"), secondary));
    back->setObjectName(QStringLiteral("backToDrawer"));
    back->setFlat(true);
    back->setFont(ui::font(11));
    connect(back, &QPushButton::clicked, this, &ZiboEdgeLibrary::leaveFolder);
    bar->addWidget(back);
    // The open folder's name, however long, ends in "…" beside the way back.
    folderName_ = new ui::ElidedLabel(Qt::ElideRight);
    folderName_->setObjectName(QStringLiteral("folderName"));
    folderName_->setFont(ui::font(11));
    ui::followSchemeText(*folderName_, secondary);
    bar->addWidget(folderName_, 1);
    column->addWidget(folderBar_);

    buildList();
    empty_ = caption(QStringLiteral("emptyText"), 13, secondary);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setMinimumHeight(100);
    column->addWidget(empty_);
    column->addWidget(list_, 1);

    syncStatus_ = caption(QStringLiteral("syncStatus"), 10, secondary);
    column->addWidget(syncStatus_);
    banner_ = new QWidget;
    banner_->setObjectName(QStringLiteral("conflictBanner"));
    auto* choices = new QHBoxLayout(banner_);
    choices->setContentsMargins(0, 0, 0, 0);
    for (const auto& [text, useLocal] :
         {std::pair{"Buluttaki düzeni kullan", false}, {"Bu düzeni hesaba kaydet", true}}) {
        auto* button = new QPushButton(core::localized(text));
        button->setFont(ui::font(11));
        button->setObjectName(useLocal ? QStringLiteral("keepLocalLayout") : QStringLiteral("useAccountLayout"));
        connect(button, &QPushButton::clicked, this, [this, useLocal = useLocal] { resolveConflict(useLocal); });
        choices->addWidget(button);
        bannerButtons_ << button;
    }
    column->addWidget(banner_);
    error_ = errorLine(QStringLiteral("errorLine"));
    column->addWidget(error_);
    errorLine_ = new ErrorLine(*error_, services_.pocket, this);
    errorLine_->handFocusOnDismissTo([this]() -> QWidget* { return search_; });
    column->addWidget(errorLine_->dismissButton(), 0, Qt::AlignRight);
    pending_ = new QPushButton;
    pending_->setObjectName(QStringLiteral("pendingButton"));
    connect(pending_, &QPushButton::clicked, this, [this] { services_.pocket.finishDrop(drawerID_); });
    column->addWidget(pending_);
    column->addWidget(divider());
    column->addWidget(buildToolbar());
    return main;
}

QWidget* ZiboEdgeLibrary::buildHeader() {
    const SearchPlate search = searchPlate(*this, {0.045, -1, 12, 15, 13, secondary}, core::localized("Çekmecende ara"),
                                           core::localized("Çekmecende ara"));
    auto* header = search.plate;
    header->setObjectName(QStringLiteral("searchHeader"));
    QHBoxLayout* row = search.row;
    search_ = search.field;
    connect(search_, &QLineEdit::textChanged, this, &ZiboEdgeLibrary::setQuery);
    clear_ = edgeSymbolButton(QStringLiteral("xmark.circle.fill"), QStringLiteral("clearSearch"),
                              core::localized("Aramayı temizle"));
    connect(clear_, &QToolButton::clicked, this, [this] { setQuery(QString()); });
    row->addWidget(clear_);
    return header;
}

QWidget* ZiboEdgeLibrary::buildToolbar() {
    auto* toolbar = new QWidget;
    auto* row = new QHBoxLayout(toolbar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(ui::schemeSymbolLabel(QStringLiteral("tray"), 14, secondary));
    receiptLabel_ = caption(QStringLiteral("receipt"), 11, secondary);
    receiptLabel_->setWordWrap(false);
    row->addWidget(receiptLabel_, 1);
    auto* create = edgeSymbolButton(QStringLiteral("folder.badge.plus"), QStringLiteral("newDrawerButton"),
                                    core::localized("Klasör oluştur"));
    create->setToolTip(core::localized("Klasör oluştur"));
    connect(create, &QToolButton::clicked, this, &ZiboEdgeLibrary::startNewDrawer);
    row->addWidget(create);
    auto* add =
        edgeSymbolButton(QStringLiteral("plus"), QStringLiteral("addMenuButton"), core::localized("Çekmeceye ekle"));
    add->setPopupMode(QToolButton::InstantPopup);
    add->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(add);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        fillAddMenu(*menu);
    });
    add->setMenu(menu);
    row->addWidget(add);
    auto* settings = edgeSymbolButton(QStringLiteral("slider.horizontal.3"), QStringLiteral("settingsButton"),
                                      core::localized("Kısayol ve klasörleri düzenle"));
    settings->setToolTip(core::localized("Düzenle"));
    connect(settings, &QToolButton::clicked, this, [this] { services_.host.openDrawerSettings(); });
    row->addWidget(settings);
    return toolbar;
}

void ZiboEdgeLibrary::buildList() {
    list_ = new RowListView;
    list_->setObjectName(QStringLiteral("edgeList"));
    list_->setSpacing(0);
    rows_ = buildRowModel();
    list_->setModel(rows_);
    list_->setItemDelegate(new ZiboEdgeRowDelegate({[this](const QModelIndex& index) -> std::optional<ZiboEdgeRow> {
                                                        const Row* row = rows_->row(index.row());
                                                        return row ? edgeRow(*row) : std::nullopt;
                                                    },
                                                    [this] { return drops_->reorderTarget(); },
                                                    [this](const QModelIndex& index) -> std::optional<QUuid> {
                                                        const Row* row = rows_->row(index.row());
                                                        if (!row || row->kind != RowKind::item) return std::nullopt;
                                                        return row->item.id;
                                                    }},
                                                   list_));
    drops_ = std::make_unique<ItemListDrops>(
        services_.pocket, *list_,
        ItemListDrops::Drawers{[this] { return std::optional<QString>(drawerID_); }, [this] { return drawerID_; }});
    connectRowActions();
}

// What a row shows: a drawer item, or an entry of the folder opened from one.
std::optional<ZiboEdgeRow> ZiboEdgeLibrary::edgeRow(const Row& row) const {
    if (row.kind == RowKind::item) {
        const PocketItem& item = row.item;
        const bool linked = localPath(item).has_value();
        return ZiboEdgeRow{item.title(),
                           edgeRowDetail(item, linked),
                           services_.actions.icon(item),
                           services_.actions.symbol(item),
                           item.isPinned(),
                           item.kind == PocketItem::Kind::File && !linked,
                           true};
    }
    if (row.kind == RowKind::entry)
        return ZiboEdgeRow{.title = core::shownAsWritten(row.text),
                           .detail = entryDetail(row.text, row.flag),
                           .image = services_.workspace.fileIcon(row.path)};
    return std::nullopt;
}

// The rows as text for assistive technology and tooltips, and the items as drags.
RowModel* ZiboEdgeLibrary::buildRowModel() {
    return new RowModel(
        [this](const Row& row, int role) -> QVariant {
            const std::optional<ZiboEdgeRow> shown = edgeRow(row);
            if (!shown) return {};
            switch (role) {
                case Qt::DisplayRole:
                case Qt::AccessibleTextRole:
                    return shown->title;
                case kAccessibleValueRole:
                    return shown->detail;
                case Qt::ToolTipRole:
                    return shown->tooltip();
                default:
                    return {};
            }
        },
        [](const Row& row) -> QMimeData* { return dragMimeData(row.item).release(); }, list_);
}

// A click opens an item or an entry, a right click fills the item's menu, and an item can be moved by keyboard
// or assistive technology.
void ZiboEdgeLibrary::connectRowActions() {
    list_->clickedRow = [this](int row, const QPoint&) {
        const Row* found = rows_->row(row);
        if (!found) return;
        // Acting on a row can rebuild the list that holds it.
        const Row shown = *found;
        if (shown.kind == RowKind::item) clickItem(shown.item);
        if (shown.kind != RowKind::entry) return;
        if (shown.flag)
            browse(shown.path);
        else
            services_.actions.openPath(shown.path);
    };
    list_->fillMenu = [this](int row, QMenu& menu) {
        const Row* shown = rows_->row(row);
        if (shown && shown->kind == RowKind::item) fillItemMenu(shown->item, menu);
    };
    list_->rowActions = [this](int row) {
        const Row* shown = rows_->row(row);
        if (!shown || shown->kind != RowKind::item) return QStringList();
        return QStringList{core::localized("Yukarı taşı"), core::localized("Aşağı taşı")};
    };
    // Neither action asks canMove first: at the end of its block the store changes nothing.
    list_->runRowAction = [this](int row, const QString& action) {
        const Row* shown = rows_->row(row);
        if (shown && shown->kind == RowKind::item)
            services_.pocket.moveBy(shown->item, action == core::localized("Yukarı taşı") ? -1 : 1);
    };
}

std::optional<QString> ZiboEdgeLibrary::localPath(const PocketItem& item) const {
    return services_.pocket.machine().localPath(item);
}

std::optional<QUuid> ZiboEdgeLibrary::reorderTarget() const {
    return drops_->reorderTarget();
}

QList<PocketItem> ZiboEdgeLibrary::saved() const {
    return savedItems(services_.pocket.orderedItems(drawerID_), query_);
}

QString ZiboEdgeLibrary::noteText() const {
    return noteEdit_ ? noteEdit_->toPlainText() : QString();
}

void ZiboEdgeLibrary::setQuery(const QString& query) {
    if (query_ == query) return;
    query_ = query;
    if (search_->text() != query) {
        const QSignalBlocker quiet(search_);
        search_->setText(query);
    }
    clear_->setVisible(!query_.isEmpty());
    refreshList();
}

void ZiboEdgeLibrary::setDrawerID(const QString& id) {
    if (drawerID_ == id) return;
    drawerID_ = id;
    // Every drawer surface shares the remembered choice.
    services_.pocket.remember(id, std::nullopt);
    refresh();
}

void ZiboEdgeLibrary::refresh() {
    const auto& pocket = services_.pocket;
    refreshChips();
    clear_->setVisible(!query_.isEmpty());
    syncStatus_->setText(pocket.syncStatus());
    banner_->setVisible(pocket.syncConflict());
    for (QPushButton* button : std::as_const(bannerButtons_)) button->setEnabled(!pocket.resolvingConflict());
    errorLine_->refresh();
    // The editors show only what their own change met.
    for (QLabel* line : {nameError_, noteError_}) {
        if (!line) continue;
        line->setText(pocket.error().value_or(QString()));
        line->setVisible(pocket.error().has_value());
    }
    pending_->setText(core::localized("%1 öğeyi bu klasöre ekle").arg(pocket.pendingItems().size()));
    pending_->setVisible(!pocket.pendingItems().isEmpty());
    receiptLabel_->setText(receipt_.value_or(core::localized("Dosya, bağlantı veya metin bırak")));
    refreshList();
}

void ZiboEdgeLibrary::refreshChips() {
    const auto& pocket = services_.pocket;
    QList<DrawerChip*> chips = chips_->findChildren<DrawerChip*>(Qt::FindDirectChildrenOnly);
    QStringList present;
    QStringList wanted;
    for (const DrawerChip* chip : chips) present << chip->drawerID();
    for (const PocketDrawer& drawer : pocket.drawers()) wanted << drawer.id;
    if (present != wanted) {
        qDeleteAll(chips);
        chips.clear();
        for (const QString& id : wanted) {
            auto* chip = new DrawerChip(id);
            connect(chip, &QAbstractButton::clicked, this, [this, id] {
                setDrawerID(id);
                leaveFolder();
            });
            // A drag over a chip shows that drawer at once, leaving a browsed folder.
            chip->dragEntered = [this, id] {
                dropFolder_ = id;
                setDrawerID(id);
                leaveFolder();
                refreshChips();
            };
            chip->dragLeft = [this] {
                dropFolder_.reset();
                refreshChips();
            };
            chip->dropped = [this, id](const QMimeData& data) { return services_.pocket.acceptDrop(data, id); };
            chip->fillMenu = [this, id](QMenu& menu) {
                menu.addAction(core::localized("Adını değiştir"), this, [this, id] { startDrawerRename(id); });
                menu.addAction(core::localized("Klasörleri düzenle ve sil"), this,
                               [this] { services_.host.openDrawerSettings(); });
            };
            chipLayout_->insertWidget(chipLayout_->count() - 1, chip);
            chip->show();
            chips << chip;
        }
    }
    for (DrawerChip* chip : std::as_const(chips)) {
        const QString id = chip->drawerID();
        if (const auto drawer = selectedDrawer(pocket.drawers(), id))
            chip->present(drawer->title(), drawerCount(pocket.items(), id), id == drawerID_, dropFolder_ == id);
    }
}

void ZiboEdgeLibrary::refreshList() {
    QList<Row> rows;
    QString emptyText;
    folderBar_->setVisible(folderPath_.has_value());
    if (folderPath_) {
        folderName_->setFullText(QFileInfo(*folderPath_).fileName());
        for (const FolderEntry& entry : std::as_const(folderEntries_)) {
            if (query_.isEmpty() || core::foldedContains(entry.name, query_))
                rows.append(Row::of(RowKind::entry, entry.path, entry.name, entry.directory));
        }
        // Nothing is said until the listing of this folder has arrived.
        if (folderEntries_.isEmpty() && !listing_) emptyText = folderError_.value_or(core::localized("Bu klasör boş."));
    } else {
        const QList<PocketItem> items = saved();
        for (const PocketItem& item : items) rows.append(Row::ofItem(item));
        if (!items.isEmpty()) rows.append(Row::of(RowKind::endStrip));
        if (items.isEmpty())
            emptyText = query_.isEmpty() ? core::localized("Bu klasöre dosya, bağlantı veya metin bırak.")
                                         : core::localized("Eşleşen öğe yok.");
    }
    rows_->setRows(std::move(rows));
    empty_->setText(emptyText);
    empty_->setVisible(!emptyText.isEmpty());
}

void ZiboEdgeLibrary::browse(const QString& folder) {
    folderPath_ = folder;
    folderEntries_.clear();
    folderError_.reset();
    listing_ = true;
    const quint64 generation = ++browseGeneration_;
    refreshList();
    // A slow or hung mount must not hold the panel: the folder is read on a worker.
    platform::runInBackground(
        this, [folder] { return listFolder(folder); },
        [this, generation](const std::optional<QList<FolderEntry>>& listed) {
            if (generation != browseGeneration_) return;
            listing_ = false;
            folderEntries_ = listed.value_or(QList<FolderEntry>());
            if (!listed) folderError_ = core::localized("Klasör okunamadı. Erişim iznini kontrol et.");
            refreshList();
        });
}

void ZiboEdgeLibrary::leaveFolder() {
    if (!folderPath_) return;
    folderPath_.reset();
    folderError_.reset();
    listing_ = false;
    ++browseGeneration_;
    refreshList();
}

void ZiboEdgeLibrary::clickItem(const PocketItem& item) {
    if (item.kind == PocketItem::Kind::Text) {
        openNote(item);
        return;
    }
    const std::optional<QString> path = localPath(item);
    if (item.kind == PocketItem::Kind::File && !isApplicationPath(item.value) && path && QFileInfo(*path).isDir()) {
        browse(*path);
        return;
    }
    services_.actions.activate(item);
}

void ZiboEdgeLibrary::fillItemMenu(const PocketItem& item, QMenu& menu) {
    auto& pocket = services_.pocket;
    menu.addAction(item.isPinned() ? core::localized("Sabitlemeyi kaldır") : core::localized("Üste sabitle"), this,
                   [&pocket, item] { pocket.update(item, std::nullopt, !item.isPinned()); });
    menu.addSeparator();
    menu.addAction(core::localized("Yukarı taşı"), this, [&pocket, item] { pocket.moveBy(item, -1); })
        ->setEnabled(pocket.canMove(item, -1));
    menu.addAction(core::localized("Aşağı taşı"), this, [&pocket, item] { pocket.moveBy(item, 1); })
        ->setEnabled(pocket.canMove(item, 1));
    menu.addSeparator();
    if (item.kind == PocketItem::Kind::File && !isApplicationPath(item.value)) {
        menu.addAction(core::localized("Önizle"), this, [this, item] { services_.preview.show(item); });
        menu.addAction(core::localized("Bu bilgisayarda dosyayı bağla…"), this, [this, item] {
            // The item whose menu was opened, even when the list changes while the chooser is up.
            services_.picker.choose(false, false, [this, item](const QList<QUrl>& chosen) {
                if (!chosen.isEmpty()) services_.pocket.relink(item, chosen.first());
            });
        });
    }
    menu.addAction(core::localized("Kopyala"), this, [this, item] {
        services_.actions.copy(item);
        receipt_ = core::localized("Kopyalandı");
        refresh();
    });
    QMenu* targets = menu.addMenu(core::localized("Klasöre taşı"));
    for (const PocketDrawer& drawer : pocket.drawers()) {
        const QString id = drawer.id;
        targets->addAction(drawer.title(), this, [&pocket, item, id] { pocket.move(item, id); });
    }
    menu.addAction(core::localized("Zibo’ya sor"), this, [this, item] {
        const QString prompt = item.kind == PocketItem::Kind::Text
                                   ? core::localized("Bu metin hakkında: %1").arg(item.value)
                                   : core::localized("Bu öğe hakkında: %1 (%2)").arg(item.title(), item.value);
        services_.host.askAssistant(prompt);
    });
    menu.addAction(core::localized("Çekmeceden kaldır"), this, [&pocket, id = item.id] { pocket.remove(id); });
}

void ZiboEdgeLibrary::fillAddMenu(QMenu& menu) {
    const auto chooseInto = [this](bool applications, bool multiple) {
        // The drawer chosen now takes the items, whatever is chosen while the chooser is up.
        const QString drawer = drawerID_;
        services_.picker.choose(applications, multiple, [this, drawer](const QList<QUrl>& chosen) {
            if (!chosen.isEmpty()) services_.pocket.add(chosen, drawer);
        });
    };
    menu.addAction(core::localized("Uygulama ekle…"), this, [chooseInto] { chooseInto(true, true); });
    menu.addAction(core::localized("Dosya veya klasör ekle…"), this, [chooseInto] { chooseInto(false, false); });
    menu.addAction(core::localized("Not veya bağlantı ekle"), this, &ZiboEdgeLibrary::startNewNote);
}

void ZiboEdgeLibrary::resolveConflict(bool useLocal) {
    services_.pocket.resolveConflict(useLocal);
}

void ZiboEdgeLibrary::surfaceChanged() {
    setQuery(QString());
    receipt_.reset();
    leaveFolder();
    refresh();
}

// --- editors

void ZiboEdgeLibrary::startNewDrawer() {
    renamingFolder_ = false;
    creatingFolder_ = true;
    showScreen();
    nameEditor_->setName(QString());
    nameEditor_->setTitle(core::localized("Yeni klasör"));
}

void ZiboEdgeLibrary::startDrawerRename(const QString& drawerID) {
    const std::optional<PocketDrawer> drawer = selectedDrawer(services_.pocket.drawers(), drawerID);
    if (!drawer) return;
    setDrawerID(drawerID);
    renamingFolder_ = true;
    creatingFolder_ = true;
    showScreen();
    // The stored name, which the shown title may translate.
    nameEditor_->setName(drawer->name);
    nameEditor_->setTitle(core::localized("Klasör adını değiştir"));
}

void ZiboEdgeLibrary::openNote(const PocketItem& item) {
    editingNote_ = item;
    showScreen();
    if (noteEdit_) noteEdit_->setPlainText(item.value);
}

void ZiboEdgeLibrary::startNewNote() {
    openNote(PocketItem::made(PocketItem::Kind::Text, QString(), services_.clock.now()));
}

void ZiboEdgeLibrary::saveDrawerName() {
    auto& pocket = services_.pocket;
    pocket.setError(std::nullopt);
    const QString name = nameEditor_->name();
    if (renamingFolder_) {
        if (!pocket.renameDrawer(drawerID_, name)) return;
    } else {
        const std::optional<QString> created = pocket.createDrawer(name);
        if (!created) return;
        setDrawerID(*created);
    }
    cancelEditor();
}

void ZiboEdgeLibrary::saveNote() {
    if (!editingNote_ || noteText().trimmed().isEmpty()) return;
    auto& pocket = services_.pocket;
    pocket.setError(std::nullopt);
    const PocketItem note = *editingNote_;
    const QString text = noteText();
    const auto& items = pocket.items();
    if (std::any_of(items.begin(), items.end(), [&](const PocketItem& stored) { return stored.id == note.id; }))
        pocket.update(note, text, std::nullopt);
    else
        pocket.add(text, drawerID_);
    // A save the store could not write keeps the editor open with its error.
    if (!pocket.error()) cancelEditor();
}

void ZiboEdgeLibrary::cancelEditor() {
    creatingFolder_ = false;
    editingNote_.reset();
    services_.pocket.setError(std::nullopt);
    showScreen();
}

QWidget* ZiboEdgeLibrary::buildNameScreen() {
    auto* screen = new QWidget;
    screen->setObjectName(QStringLiteral("nameScreen"));
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    nameEditor_ = new PocketDrawerNameEditor(
        core::localized("Yeni klasör"), QString(), [this] { saveDrawerName(); }, [this] { cancelEditor(); });
    column->addWidget(nameEditor_);
    nameError_ = errorLine(QStringLiteral("nameError"));
    column->addWidget(nameError_);
    QLabel* hint = caption(QStringLiteral("nameHint"), 11, secondary);
    hint->setText(core::localized(
        "Bu klasör çekmecedeki öğelerini düzenler. Bilgisayardaki bir klasörü eklemek için + menüsünü kullan."));
    column->addWidget(hint);
    column->addStretch(1);
    return screen;
}

QWidget* ZiboEdgeLibrary::buildNoteScreen() {
    auto* screen = new QWidget;
    screen->setObjectName(QStringLiteral("noteScreen"));
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* heading = new QLabel(core::localized("Not veya bağlantı"));
    heading->setFont(ui::font(13, QFont::DemiBold));
    column->addWidget(heading);
    noteEdit_ = new QPlainTextEdit;
    noteEdit_->setObjectName(QStringLiteral("noteText"));
    // Tab leaves the note for the next control, as in the chat's field.
    noteEdit_->setTabChangesFocus(true);
    noteEdit_->setAccessibleName(core::localized("Not içeriği"));
    column->addWidget(noteEdit_, 1);
    noteError_ = errorLine(QStringLiteral("noteError"));
    column->addWidget(noteError_);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(core::localized("Vazgeç"));
    cancel->setObjectName(QStringLiteral("cancelNote"));
    connect(cancel, &QPushButton::clicked, this, &ZiboEdgeLibrary::cancelEditor);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &ZiboEdgeLibrary::cancelEditor);
    buttons->addWidget(cancel);
    auto* copy = new QPushButton(core::localized("Kopyala"));
    copy->setObjectName(QStringLiteral("copyNote"));
    connect(copy, &QPushButton::clicked, this, [this] { services_.clipboard.setText(noteText()); });
    buttons->addWidget(copy);
    buttons->addStretch(1);
    noteSave_ = new QPushButton(core::localized("Kaydet"));
    noteSave_->setObjectName(QStringLiteral("saveNote"));
    connect(noteSave_, &QPushButton::clicked, this, &ZiboEdgeLibrary::saveNote);
    connect(noteEdit_, &QPlainTextEdit::textChanged, this,
            [this] { noteSave_->setEnabled(!noteText().trimmed().isEmpty()); });
    noteSave_->setEnabled(false);
    buttons->addWidget(noteSave_);
    column->addLayout(buttons);
    return screen;
}

void ZiboEdgeLibrary::showScreen() {
    auto* outer = static_cast<QVBoxLayout*>(layout());
    const bool naming = creatingFolder_;
    const bool noting = !naming && editingNote_.has_value();
    const auto drop = [](QPointer<QWidget>& screen) {
        if (!screen) return;
        // The screen may be the one asking (its button, its Escape): it goes once its event is done.
        screen->hide();
        screen->deleteLater();
        screen = nullptr;
    };
    if (!naming) {
        drop(nameScreen_);
        nameEditor_ = nullptr;
        nameError_ = nullptr;
    }
    if (!noting) {
        drop(noteScreen_);
        noteEdit_ = nullptr;
        noteError_ = nullptr;
        noteSave_ = nullptr;
    }
    if (naming && !nameScreen_) {
        nameScreen_ = buildNameScreen();
        outer->addWidget(nameScreen_);
        nameScreen_->show();
    }
    if (noting && !noteScreen_) {
        noteScreen_ = buildNoteScreen();
        outer->addWidget(noteScreen_);
        noteScreen_->show();
    }
    main_->setVisible(!naming && !noting);
    editorOpened(naming || editingNote_.has_value());
    refresh();
}

void ZiboEdgeLibrary::editorOpened(bool open) {
    if (open == editorWasOpen_) return;
    editorWasOpen_ = open;
    if (open)
        services_.host.setAuxiliary(true, [this] { cancelEditor(); });
    else
        services_.host.setAuxiliary(false, {});
}

// --- drops

void ZiboEdgeLibrary::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() && offersDrawerContent(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ZiboEdgeLibrary::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void ZiboEdgeLibrary::dropEvent(QDropEvent* event) {
    if (event->mimeData() && services_.pocket.acceptDrop(*event->mimeData(), drawerID_))
        event->acceptProposedAction();
    else
        event->ignore();
}

// --- showing

void ZiboEdgeLibrary::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (services_.launcher) services_.pocket.importShortcuts(*services_.launcher);
    setDrawerID(services_.pocket.selectedFolder());
    refresh();
}

void ZiboEdgeLibrary::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!editorWasOpen_) return;
    editorWasOpen_ = false;
    services_.host.setAuxiliary(false, {});
}

}  // namespace tavlo::pocket::views

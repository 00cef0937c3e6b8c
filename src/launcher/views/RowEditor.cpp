#include "launcher/views/RowEditor.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "launcher/ApplicationNames.h"
#include "launcher/Store.h"
#include "launcher/views/AppPicker.h"
#include "launcher/views/Look.h"
#include "launcher/views/ReadableIcon.h"
#include "ui/ElidedLabel.h"
#include "ui/Labels.h"
#include "ui/RoleText.h"
#include "ui/SymbolTable.h"
#include "ui/Typography.h"

namespace tavlo::launcher::views {
namespace {

struct Kind {
    const QString& type;
    const char* pickerText;
    const char* headerLabel;
};

const Kind kKinds[] = {
    {item_types::kApp, "Uygulama", "Uygulama"},
    {item_types::kUrl, "Bağlantı", "Bağlantı"},
    {item_types::kFile, "Dosya / klasör", "Dosya"},
    {item_types::kSeparator, "Ayraç", "Ayraç"},
};

}  // namespace

ItemBinding ItemBinding::inStore(Store& store, const QUuid& id) {
    return {[&store, id] {
                for (const Item& item : store.items()) {
                    if (item.id == id) return item;
                }
                return Item(id, QString(), item_types::kSeparator);
            },
            [&store, id](const Item& changed) {
                QList<Item> items = store.items();
                for (Item& item : items) {
                    if (item.id == id) item = changed;
                }
                store.setItems(std::move(items));
            }};
}

RowEditor::RowEditor(Store& store, AppPicker& picker, ItemBinding item, std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), store_(store), picker_(picker), item_(std::move(item)), onDelete_(std::move(onDelete)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(buildBody());
    body_->setVisible(false);
    connect(&store_, &Store::itemsChanged, this, &RowEditor::refresh);
    refresh();
}

QWidget* RowEditor::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("editorHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(12);

    disclosure_ = new QToolButton(header);
    disclosure_->setAutoRaise(true);
    disclosure_->setArrowType(Qt::RightArrow);
    disclosure_->setFocusPolicy(Qt::TabFocus);
    connect(disclosure_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
    row->addWidget(disclosure_);

    icon_ = new ReadableIcon(header);
    icon_->setFixedSize(24, 24);
    row->addWidget(icon_);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    // One line each: a long name ends in an ellipsis, a long location loses its middle.
    title_ = new ui::ElidedLabel(Qt::ElideRight, header);
    QFont titleFont = font();
    titleFont.setWeight(QFont::Medium);
    title_->setFont(titleFont);
    subtitle_ = new ui::ElidedLabel(Qt::ElideMiddle, header);
    subtitle_->setFont(ui::captionFont(font()));
    ui::useRoleColour(*subtitle_, ui::ColourRole::paletteSecondaryText);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    row->addSpacing(12);

    typeName_ = ui::caption(QString(), header);
    row->addWidget(typeName_);
    auto* handle = new ReadableIcon(header);
    handle->setIcon(ui::symbolIcon(QStringLiteral("line.3.horizontal")));
    handle->setFixedSize(12, 12);
    ui::useRoleColour(*handle, ui::ColourRole::paletteSecondaryText, 0.6);
    row->addWidget(handle);
    return header;
}

// The name beside the kind picker.
QLayout* RowEditor::buildNameAndKind() {
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(5);
    nameColumn->addWidget(ui::caption(core::localized("Ad"), body_));
    name_ = new QLineEdit(body_);
    name_->setPlaceholderText(core::localized("Öğe adı"));
    name_->setAccessibleName(core::localized("Öğe adı"));
    // The item's own name shown again is no edit.
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != item_.get().name) edit([&](Item& item) { item.name = text; });
    });
    nameColumn->addWidget(name_);
    columns->addLayout(nameColumn, 1);

    auto* kindColumnHost = new QWidget(body_);
    kindColumnHost->setFixedWidth(155);
    auto* kindColumn = new QVBoxLayout(kindColumnHost);
    kindColumn->setContentsMargins(0, 0, 0, 0);
    kindColumn->setSpacing(5);
    kindColumn->addWidget(ui::caption(core::localized("Tür"), kindColumnHost));
    kind_ = new QComboBox(kindColumnHost);
    kind_->setAccessibleName(core::localized("Öğe türü"));
    for (const Kind& kind : kKinds) kind_->addItem(core::localized(kind.pickerText), kind.type);
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        const QString type = kind_->itemData(index).toString();
        edit([&](Item& item) { item.type = type; });
    });
    kindColumn->addWidget(kind_);
    columns->addWidget(kindColumnHost, 0, Qt::AlignTop);
    return columns;
}

// The folder of a shortcut.
QWidget* RowEditor::buildFolderRow() {
    folderRow_ = new QWidget(body_);
    auto* folderLayout = new QHBoxLayout(folderRow_);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->addWidget(new QLabel(core::localized("Klasör"), folderRow_));
    folder_ = new QComboBox(folderRow_);
    folder_->setAccessibleName(core::localized("Kısayol klasörü"));
    connect(folder_, &QComboBox::activated, this, [this](int index) {
        const QString group = folder_->itemData(index).toString();
        edit([&](Item& item) { item.group = group; });
    });
    folderLayout->addWidget(folder_, 1);
    return folderRow_;
}

// The address or path, with a chooser.
QWidget* RowEditor::buildLocationRow() {
    locationRow_ = new QWidget(body_);
    auto* locationStack = new QVBoxLayout(locationRow_);
    locationStack->setContentsMargins(0, 0, 0, 0);
    locationStack->setSpacing(5);
    locationCaption_ = ui::caption(QString(), locationRow_);
    locationStack->addWidget(locationCaption_);
    auto* locationLine = new QHBoxLayout;
    location_ = new QLineEdit(locationRow_);
    // An emptied field stores empty text, not an absent value.
    connect(location_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != item_.get().value.value_or(QString())) edit([&](Item& item) { item.value = text; });
    });
    locationLine->addWidget(location_, 1);
    choose_ = new QPushButton(core::localized("Seç…"), locationRow_);
    connect(choose_, &QPushButton::clicked, this, &RowEditor::chooseLocation);
    locationLine->addWidget(choose_);
    locationStack->addLayout(locationLine);
    return locationRow_;
}

QWidget* RowEditor::buildBody() {
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("editorBody"));
    auto* stack = new QVBoxLayout(body_);
    stack->setContentsMargins(0, 10, 0, 6);
    stack->setSpacing(12);

    stack->addLayout(buildNameAndKind());
    stack->addWidget(buildFolderRow());
    stack->addWidget(buildLocationRow());

    auto* actions = new QHBoxLayout;
    delete_ = new QToolButton(body_);
    delete_->setAutoRaise(true);
    delete_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    delete_->setIcon(ui::symbolIcon(QStringLiteral("trash")));
    delete_->setText(core::localized("Öğeyi Sil"));
    ui::useRoleColour(*delete_, ui::ColourRole::error);
    connect(delete_, &QToolButton::clicked, this, [this] { onDelete_(); });
    actions->addWidget(delete_);
    actions->addStretch(1);
    done_ = new QPushButton(core::localized("Bitti"), body_);
    connect(done_, &QPushButton::clicked, this, [this] { setExpanded(false); });
    actions->addWidget(done_);
    stack->addLayout(actions);
    return body_;
}

void RowEditor::refresh() {
    const Item item = item_.get();
    const bool separator = item.type == item_types::kSeparator;

    const QIcon icon = store_.icon(item);
    icon_->setIcon(icon.isNull() ? ui::symbolIcon(QStringLiteral("minus")) : icon);
    icon_->setPalette(palette());
    if (icon.isNull()) ui::useRoleColour(*icon_, ui::ColourRole::paletteSecondaryText);
    title_->setFullText(title());
    const QString sub = subtitle();
    subtitle_->setVisible(!sub.isEmpty());
    subtitle_->setFullText(sub);
    typeName_->setText(typeName());

    if (name_->text() != item.name) name_->setText(item.name);
    int kindIndex = -1;
    for (int i = 0; i < kind_->count(); ++i) {
        if (kind_->itemData(i).toString() == item.type) kindIndex = i;
    }
    kind_->setCurrentIndex(kindIndex);

    folderRow_->setVisible(!separator);
    locationRow_->setVisible(!separator);
    folder_->clear();
    for (const QString& folder : store_.folderNames()) folder_->addItem(core::ZiboStoredText::display(folder), folder);
    folder_->setCurrentIndex(folder_->findData(item.groupName()));

    const bool url = item.type == item_types::kUrl;
    locationCaption_->setText(url ? core::localized("Web adresi") : core::localized("Konum"));
    location_->setPlaceholderText(url ? QStringLiteral("https://…") : core::localized("Dosya yolu veya uygulama adı"));
    location_->setAccessibleName(locationCaption_->text());
    if (location_->text() != item.value.value_or(QString())) location_->setText(item.value.value_or(QString()));
    choose_->setVisible(!url);
    update();
}

QString RowEditor::title() const {
    const Item item = item_.get();
    if (item.type == item_types::kSeparator) return core::localized("Ayraç");
    if (!item.name.isEmpty()) return item.name;
    return core::localized("Adsız öğe");
}

QString RowEditor::subtitle() const {
    const Item item = item_.get();
    if (item.type == item_types::kSeparator || !item.value || item.value->isEmpty()) return {};
    return *item.value;
}

QString RowEditor::typeName() const {
    const QString type = item_.get().type;
    for (const Kind& kind : kKinds) {
        if (kind.type == type) return core::localized(kind.headerLabel);
    }
    return core::localized("Ayraç");
}

bool RowEditor::bodyVisible() const {
    return body_->isVisibleTo(this);
}
bool RowEditor::locationVisible() const {
    return locationRow_->isVisibleTo(body_);
}

void RowEditor::setExpanded(bool expanded) {
    if (expanded_ == expanded) return;
    expanded_ = expanded;
    body_->setVisible(expanded);
    disclosure_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    update();
    emit expandedChanged(expanded);
}

void RowEditor::edit(const std::function<void(Item&)>& change) {
    Item item = item_.get();
    change(item);
    item_.set(item);
    refresh();
}

std::optional<qsizetype> RowEditor::index() const {
    const QUuid id = item_.get().id;
    const QList<Item>& items = store_.items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).id == id) return i;
    }
    return std::nullopt;
}

bool RowEditor::canMoveUp() const {
    const auto position = index();
    return position && *position > 0;
}

bool RowEditor::canMoveDown() const {
    const auto position = index();
    return position && *position < store_.items().size() - 1;
}

void RowEditor::moveUp() {
    if (!canMoveUp()) return;
    QList<Item> items = store_.items();
    items.move(*index(), *index() - 1);
    store_.setItems(std::move(items));
}

void RowEditor::moveDown() {
    if (!canMoveDown()) return;
    QList<Item> items = store_.items();
    items.move(*index(), *index() + 1);
    store_.setItems(std::move(items));
}

void RowEditor::chooseLocation() {
    const Item current = item_.get();
    std::optional<QUrl> chosen;
    if (current.type == item_types::kApp) {
        const QList<QUrl> applications = picker_.pick(false);
        if (!applications.isEmpty()) chosen = applications.first();
    } else {
        chosen = picker_.pickFile();
    }
    if (!chosen) return;
    const QString path = chosen->toLocalFile();
    edit([&](Item& item) {
        item.value = path;
        // Only the name a new entry gets is replaced; a name of the user's own stays.
        const QString newName = QStringLiteral("Yeni öğe");
        if (item.name.isEmpty() || item.name == newName || item.name == core::localized("Yeni öğe")) {
            // An application goes by the name the menu shows, as when it is added or dropped.
            item.name =
                item.type == item_types::kApp ? ApplicationNames::names(path).name : QFileInfo(path).completeBaseName();
        }
    });
}

void RowEditor::paintEvent(QPaintEvent*) {
    if (!expanded_) return;
    QPainter painter(this);
    fillRounded(painter, QRectF(rect()), 9, primaryColor(*this, 0.045));
}

void RowEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* up = menu.addAction(core::localized("Yukarı Taşı"), this, &RowEditor::moveUp);
    up->setEnabled(canMoveUp());
    QAction* down = menu.addAction(core::localized("Aşağı Taşı"), this, &RowEditor::moveDown);
    down->setEnabled(canMoveDown());
    menu.addSeparator();
    menu.addAction(ui::symbolIcon(QStringLiteral("trash")), core::localized("Öğeyi Sil"), this,
                   [this] { onDelete_(); });
    menu.exec(event->globalPos());
}

void RowEditor::mousePressEvent(QMouseEvent* event) {
    // A click on the header opens or closes the editor, as the disclosure arrow does.
    if (event->position().y() <= body_->geometry().top() || !expanded_) {
        setExpanded(!expanded_);
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tavlo::launcher::views

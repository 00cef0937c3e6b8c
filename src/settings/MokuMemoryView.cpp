#include "settings/MokuMemoryView.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "server/MokuMemories.h"
#include "settings/MemoryList.h"
#include "settings/MemoryRules.h"
#include "ui/DestructiveQuestion.h"
#include "ui/FocusHandOff.h"
#include "ui/SchemeIcon.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/MessageBanner.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {
namespace {

// Hands a store answer back while `context` still exists.
QCoro::Task<> whenAnswered(QPointer<QObject> context, QCoro::Task<bool> task, std::function<void(bool)> done) {
    const bool answer = co_await std::move(task);
    if (context) done(answer);
}

QToolButton* symbolButton(const QString& symbol, std::function<QColor()> colour, const QString& label,
                          QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setIcon(ui::schemeIcon(symbol, std::move(colour)));
    button->setAutoRaise(true);
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget* padded(QWidget* content, int padding) {
    auto* card = new ui::kit::SettingsCard;
    auto* inside = new QWidget(card);
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(content);
    card->addWidget(inside);
    return card;
}

}  // namespace

MokuMemoryView::MokuMemoryView(server::MokuMemories& store, bool signedIn, MemoryViewActions actions,
                               bool initiallyAdding, QWidget* parent)
    : QWidget(parent), store_(store), signedIn_(signedIn), actions_(std::move(actions)), adding_(initiallyAdding) {
    setObjectName(QStringLiteral("memoryManager"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(buildHeader());
    if (!signedIn_) {
        column->addWidget(buildSignedOutCard());
        column->addStretch(1);
        return;
    }
    body_ = new QWidget(this);
    auto* parts = new QVBoxLayout(body_);
    parts->setContentsMargins(0, 0, 0, 2);
    parts->setSpacing(16);
    parts->addWidget(buildOverview());
    parts->addWidget(buildComposer());
    status_ = new ui::kit::MessageBanner(ui::font(11), QMargins(12, 9, 12, 9), body_);
    status_->setObjectName(QStringLiteral("memoryStatus"));
    parts->addWidget(status_);
    parts->addWidget(buildSearchRow());
    loading_ = new ui::kit::KitLabel(core::localized("Hafıza yükleniyor…"), ui::font(12), ui::ColourRole::secondaryText,
                                     body_);
    loading_->setObjectName(QStringLiteral("memoryLoading"));
    loading_->setContentsMargins(24, 24, 24, 24);
    parts->addWidget(loading_, 0, Qt::AlignHCenter);
    parts->addWidget(buildEmptyState());

    model_ = new MemoryListModel(this);
    list_ = new QListView(body_);
    list_->setObjectName(QStringLiteral("memoryList"));
    list_->setModel(model_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setResizeMode(QListView::Adjust);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setMouseTracking(true);
    list_->viewport()->setAutoFillBackground(false);
    delegate_ = new MemoryRowDelegate(*model_, *list_);
    list_->setItemDelegate(delegate_);
    connect(delegate_, &MemoryRowDelegate::actionsRequested, this, &MokuMemoryView::showActions);
    connect(delegate_, &MemoryRowDelegate::editorCreated, this, [this](const QString& id, MemoryRowEditor* editor) {
        connect(editor, &MemoryRowEditor::draftChanged, this,
                [this, id](const QString& text) { model_->setDraft(id, text); });
        connect(editor, &MemoryRowEditor::saveRequested, this, [this, id] { saveEdit(id); });
        connect(editor, &MemoryRowEditor::cancelRequested, this, [this, id] { endEditing(id); });
    });
    // After a reorder or a new filter, each edited memory gets its editor back with its draft.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        for (const QString& id : model_->editingIds()) list_->openPersistentEditor(model_->index(model_->rowOf(id)));
    });
    parts->addWidget(list_, 1);
    column->addWidget(body_, 1);

    connect(&store_, &server::MokuMemories::changed, this, &MokuMemoryView::follow);
    follow();
    if (adding_) openComposer();
}

MokuMemoryView::~MokuMemoryView() = default;

QWidget* MokuMemoryView::buildHeader() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("memoryBack"));
    back->setText(QStringLiteral("Zibo AI"));
    back->setIcon(ui::schemeIcon(QStringLiteral("chevron.left"), ui::kit::SettingsTheme::secondary));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setAutoRaise(true);
    back->setFont(ui::font(13, QFont::Medium));
    back->setToolTip(core::localized("Zibo AI ayarlarına dön"));
    connect(back, &QToolButton::clicked, this, [this] { actions_.back(); });
    row->addWidget(back);
    row->addStretch(1);
    if (signedIn_) {
        refresh_ = symbolButton(QStringLiteral("arrow.clockwise"), ui::kit::SettingsTheme::secondary,
                                core::localized("Hafızayı yenile"), bar);
        refresh_->setObjectName(QStringLiteral("memoryRefresh"));
        refresh_->setFixedSize(30, 30);
        connect(refresh_, &QAbstractButton::clicked, this, [this] { store_.refresh(true); });
        row->addWidget(refresh_);
    }
    return bar;
}

QWidget* MokuMemoryView::buildSignedOutCard() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new ui::kit::KitLabel(core::localized("Hafızan hesabına bağlı"), ui::font(13, QFont::DemiBold),
                                            ui::ColourRole::text, content));
    column->addWidget(
        ui::kit::wrappingLabel(core::localized("Zibo’nun hatırladıklarını görmek ve yönetmek için hesabına giriş yap."),
                               ui::font(12), ui::ColourRole::secondaryText, content));
    auto* signIn =
        new ui::kit::PrimaryButton(core::localized("Giriş yap"), ui::kit::PrimaryButton::Look::settings, content);
    signIn->setObjectName(QStringLiteral("memorySignIn"));
    connect(signIn, &QAbstractButton::clicked, this, [this] { actions_.signIn(); });
    column->addWidget(signIn, 0, Qt::AlignLeft);
    signedOut_ = padded(content, 18);
    signedOut_->setObjectName(QStringLiteral("memorySignedOut"));
    return signedOut_;
}

QWidget* MokuMemoryView::buildOverview() {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    overviewTitle_ = new ui::kit::KitLabel(QString(), ui::font(13, QFont::DemiBold), ui::ColourRole::text, content);
    overviewTitle_->setObjectName(QStringLiteral("memoryCount"));
    texts->addWidget(overviewTitle_);
    texts->addWidget(
        ui::kit::wrappingLabel(core::localized("Bu bilgiler hesabına bağlıdır ve Zibo’nun yanıtlarını sana "
                                               "göre uyarlamasına yardımcı olur."),
                               ui::font(11), ui::ColourRole::secondaryText, content));
    row->addLayout(texts, 1);
    row->addSpacing(10);
    auto* add = new ui::kit::PrimaryButton(core::localized("Neyi hatırlasın?"), ui::kit::PrimaryButton::Look::settings,
                                           content);
    add->setObjectName(QStringLiteral("memoryAdd"));
    connect(add, &QAbstractButton::clicked, this, &MokuMemoryView::openComposer);
    addButton_ = add;
    row->addWidget(addButton_, 0, Qt::AlignVCenter);
    return padded(content, 16);
}

QWidget* MokuMemoryView::buildComposer() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new ui::kit::KitLabel(core::localized("Zibo neyi hatırlasın?"), ui::font(13, QFont::DemiBold),
                                            ui::ColourRole::text, content));
    column->addWidget(ui::kit::wrappingLabel(
        core::localized("Bir tercihini, çalışma biçimini veya senin için önemli bir bilgiyi yaz."), ui::font(11),
        ui::ColourRole::secondaryText, content));
    composer_ = new QPlainTextEdit(content);
    composer_->setObjectName(QStringLiteral("memoryComposer"));
    // Tab leaves the text for the next control, as in the chat's field.
    composer_->setTabChangesFocus(true);
    composer_->setAccessibleName(core::localized("Hatırlanacak bilgi"));
    composer_->setPlaceholderText(core::localized("Örneğin: Sabahları kısa ve net bir özet tercih ederim."));
    composer_->setFont(ui::font(13));
    composer_->setMinimumHeight(76);
    composer_->setMaximumHeight(116);
    composer_->installEventFilter(this);
    connect(composer_, &QPlainTextEdit::textChanged, this, &MokuMemoryView::followComposer);
    column->addWidget(composer_);
    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    counter_ = new ui::kit::KitLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, content);
    counter_->setObjectName(QStringLiteral("memoryCounter"));
    footer->addWidget(counter_);
    footer->addStretch(1);
    cancel_ = new QPushButton(core::localized("Vazgeç"), content);
    cancel_->setObjectName(QStringLiteral("memoryCancel"));
    connect(cancel_, &QPushButton::clicked, this, &MokuMemoryView::closeComposer);
    footer->addWidget(cancel_);
    remember_ = new ui::kit::PrimaryButton(core::localized("Hatırla"), ui::kit::PrimaryButton::Look::settings, content);
    remember_->setObjectName(QStringLiteral("memoryRemember"));
    connect(remember_, &QAbstractButton::clicked, this, &MokuMemoryView::addMemory);
    footer->addWidget(remember_);
    column->addLayout(footer);
    composerCard_ = padded(content, 16);
    // While the memory is sent the buttons are disabled and the user stays in the text; once it is remembered the
    // composer gives way to the add button, which takes the keyboard.
    const auto composerOrAdd = [this]() -> QWidget* {
        return ui::usableForFocus(*composer_) ? static_cast<QWidget*>(composer_) : addButton_;
    };
    for (QWidget* control :
         {static_cast<QWidget*>(composer_), static_cast<QWidget*>(cancel_), static_cast<QWidget*>(remember_)})
        ui::handFocusOnLoss(*control, *this, composerOrAdd);
    return composerCard_;
}

QWidget* MokuMemoryView::buildSearchRow() {
    searchRow_ = new QWidget(body_);
    searchRow_->setObjectName(QStringLiteral("memorySearchRow"));
    searchRow_->setMinimumHeight(42);
    auto* row = new QHBoxLayout(searchRow_);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(9);
    search_ = new QLineEdit(searchRow_);
    search_->setObjectName(QStringLiteral("memorySearch"));
    search_->setFrame(false);
    search_->setPlaceholderText(core::localized("Hatırladıklarında ara"));
    search_->setAccessibleName(core::localized("Zibo’nun hafızasında ara"));
    search_->addAction(ui::schemeIcon(QStringLiteral("magnifyingglass"), ui::kit::SettingsTheme::secondary),
                       QLineEdit::LeadingPosition);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != searchText_) setSearch(text);
    });
    row->addWidget(search_, 1);
    clearSearch_ = symbolButton(QStringLiteral("xmark.circle.fill"), ui::kit::SettingsTheme::tertiary,
                                core::localized("Aramayı temizle"), searchRow_);
    clearSearch_->setObjectName(QStringLiteral("memoryClearSearch"));
    connect(clearSearch_, &QAbstractButton::clicked, this, [this] { setSearch(QString()); });
    row->addWidget(clearSearch_);
    resultCount_ = new ui::kit::KitLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, searchRow_);
    resultCount_->setObjectName(QStringLiteral("memoryResults"));
    resultCount_->setContentsMargins(8, 3, 8, 3);
    row->addWidget(resultCount_);
    return searchRow_;
}

QWidget* MokuMemoryView::buildEmptyState() {
    empty_ = new QWidget(body_);
    empty_->setObjectName(QStringLiteral("memoryEmpty"));
    auto* column = new QVBoxLayout(empty_);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(10);
    emptyTitle_ = new ui::kit::KitLabel(QString(), ui::font(13, QFont::DemiBold), ui::ColourRole::text, empty_);
    emptyTitle_->setAlignment(Qt::AlignCenter);
    column->addWidget(emptyTitle_);
    emptyDetail_ = ui::kit::wrappingLabel(QString(), ui::font(11), ui::ColourRole::secondaryText, empty_);
    emptyDetail_->setAlignment(Qt::AlignCenter);
    column->addWidget(emptyDetail_);
    auto* add = new QPushButton(ui::schemeIcon(QStringLiteral("plus"), ui::kit::SettingsTheme::text),
                                core::localized("Yeni bilgi ekle"), empty_);
    add->setObjectName(QStringLiteral("memoryEmptyAdd"));
    connect(add, &QPushButton::clicked, this, &MokuMemoryView::openComposer);
    emptyAdd_ = add;
    column->addWidget(emptyAdd_, 0, Qt::AlignHCenter);
    return empty_;
}

bool MokuMemoryView::canAdd() const {
    return composer_ && fitsMemoryLimit(composer_->toPlainText()) && !store_.busy();
}

void MokuMemoryView::setSearch(const QString& search) {
    searchText_ = search;
    if (search_->text() != search) search_->setText(search);
    follow();
}

void MokuMemoryView::openComposer() {
    adding_ = true;
    follow();
    composer_->setFocus();
}

void MokuMemoryView::closeComposer() {
    composer_->clear();
    adding_ = false;
    follow();
}

void MokuMemoryView::addMemory() {
    const QString typed = composer_->toPlainText();
    if (!fitsMemoryLimit(typed)) {
        // The store refuses it and says why; nothing is sent.
        composer_->setFocus();
        store_.add(typed);
        return;
    }
    whenAnswered(this, store_.add(typed.trimmed()), [this](bool added) {
        if (added) {
            closeComposer();
        } else {
            composer_->setFocus();
        }
    });
}

MemoryRowEditor* MokuMemoryView::editor(const QString& id) const {
    const int row = model_->rowOf(id);
    if (row < 0 || !model_->editing(id)) return nullptr;
    return qobject_cast<MemoryRowEditor*>(list_->indexWidget(model_->index(row)));
}

void MokuMemoryView::beginEditing(const QString& id) {
    model_->setEditing(id, true);
    const QModelIndex index = model_->index(model_->rowOf(id));
    list_->openPersistentEditor(index);
    list_->doItemsLayout();
    if (MemoryRowEditor* open = editor(id)) open->text()->setFocus();
}

void MokuMemoryView::endEditing(const QString& id) {
    const int row = model_->rowOf(id);
    if (row >= 0) list_->closePersistentEditor(model_->index(row));
    model_->setEditing(id, false);
    list_->doItemsLayout();
}

void MokuMemoryView::saveEdit(const QString& id) {
    MemoryRowEditor* open = editor(id);
    const int row = model_->rowOf(id);
    if (!open || row < 0) return;
    const server::MokuMemory memory = model_->at(row);
    const QString draft = open->text()->toPlainText();
    if (!fitsMemoryLimit(draft)) {
        open->text()->setFocus();
        store_.update(memory, draft);
        return;
    }
    whenAnswered(this, store_.update(memory, draft.trimmed()), [this, id](bool saved) {
        if (saved) {
            endEditing(id);
        } else if (MemoryRowEditor* still = editor(id)) {
            still->text()->setFocus();
        }
    });
}

void MokuMemoryView::togglePinned(const QString& id) {
    const int row = model_->rowOf(id);
    if (row >= 0) store_.togglePinned(model_->at(row));
}

void MokuMemoryView::confirmForget(const QString& id) {
    const int row = model_->rowOf(id);
    if (row < 0) return;
    const server::MokuMemory memory = model_->at(row);
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setText(core::localized("Bu bilgi unutulsun mu?"));
    box->setInformativeText(
        core::localized("Aktif hafızadan ve arama indeksinden çıkarılacak. Sohbet geçmişin silinmez."));
    const auto [forget, keep] =
        ui::addDestructiveChoices(*box, core::localized("Evet, unuttur"), core::localized("Vazgeç"));
    forget->setObjectName(QStringLiteral("confirmForget"));
    keep->setObjectName(QStringLiteral("keepMemory"));
    connect(forget, &QPushButton::clicked, this, [this, memory] { store_.forget(memory); });
    box->open();
    emit forgetConfirmationShown(box);
}

void MokuMemoryView::showActions(const QString& id, const QPoint& position) {
    const int row = model_->rowOf(id);
    if (row < 0 || store_.busy()) return;
    const bool pinned = model_->at(row).pinned;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(core::localized("%1 hafıza işlemleri").arg(model_->at(row).kindLabel()));
    menu->addAction(ui::schemeIcon(QStringLiteral("pencil"), ui::kit::SettingsTheme::text), core::localized("Düzelt"),
                    this, [this, id] { beginEditing(id); });
    menu->addAction(
        ui::schemeIcon(pinned ? QStringLiteral("pin.slash") : QStringLiteral("pin"), ui::kit::SettingsTheme::text),
        pinned ? core::localized("Sabitlemeyi kaldır") : core::localized("Sabitle"), this,
        [this, id] { togglePinned(id); });
    menu->addSeparator();
    menu->addAction(ui::schemeIcon(QStringLiteral("trash"), ui::kit::SettingsTheme::text), core::localized("Unuttur"),
                    this, [this, id] { confirmForget(id); });
    menu->popup(position);
}

bool MokuMemoryView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == composer_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Return adds as the default button does; Shift+Return breaks the line.
        if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
            if (canAdd()) addMemory();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            if (!store_.busy()) closeComposer();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MokuMemoryView::followComposer() {
    const QString text = composer_->toPlainText();
    counter_->setText(memoryCounter(text));
    QPalette colours = counter_->palette();
    colours.setColor(QPalette::WindowText, overMemoryLimit(text) ? ui::kit::colour(ui::ColourRole::error)
                                                                 : ui::kit::SettingsTheme::secondary());
    counter_->setPalette(colours);
    remember_->setEnabled(canAdd());
}

void MokuMemoryView::follow() {
    const bool busy = store_.busy();
    const bool loaded = store_.loaded();
    refresh_->setEnabled(!busy);
    const qsizetype count = store_.memories().size();
    overviewTitle_->setText(count > 0 ? core::localized("%1 bilgi hatırlanıyor").arg(count)
                                      : core::localized("Henüz kayıtlı bilgi yok"));
    addButton_->setVisible(!adding_);
    composerCard_->setVisible(adding_);
    cancel_->setEnabled(!busy);
    followComposer();

    if (const auto& error = store_.error()) {
        status_->setMessage(*error, QStringLiteral("exclamationmark.circle.fill"), ui::kit::tones::failure, 0.07);
        status_->setAccessibleName(core::localized("Hata: %1").arg(*error));
    } else if (const auto& notice = store_.notice()) {
        status_->setMessage(*notice, QStringLiteral("checkmark.circle.fill"),
                            {ui::ColourRole::secondaryText, ui::ColourRole::accent}, 0.06);
        status_->setAccessibleName(core::localized("Bilgi: %1").arg(*notice));
    }
    status_->setVisible(store_.error() || store_.notice());

    const QList<server::MokuMemory> filtered = filteredMemories(store_.memories(), searchText_);
    searchRow_->setVisible(count > 0 || !searchText_.isEmpty());
    clearSearch_->setVisible(!searchText_.isEmpty());
    resultCount_->setText(QString::number(filtered.size()));
    resultCount_->setAccessibleName(core::localized("%1 sonuç").arg(filtered.size()));

    delegate_->setBusy(busy);
    for (const QString& id : model_->editingIds())
        if (MemoryRowEditor* open = editor(id)) open->setBusy(busy);
    const bool firstFetch = busy && !loaded;
    const bool rows = !firstFetch && (!loaded || !filtered.isEmpty());
    model_->setMemories(rows ? filtered : QList<server::MokuMemory>());
    loading_->setVisible(firstFetch);
    list_->setVisible(rows);
    const bool empty = !firstFetch && loaded && filtered.isEmpty();
    empty_->setVisible(empty);
    const bool searching = !searchText_.isEmpty();
    emptyTitle_->setText(searching ? core::localized("Eşleşen bilgi bulunamadı")
                                   : core::localized("Zibo’nun hafızası henüz boş"));
    emptyDetail_->setText(searching ? core::localized("Farklı bir sözcükle yeniden ara.")
                                    : core::localized("Yeni bilgi ekleyebilir veya sohbette Zibo’ya “Bunu hatırla” "
                                                      "diyebilirsin."));
    emptyAdd_->setVisible(!searching && !adding_);
}

}  // namespace tavlo::settings

#include "surfaces/MokuIslandPocketView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "island/MokuIslandModel.h"
#include "pocket/PocketActions.h"
#include "pocket/PocketStore.h"
#include "surfaces/HoverButton.h"
#include "surfaces/IslandControls.h"
#include "surfaces/IslandSearchField.h"
#include "surfaces/MeetButton.h"
#include "surfaces/PocketChip.h"
#include "surfaces/PocketGrid.h"
#include "surfaces/PocketViewRules.h"
#include "surfaces/SurfaceText.h"
#include "ui/Appearance.h"
#include "ui/Colors.h"
#include "ui/ColourRoles.h"
#include "ui/SchemeFollowing.h"
#include "ui/SymbolTable.h"
#include "ui/SymbolView.h"
#include "ui/Typography.h"

namespace tavlo::surfaces {

// The empty drawer or the search without results: a symbol, a title and a
// hint over a dashed accent outline.
class PocketEmptyState : public QWidget {
public:
    explicit PocketEmptyState(ui::Appearance& appearance) : appearance_(appearance) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 20, 20, 20);
        layout->setSpacing(8);
        layout->addStretch();
        symbol_ = new ui::SymbolView(QStringLiteral("archivebox"), ui::symbolSide(24),
                                     ui::colors::accentText(appearance_.dark()));
        layout->addWidget(symbol_, 0, Qt::AlignHCenter);
        title_ = new QLabel;
        title_->setFont(ui::font(13, QFont::DemiBold));
        layout->addWidget(title_, 0, Qt::AlignHCenter);
        hint_ = new QLabel;
        hint_->setFont(ui::font(11.5));
        hint_->setWordWrap(true);
        hint_->setAlignment(Qt::AlignHCenter);
        layout->addWidget(hint_);
        layout->addStretch();
    }

    void show(bool searching) {
        symbol_->setSymbol(searching ? QStringLiteral("magnifyingglass") : QStringLiteral("archivebox"));
        title_->setText(searching ? core::localized("Sonuç yok") : core::localized("Bu çekmece boş"));
        hint_->setText(searching
                           ? core::localized("Başka bir kelime dene.")
                           : core::localized("Artı düğmesiyle ekle ya da dosya, bağlantı veya metni adaya sürükle."));
        recolour();
    }
    QString title() const { return title_->text(); }
    void recolour() {
        const bool dark = appearance_.dark();
        symbol_->setColour(ui::colors::accentText(dark));
        title_->setStyleSheet(QStringLiteral("color: %1").arg(ui::colors::ink(dark).name(QColor::HexArgb)));
        hint_->setStyleSheet(QStringLiteral("color: %1").arg(ui::colors::secondary(dark).name(QColor::HexArgb)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        constexpr double line = 1.3;
        QPen pen(ui::colors::withOpacity(ui::colors::accent(), 0.35), line);
        pen.setDashPattern({5 / line, 4 / line});
        painter.setPen(pen);
        painter.drawRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), 16, 16);
    }

private:
    ui::Appearance& appearance_;
    ui::SymbolView* symbol_;
    QLabel* title_;
    QLabel* hint_;
};

namespace {

// The add menu's button: a plus in accent ink on an accent disc of 26.
class AddButton : public HoverButton {
public:
    explicit AddButton(ui::Appearance& appearance) : HoverButton(appearance) {
        setFixedSize(26, 26);
        setToolTip(core::localized("Çekmece’ye ekle"));
        setAccessibleName(toolTip());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::colors::accent());
        painter.drawEllipse(QRectF(rect()));
        const double side = ui::symbolSide(12);
        ui::drawSymbol(painter, QStringLiteral("plus"), QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                       ui::colors::accentInk());
    }
};

// The composer's quiet "Vazgeç".
class TextButton : public HoverButton {
public:
    TextButton(ui::Appearance& appearance, const QString& title) : HoverButton(appearance) {
        setText(title);
        setFont(ui::font(12));
        setFixedSize(QFontMetrics(font()).horizontalAdvance(title) + 4, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(ui::colors::secondary(dark()));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The composer row's faint rounded fill.
class ComposerRow : public QWidget {
public:
    explicit ComposerRow(ui::Appearance& appearance) : appearance_(appearance) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 15, 15);
        painter.fillPath(path, ui::colors::ink(appearance_.dark(), 0.08));
    }

private:
    ui::Appearance& appearance_;
};

}  // namespace

MokuIslandPocketView::MokuIslandPocketView(PocketViewServices services, QWidget* parent)
    : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("MokuIslandPocketView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(makeTopRow());

    composerError_ = new QLabel;
    composerError_->setFont(ui::font(11));
    composerError_->setWordWrap(true);
    composerError_->setTextFormat(Qt::PlainText);
    ui::followSchemeText(*composerError_, services_.environment.appearance, [this] {
        return ui::roleColour(ui::ColourRole::error, services_.environment.appearance.scheme());
    });
    composerError_->hide();
    layout->addWidget(composerError_);

    body_ = new QStackedWidget;
    grid_ = new PocketGrid({services_.environment.appearance, services_.pocket, services_.actions, services_.island});
    gridScroll_ = quietScrollArea(grid_);
    gridScroll_->viewport()->installEventFilter(this);
    connect(gridScroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &MokuIslandPocketView::showVisibleTiles);
    body_->addWidget(gridScroll_);
    empty_ = new PocketEmptyState(services_.environment.appearance);
    body_->addWidget(empty_);
    layout->addWidget(body_, 1);

    auto& pocket = services_.pocket;
    connect(&pocket, &pocket::PocketStore::drawersChanged, this, [this] {
        rebuildChips();
        refresh();
    });
    connect(&pocket, &pocket::PocketStore::itemsChanged, this, &MokuIslandPocketView::refresh);
    connect(&services_.actions, &pocket::PocketActions::filePreviewsChanged, grid_, qOverload<>(&QWidget::update));
    connect(&services_.model, &island::MokuIslandModel::pocketDrawerIDChanged, this, &MokuIslandPocketView::refresh);
    connect(search_, &IslandSearchField::textChanged, this, &MokuIslandPocketView::refresh);
    ui::followScheme(*this, services_.environment.appearance, [this] {
        empty_->recolour();
        update();
    });
    rebuildChips();
    refresh();
}

QWidget* MokuIslandPocketView::makeTopRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    chipRow_ = new QWidget;
    auto* chips = new QHBoxLayout(chipRow_);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(5);
    chips->addStretch();
    chipScroll_ = quietScrollArea(chipRow_);
    chipScroll_->setFixedHeight(30);
    connect(chipScroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &MokuIslandPocketView::recordChipFrames);
    layout->addWidget(chipScroll_, 1);

    search_ = new IslandSearchField(services_.environment.appearance, core::localized("Çekmecede ara"));
    search_->setFixedWidth(170);
    layout->addWidget(search_);

    auto* add = new AddButton(services_.environment.appearance);
    connect(add, &QAbstractButton::clicked, this,
            [this, add] { execMenu(addMenuEntries(), add, add->mapToGlobal(QPoint(0, add->height()))); });
    layout->addWidget(add);
    return row;
}

void MokuIslandPocketView::rebuildChips() {
    auto* layout = static_cast<QHBoxLayout*>(chipRow_->layout());
    for (PocketChip* chip : chips()) delete chip;
    int index = 0;
    for (const pocket::PocketDrawer& drawer : services_.pocket.drawers()) {
        auto* chip = new PocketChip(services_.environment, services_.model, drawer);
        connect(chip, &QAbstractButton::clicked, this, [this, id = drawer.id] {
            services_.model.setPocketDrawerID(id);
            services_.pocket.remember(id, std::nullopt);
        });
        layout->insertWidget(index++, chip);
    }
}

QList<PocketChip*> MokuIslandPocketView::chips() const {
    return chipRow_->findChildren<PocketChip*>(Qt::FindDirectChildrenOnly);
}

QList<pocket::PocketItem> MokuIslandPocketView::items() const {
    return filteredPocketItems(services_.pocket.orderedItems(services_.model.pocketDrawerID()), search_->text());
}

QString MokuIslandPocketView::drawerName() const {
    return pocketDrawerName(services_.pocket.drawers(), services_.model.pocketDrawerID());
}

void MokuIslandPocketView::refresh() {
    for (PocketChip* chip : chips()) chip->setCount(int(services_.pocket.orderedItems(chip->drawerID()).size()));
    const QList<pocket::PocketItem> shown = items();
    if (shown.isEmpty()) {
        empty_->show(!search_->text().isEmpty());
        body_->setCurrentWidget(empty_);
    } else {
        body_->setCurrentWidget(gridScroll_);
    }
    grid_->setItems(shown);
    showVisibleTiles();
}

QString MokuIslandPocketView::emptyTitle() const {
    return body_->currentWidget() == empty_ ? empty_->title() : QString();
}

void MokuIslandPocketView::showVisibleTiles() {
    const QWidget* viewport = gridScroll_->viewport();
    grid_->showArea(QRect(QPoint(0, gridScroll_->verticalScrollBar()->value()), viewport->size()));
}

void MokuIslandPocketView::recordChipFrames() {
    for (PocketChip* chip : chips())
        if (chip->isVisible()) chip->recordFrame();
}

QList<MenuEntry> MokuIslandPocketView::addMenuEntries() const {
    auto* self = const_cast<MokuIslandPocketView*>(this);
    auto& island = services_.island;
    auto& model = services_.model;
    return {
        {core::localized("%1 çekmecesine ekle").arg(drawerName()), {}, {}},
        {core::localized("Dosya veya klasör…"), [&island, &model] { island.choose(false, model.pocketDrawerID()); },
         QStringLiteral("doc.badge.plus")},
        {core::localized("Uygulama…"), [&island, &model] { island.choose(true, model.pocketDrawerID()); },
         QStringLiteral("app.badge")},
        {core::localized("Bağlantı veya not"), [self] { self->startComposing(Composer::text); },
         QStringLiteral("link.badge.plus")},
        {},
        {core::localized("Yeni çekmece"), [self] { self->startComposing(Composer::drawer); },
         QStringLiteral("folder.badge.plus")},
    };
}

QWidget* MokuIslandPocketView::makeComposer(Composer kind) {
    auto& appearance = services_.environment.appearance;
    auto* row = new ComposerRow(appearance);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 4, 4, 4);
    layout->setSpacing(8);
    const bool drawer = kind == Composer::drawer;
    layout->addWidget(new ui::SymbolView(drawer ? QStringLiteral("folder.badge.plus") : QStringLiteral("link"),
                                         ui::symbolSide(12), ui::colors::accentText(appearance.dark())));
    entry_ = new QLineEdit;
    entry_->setFrame(false);
    entry_->setFont(ui::font(12.5));
    entry_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                              .arg(ui::colors::ink(appearance.dark()).name()));
    entry_->setPlaceholderText(drawer ? core::localized("Yeni çekmecenin adı")
                                      : core::localized("Bağlantı yapıştır ya da not yaz…"));
    entry_->installEventFilter(this);
    layout->addWidget(entry_, 1);
    auto* cancel = new TextButton(appearance, core::localized("Vazgeç"));
    connect(cancel, &QAbstractButton::clicked, this, &MokuIslandPocketView::closeComposer);
    layout->addWidget(cancel);
    confirm_ = new MeetButton(appearance, drawer ? core::localized("Oluştur") : core::localized("Ekle"),
                              QStringLiteral("checkmark"), true);
    connect(confirm_, &QAbstractButton::clicked, this, &MokuIslandPocketView::commit);
    layout->addWidget(confirm_);
    connect(entry_, &QLineEdit::returnPressed, this, &MokuIslandPocketView::commit);
    connect(entry_, &QLineEdit::textChanged, this, &MokuIslandPocketView::refreshComposer);
    return row;
}

void MokuIslandPocketView::startComposing(Composer kind) {
    closeComposer();
    composing_ = kind;
    composer_ = makeComposer(kind);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, composer_);
    refreshComposer();
    // The field takes the keys on the next turn, once its row is laid out.
    QMetaObject::invokeMethod(entry_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
}

void MokuIslandPocketView::closeComposer() {
    composing_.reset();
    composerError_->clear();
    composerError_->hide();
    if (!composer_) return;
    composer_->hide();
    composer_->deleteLater();
    composer_ = nullptr;
    entry_ = nullptr;
    confirm_ = nullptr;
}

void MokuIslandPocketView::refreshComposer() {
    if (confirm_) confirm_->setEnabled(!entry_->text().trimmed().isEmpty());
}

QString MokuIslandPocketView::composerError() const {
    return composerError_->text();
}

void MokuIslandPocketView::refuse(const QString& reason) {
    composerError_->setText(reason);
    composerError_->show();
}

void MokuIslandPocketView::commit() {
    if (!composing_ || !entry_) return;
    const QString text = entry_->text().trimmed();
    if (text.isEmpty()) return;
    QString message;
    if (*composing_ == Composer::drawer) {
        const std::optional<QString> id = services_.pocket.createDrawer(text);
        if (!id) {
            const QString refusal = core::localized("Benzersiz, en fazla 60 karakterlik bir ad ver");
            services_.island.showToast(refusal);
            refuse(refusal);
            return;
        }
        services_.model.setPocketDrawerID(*id);
        services_.pocket.remember(*id, std::nullopt);
        message = core::localized("%1 çekmecesi oluşturuldu").arg(text);
    } else {
        // Adding nothing means the note was not kept (no drawer, or the save failed: the store
        // replaces a duplicate and counts it), so the typed text stays for another try.
        if (services_.pocket.add(text, services_.model.pocketDrawerID()) < 1) {
            refuse(services_.pocket.error().value_or(core::localized("Bu zaten Çekmece’de")));
            return;
        }
        message = core::localized("%1 çekmecesine eklendi").arg(drawerName());
    }
    services_.island.showToast(message);
    closeComposer();
}

void MokuIslandPocketView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const auto& drawers = services_.pocket.drawers();
    const bool known = std::any_of(drawers.begin(), drawers.end(), [this](const pocket::PocketDrawer& drawer) {
        return drawer.id == services_.model.pocketDrawerID();
    });
    if (!known) services_.model.setPocketDrawerID(pocket::kInboxDrawerID);
    recordChipFrames();
    showVisibleTiles();
}

bool MokuIslandPocketView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridScroll_->viewport() && event->type() == QEvent::Resize) showVisibleTiles();
    if (watched == entry_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeComposer();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavlo::surfaces

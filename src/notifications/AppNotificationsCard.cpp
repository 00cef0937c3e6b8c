#include "notifications/AppNotificationsCard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <mutex>

#include "capabilities/SystemCapabilityCard.h"
#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/CardParts.h"
#include "notifications/VisibleNotificationCapture.h"
#include "ui/AccessibleStateChange.h"
#include "ui/ElidedLabel.h"
#include "ui/Labels.h"
#include "ui/TabOrder.h"

namespace tavlo::notifications {
namespace {

constexpr int padding = 14;

// Sets a text a screen reader reads only when it differs: Qt tells each setting as a change.
void setTextHeard(QWidget& widget, QAccessible::Text kind, const QString& text) {
    if (kind == QAccessible::Name && widget.accessibleName() != text) widget.setAccessibleName(text);
    if (kind == QAccessible::Description && widget.accessibleDescription() != text)
        widget.setAccessibleDescription(text);
}

// The button of a source whose application was not found, heard with the source it is for.
QString chooseButtonName(const QString& source) {
    return core::localized("%1 için uygulama seç").arg(source);
}

// The header that folds the card's details, heard as expanded or collapsed as a disclosure is.
class FoldHeader : public QPushButton {
public:
    FoldHeader(const bool& open, QWidget* parent) : QPushButton(parent), open_(open) {}
    bool open() const { return open_; }

private:
    const bool& open_;
};

class FoldHeaderAccessible : public QAccessibleWidget {
public:
    explicit FoldHeaderAccessible(FoldHeader* header) : QAccessibleWidget(header, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = header()->open();
        state.collapsed = !header()->open();
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) header()->click();
    }

private:
    FoldHeader* header() const { return static_cast<FoldHeader*>(widget()); }
};

QAccessibleInterface* foldHeaderInterface(const QString&, QObject* object) {
    if (auto* header = dynamic_cast<FoldHeader*>(object)) return new FoldHeaderAccessible(header);
    return nullptr;
}

}  // namespace

AppNotificationsCard::AppNotificationsCard(AppNotificationCapability& model, VisibleNotificationCapture& capture,
                                           AppNotificationsCardActions actions, bool expanded, QWidget* parent)
    : QWidget(parent), model_(model), capture_(capture), actions_(std::move(actions)), expanded_(expanded) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);

    static std::once_flag accessible;
    std::call_once(accessible, [] { QAccessible::installFactory(foldHeaderInterface); });
    header_ = new FoldHeader(expanded_, this);
    header_->setFlat(true);
    header_->setStyleSheet(QStringLiteral("text-align: left; font-weight: bold;"));
    column->addWidget(header_);
    column->addWidget(ui::secondaryLabel(
        core::localized("Seçtiğin uygulamaların masaüstüne gönderdiği bildirimler Zibo’da görünür ve "
                        "Bildirimler sekmesinde saklanır."),
        this));

    details_ = new QWidget(this);
    auto* detailColumn = new QVBoxLayout(details_);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->setSpacing(12);
    detailColumn->addWidget(cardCaption(
        core::localized(
            "Her bildirim garanti edilmez. Uygulamanın masaüstü bildirimleri ve önizlemeleri açık, masaüstünün "
            "erişilebilirlik veri yolu (AT-SPI) çalışıyor ve oturum veri yolu (D-Bus) bildirimlerin izlenmesine izin "
            "veriyor olmalı. Gizlenen, yalnızca uygulama içinde görünen veya "
            "masaüstüne gönderilmeyen içerikler alınamaz. Vude rozeti bildirim içeriği değildir."),
        details_));
    rows_ = new QVBoxLayout;
    rows_->setSpacing(12);
    detailColumn->addLayout(rows_);
    auto* add = new QPushButton(core::localized("Başka uygulama ekle…"), details_);
    connect(add, &QPushButton::clicked, this, [this] { model_.chooseApplication(std::nullopt); });
    detailColumn->addWidget(add, 0, Qt::AlignLeft);
    auto* controls = new QHBoxLayout;
    accessButton_ = new QPushButton(core::localized("Bildirim izleyicisini yeniden dene"), details_);
    connect(accessButton_, &QPushButton::clicked, this, [this] {
        if (actions_.requestAccess) actions_.requestAccess();
    });
    auto* settings = new QPushButton(core::localized("Masaüstü bildirim ayarları"), details_);
    connect(settings, &QPushButton::clicked, this, [this] {
        const QString note = actions_.openNotificationSettings ? actions_.openNotificationSettings() : QString();
        settingsNote_->setText(note);
        settingsNote_->setHidden(note.isEmpty());
    });
    auto* check = new QPushButton(core::localized("Takibi kontrol et"), details_);
    connect(check, &QPushButton::clicked, this, [this] {
        model_.refresh();
        capture_.synchronizeSelection();
        capture_.refresh();
    });
    controls->addWidget(accessButton_);
    controls->addWidget(settings);
    controls->addWidget(check);
    controls->addStretch(1);
    detailColumn->addLayout(controls);
    settingsNote_ = cardCaption(QString(), details_);
    settingsNote_->setObjectName(QStringLiteral("notificationSettingsNote"));
    settingsNote_->hide();
    detailColumn->addWidget(settingsNote_);
    detailColumn->addWidget(
        cardCaption(core::localized("Bir uygulamadan bildirim gönderip burada ‘İçerik alındı’ durumunu görerek kontrol "
                                    "edebilirsin. Zibo’nun test bildirimi diğer uygulamaları doğrulamaz."),
                    details_));
    column->addWidget(details_);
    column->addStretch(1);

    connect(header_, &QPushButton::clicked, this, [this] {
        expanded_ = !expanded_;
        showHeader();
        QAccessible::State told;
        told.expanded = true;
        told.collapsed = true;
        ui::tellStatesChanged(*header_, told);
    });
    connect(&model_, &AppNotificationCapability::changed, this, &AppNotificationsCard::showSources);
    connect(&capture_, &VisibleNotificationCapture::changed, this, &AppNotificationsCard::showSources);
    showSources();
}

void AppNotificationsCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) showSources();
    model_.refresh();
}

void AppNotificationsCard::paintEvent(QPaintEvent*) {
    capabilities::paintCardBackground(*this);
}

QWidget* AppNotificationsCard::row(const QString& id) const {
    return details_->findChild<QWidget*>(QStringLiteral("source:") + id);
}

void AppNotificationsCard::showHeader() {
    const QString title = core::localized("Uygulama bildirimleri");
    const QString count = core::localized("%1 açık").arg(model_.enabled().size());
    header_->setText(title + QStringLiteral("    ") + count + QStringLiteral("  ") +
                     (expanded_ ? QStringLiteral("▴") : QStringLiteral("▾")));
    // Heard without the arrow, which only draws the fold; whether it is open is its description. Each is set only
    // when it changes, since each setting is an event a screen reader hears.
    setTextHeard(*header_, QAccessible::Name, title + QStringLiteral(", ") + count);
    setTextHeard(*header_, QAccessible::Description, expanded_ ? core::localized("Açık") : core::localized("Kapalı"));
    details_->setVisible(expanded_);
    accessButton_->setVisible(!model_.trusted());
}

QString AppNotificationsCard::sourceStatus(const AppNoticeSource& source) const {
    if (!model_.url(source)) return core::localized("Uygulama bulunamadı · Yeniden seç");
    const bool on = model_.enabled().contains(source.id);
    if (model_.waitingForAccess().contains(source.id) || (on && !model_.trusted()))
        return core::localized("Bekliyor · Uygulama rozetleri oturum veri yolundan (D-Bus) dinlenemiyor");
    if (!on) return core::localized("Kapalı");
    if (!capture_.enabled().contains(source.id))
        return capture_.readingRefused()
                   ? core::localized("Seçili · Oturum veri yolu (D-Bus) bildirimlerin izlenmesine izin vermiyor")
                   : core::localized("Seçili · İçerik takibi henüz başlamadı");
    const auto captured = capture_.sourceCaptureDates().constFind(source.id);
    if (captured != capture_.sourceCaptureDates().cend())
        return core::localized("İçerik alındı · Son: %1")
            .arg(QLocale().toString(captured->toLocalTime(), QLocale::ShortFormat));
    return core::localized("Takip açık · Henüz içerik alınmadı; uygulama izinleri doğrulanmadı");
}

// The capture tells of changes many times a second while a source is on: the rows change only where what they show
// does, and not at all while the page is closed.
void AppNotificationsCard::showSources() {
    stale_ = !isVisible();
    if (stale_) {
        showHeader();
        return;
    }
    QList<ShownSource> sources;
    for (const AppNoticeSource& source : model_.sources()) sources << shownSource(source);
    const bool sameControls = std::equal(sources.cbegin(), sources.cend(), shown_.cbegin(), shown_.cend(),
                                         [](const ShownSource& a, const ShownSource& b) { return a.sameControls(b); });
    if (sameControls) {
        for (const ShownSource& source : std::as_const(sources)) updateRow(source);
    } else {
        buildRows(sources);
    }
    shown_ = sources;
    showHeader();
}

AppNotificationsCard::ShownSource AppNotificationsCard::shownSource(const AppNoticeSource& source) const {
    const bool on = model_.enabled().contains(source.id) || model_.waitingForAccess().contains(source.id);
    return {source.id, core::ZiboStoredText::display(source.name), sourceStatus(source), model_.url(source).has_value(),
            on,        !AppNoticeSource::isCatalogId(source.id)};
}

void AppNotificationsCard::updateRow(const ShownSource& source) {
    QWidget* line = row(source.id);
    line->findChild<ui::ElidedLabel*>(QStringLiteral("name"))->setFullText(source.name);
    line->findChild<QLabel*>(QStringLiteral("status"))->setText(source.status);
    if (auto* choose = line->findChild<QPushButton*>(QStringLiteral("choose")))
        setTextHeard(*choose, QAccessible::Name, chooseButtonName(source.name));
    if (auto* toggle = line->findChild<QCheckBox*>(QStringLiteral("switch"))) {
        setTextHeard(*toggle, QAccessible::Name, source.name);
        // What the model says is shown, not a change of the user's: nothing is asked of it again.
        const QSignalBlocker quiet(toggle);
        toggle->setChecked(source.on);
    }
}

void AppNotificationsCard::buildRows(const QList<ShownSource>& sources) {
    clearRows(*rows_);
    for (const ShownSource& source : sources) {
        QWidget* divider = cardDivider(details_);
        rows_->addWidget(divider);
        divider->show();
        auto* line = new QWidget(details_);
        line->setObjectName(QStringLiteral("source:") + source.id);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        // An added source is named after the application's own desktop entry, which may be long: it ends in "…"
        // before the row's controls.
        auto* name = new ui::ElidedLabel(Qt::ElideRight, line);
        name->setObjectName(QStringLiteral("name"));
        texts->addWidget(name);
        QLabel* status = cardCaption(QString(), line);
        status->setObjectName(QStringLiteral("status"));
        texts->addWidget(status);
        layout->addLayout(texts, 1);
        const QString id = source.id;
        // Each control changes the model, which may rebuild the rows: its call waits until the click has returned.
        if (!source.located) {
            auto* choose = new QPushButton(core::localized("Uygulama seç"), line);
            choose->setObjectName(QStringLiteral("choose"));
            connect(
                choose, &QPushButton::clicked, this, [this, id] { model_.chooseApplication(id); },
                Qt::QueuedConnection);
            layout->addWidget(choose);
        } else {
            auto* toggle = new QCheckBox(line);
            toggle->setObjectName(QStringLiteral("switch"));
            connect(
                toggle, &QCheckBox::toggled, this, [this, id](bool on) { model_.setEnabled(id, on); },
                Qt::QueuedConnection);
            layout->addWidget(toggle);
        }
        line->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* change = new QAction(core::localized("Uygulamayı değiştir…"), line);
        connect(
            change, &QAction::triggered, this, [this, id] { model_.chooseApplication(id); }, Qt::QueuedConnection);
        line->addAction(change);
        if (source.removable) {
            auto* remove = new QAction(core::localized("Listeden kaldır"), line);
            connect(
                remove, &QAction::triggered, this, [this, id] { model_.remove(id); }, Qt::QueuedConnection);
            line->addAction(remove);
        }
        rows_->addWidget(line);
        updateRow(source);
        // Built while the page shows: a layout would show them only on the next turn of the event loop.
        line->show();
    }
    // Built after the window's other controls, the rows would come last in its Tab order, after the page's other
    // groups: Tab goes from the header through them as they stand, on to the controls under them.
    QWidget* previous = header_;
    for (int place = 0; place < rows_->count(); ++place)
        if (QWidget* line = rows_->itemAt(place)->widget()) previous = ui::chainTabOrder(previous, *line);
}

}  // namespace tavlo::notifications

#include "notifications/AppNotificationsCard.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "capabilities/SystemCapabilityCard.h"
#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "notifications/AppNotificationCapability.h"
#include "notifications/CardParts.h"
#include "notifications/VisibleNotificationCapture.h"
#include "ui/Labels.h"

namespace tavlo::notifications {
namespace {

constexpr int padding = 14;

}  // namespace

AppNotificationsCard::AppNotificationsCard(AppNotificationCapability& model, VisibleNotificationCapture& capture,
                                           AppNotificationsCardActions actions, bool expanded, QWidget* parent)
    : QWidget(parent), model_(model), capture_(capture), actions_(std::move(actions)), expanded_(expanded) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);

    header_ = new QPushButton(this);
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
    });
    connect(&model_, &AppNotificationCapability::changed, this, &AppNotificationsCard::showSources);
    connect(&capture_, &VisibleNotificationCapture::changed, this, &AppNotificationsCard::showSources);
    showSources();
}

void AppNotificationsCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    model_.refresh();
}

void AppNotificationsCard::paintEvent(QPaintEvent*) {
    capabilities::paintCardBackground(*this);
}

QWidget* AppNotificationsCard::row(const QString& id) const {
    return details_->findChild<QWidget*>(QStringLiteral("source:") + id);
}

void AppNotificationsCard::showHeader() {
    header_->setText(core::localized("Uygulama bildirimleri") + QStringLiteral("    ") +
                     core::localized("%1 açık").arg(model_.enabled().size()) + QStringLiteral("  ") +
                     (expanded_ ? QStringLiteral("▴") : QStringLiteral("▾")));
    header_->setAccessibleDescription(expanded_ ? core::localized("Açık") : core::localized("Kapalı"));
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

void AppNotificationsCard::showSources() {
    clearRows(*rows_);
    for (const AppNoticeSource& source : model_.sources()) {
        rows_->addWidget(cardDivider(details_));
        auto* line = new QWidget(details_);
        line->setObjectName(QStringLiteral("source:") + source.id);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        auto* name = new QLabel(core::ZiboStoredText::display(source.name), line);
        name->setObjectName(QStringLiteral("name"));
        // An added source is named after the application's own desktop entry.
        name->setTextFormat(Qt::PlainText);
        texts->addWidget(name);
        QLabel* status = cardCaption(sourceStatus(source), line);
        status->setObjectName(QStringLiteral("status"));
        texts->addWidget(status);
        layout->addLayout(texts, 1);
        const QString id = source.id;
        // Each control changes the model, which rebuilds the rows: its call waits until the click has returned.
        if (!model_.url(source)) {
            auto* choose = new QPushButton(core::localized("Uygulama seç"), line);
            choose->setObjectName(QStringLiteral("choose"));
            connect(
                choose, &QPushButton::clicked, this, [this, id] { model_.chooseApplication(id); },
                Qt::QueuedConnection);
            layout->addWidget(choose);
        } else {
            auto* toggle = new QCheckBox(line);
            toggle->setObjectName(QStringLiteral("switch"));
            toggle->setAccessibleName(source.name);
            toggle->setChecked(model_.enabled().contains(id) || model_.waitingForAccess().contains(id));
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
        if (!AppNoticeSource::isCatalogId(id)) {
            auto* remove = new QAction(core::localized("Listeden kaldır"), line);
            connect(
                remove, &QAction::triggered, this, [this, id] { model_.remove(id); }, Qt::QueuedConnection);
            line->addAction(remove);
        }
        rows_->addWidget(line);
    }
    showHeader();
}

}  // namespace tavlo::notifications

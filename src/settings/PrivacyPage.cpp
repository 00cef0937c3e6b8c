#include "settings/PrivacyPage.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Localization.h"
#include "settings/AssistantSettings.h"
#include "settings/PageFrame.h"
#include "settings/PermissionStatus.h"
#include "settings/SearchFolderList.h"
#include "settings/SettingsSystem.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/MessageBanner.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/StatusPill.h"

namespace tavlo::settings {
PermissionRow::PermissionRow(const QString& title, const QString& symbol, const QString& detail, QWidget* parent)
    : QWidget(parent), title_(title) {
    auto* accessory = new QWidget;
    auto* stack = new QVBoxLayout(accessory);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    pill_ = new ui::kit::StatusPill(true, accessory);
    pill_->setObjectName(QStringLiteral("statusPill"));
    stack->addWidget(pill_, 0, Qt::AlignRight);
    grant_ = linkButton(
        core::localized("İzin ver"), 11, [this] { emit requested(); }, accessory);
    grant_->setObjectName(QStringLiteral("grant"));
    grant_->setAccessibleName(core::localized("%1: izin ver").arg(title));
    stack->addWidget(grant_, 0, Qt::AlignRight);
    settings_ = linkButton(
        core::localized("Masaüstü ayarları"), 11, [this] { emit settingsRequested(); }, accessory);
    settings_->setObjectName(QStringLiteral("openSettings"));
    settings_->setAccessibleName(core::localized("%1: masaüstü ayarlarını aç").arg(title));
    stack->addWidget(settings_, 0, Qt::AlignRight);
    row_ = new ui::kit::SettingsRow(symbol, title, detail, accessory, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row_);
}

void PermissionRow::setStatus(const QString& status) {
    const PermissionClass kind = classify(status);
    const ui::kit::StatusTone tone = kind == PermissionClass::granted   ? ui::kit::tones::granted
                                     : kind == PermissionClass::pending ? ui::kit::tones::pending
                                                                        : ui::kit::tones::caution;
    const QString symbol = kind == PermissionClass::granted   ? QStringLiteral("checkmark.circle.fill")
                           : kind == PermissionClass::pending ? QStringLiteral("questionmark.circle")
                                                              : QStringLiteral("exclamationmark.circle.fill");
    pill_->setState(status, symbol, tone);
    row_->tile()->setTint(
        ui::kit::colour(kind == PermissionClass::granted ? ui::ColourRole::green : ui::ColourRole::gray));
    asks_ = kind != PermissionClass::granted && status != core::localized("Kontrol ediliyor");
    grant_->setVisible(asks_);
    settings_->setVisible(!asks_);
}

void PermissionRow::setUnavailable(const QString& status) {
    pill_->setState(status, QStringLiteral("exclamationmark.circle.fill"), ui::kit::tones::caution);
    row_->tile()->setTint(ui::kit::colour(ui::ColourRole::gray));
    asks_ = false;
    grant_->setVisible(false);
    settings_->setVisible(false);
}

QAbstractButton* PermissionRow::action() const {
    return asks_ ? grant_ : settings_;
}

PrivacyPage::PrivacyPage(PrivacyPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(20);
    notice_ = new ui::kit::MessageBanner(ui::font(12), QMargins(10, 10, 10, 10), this);
    notice_->setObjectName(QStringLiteral("systemSettingsNote"));
    column->addWidget(notice_);
    column->addWidget(permissionsSection());
    column->addWidget(foldersSection());
    column->addWidget(sharingSection());

    connect(&services_.system, &SettingsSystem::changed, this, &PrivacyPage::followNotice);
    connect(&services_.assistant, &AssistantSettings::changed, this, &PrivacyPage::showFolders);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible()) refresh();
    });
    followNotice();
    showFolders();
}

QWidget* PrivacyPage::permissionsSection() {
    auto* section = new ui::kit::SettingsSection(
        core::localized("Bu bilgisayardaki izinler"),
        core::localized("Takvim etkinlikleri, görevler ve Zibo’nun bildirim izni Bildirimler sayfasında, açıp "
                        "kapattığın yerde. İzni kaldırmak için masaüstü ayarlarını kullan."));
    screen_ = new PermissionRow(
        core::localized("Ekran kaydı"), QStringLiteral("rectangle.dashed.badge.record"),
        core::localized("Pencerenin görüntüsünü almak için. Yalnız sen istediğinde ve senin başlattığın canlı sohbet "
                        "boyunca, ekran kenarı ışıldarken bakılır; arka planda kayıt yapılmaz. Kullanan: Zibo AI’nin "
                        "ekrana bakması, canlı sohbette ekranı izleme ve bilgisayarı kullanma."));
    screen_->setObjectName(QStringLiteral("screenPermission"));
    connect(screen_, &PermissionRow::requested, this, [this] {
        requestLater([this] {
            if (!services_.permissions.requestScreenCapture()) openPane(QStringLiteral("Privacy_ScreenCapture"));
        });
    });
    connect(screen_, &PermissionRow::settingsRequested, this,
            [this] { openPane(QStringLiteral("Privacy_ScreenCapture")); });

    accessibility_ = new PermissionRow(
        core::localized("Erişilebilirlik"), QStringLiteral("hand.point.up.left.fill"),
        core::localized("Öndeki pencerenin düğmelerini ve metnini okumak, onayladığın tıklama ve yazma işlemleri ve "
                        "seçtiğin uygulamaların bildirimlerini okumak için. Parola uygulamaları okunmaz. Kullanan: "
                        "Zibo AI’nin pencereyi okuması ve bilgisayarı kullanması, Bildirimler → Uygulamalar."));
    accessibility_->setObjectName(QStringLiteral("accessibilityPermission"));
    // No prompt exists: the desktop's accessibility settings are where it is switched on.
    connect(accessibility_, &PermissionRow::requested, this,
            [this] { requestLater([this] { openPane(QStringLiteral("Privacy_Accessibility")); }); });
    connect(accessibility_, &PermissionRow::settingsRequested, this,
            [this] { openPane(QStringLiteral("Privacy_Accessibility")); });

    microphone_ = new PermissionRow(
        core::localized("Mikrofon"), QStringLiteral("mic.fill"),
        core::localized("Sen sesli konuşmayı başlattığında sesini almak için. Kullanan: sesli sohbet, canlı sohbet "
                        "ve Zibo Meet."));
    microphone_->setObjectName(QStringLiteral("microphonePermission"));
    connect(microphone_, &PermissionRow::requested, this, [this] {
        requestLater([this] {
            if (microphoneAccess_ == platform::MicrophoneAccess::notDetermined) {
                services_.permissions.requestMicrophone();
            } else {
                openPane(QStringLiteral("Privacy_Microphone"));
            }
        });
    });
    connect(microphone_, &PermissionRow::settingsRequested, this,
            [this] { openPane(QStringLiteral("Privacy_Microphone")); });

    // What shows until the first read answers.
    screen_->setStatus(core::localized("İzin gerekli"));
    accessibility_->setStatus(core::localized("İzin gerekli"));
    microphone_->setStatus(core::localized("Kontrol ediliyor"));
    section->addWidget(screen_);
    section->addWidget(new ui::kit::SettingsDivider(47));
    section->addWidget(accessibility_);
    section->addWidget(new ui::kit::SettingsDivider(47));
    section->addWidget(microphone_);
    return section;
}

QWidget* PrivacyPage::foldersSection() {
    auto* section = new ui::kit::SettingsSection(core::localized("Dosya erişimi"));
    folders_ = new QWidget;
    folders_->setObjectName(QStringLiteral("searchFolders"));
    auto* column = new QVBoxLayout(folders_);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);
    column->addWidget(new ui::kit::KitLabel(core::localized("Yalnızca senin seçtiğin dosya ve klasörler"),
                                            ui::font(13, QFont::Medium), ui::ColourRole::text));
    column->addWidget(
        ui::kit::wrappingLabel(core::localized("Dosya ve görselleri sohbetten seçersin. Zibo dosya aramasını aşağıdaki "
                                               "klasörlerde yapar; diskin tamamına erişim gerekmez."),
                               ui::font(11), ui::ColourRole::secondaryText, nullptr));
    noFolders_ = ui::kit::wrappingLabel(core::localized("Dosya araması için klasör seçilmedi."), ui::font(11),
                                        ui::ColourRole::secondaryText, nullptr);
    noFolders_->setObjectName(QStringLiteral("noSearchFolders"));
    column->addWidget(noFolders_);
    folderModel_ = new SearchFolderModel(folders_);
    folderList_ = new SearchFolderView;
    folderList_->setModel(folderModel_);
    connect(&folderList_->folderDelegate(), &SearchFolderDelegate::removeRequested, this,
            [this](const QString& path) { services_.assistant.removeSearchFolder(path); });
    column->addWidget(folderList_);
    auto* choose = smallButton(core::localized("Arama klasörü seç"), folders_);
    choose->setObjectName(QStringLiteral("chooseSearchFolder"));
    connect(choose, &QPushButton::clicked, this, [this] { services_.assistant.chooseFolder(); });
    column->addWidget(choose, 0, Qt::AlignLeft);
    section->addWidget(folders_);
    return section;
}

QWidget* PrivacyPage::sharingSection() {
    auto* section = new ui::kit::SettingsSection(core::localized("AI ile ne paylaşılır?"));
    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(8);
    const QString first =
        core::localized(
            "Sistem izni, AI’a paylaşım onayı değildir. Gönderdiğin mesajlar ve ekler yanıt üretmek için "
            "Zibo sunucusu üzerinden OpenAI’a iletilir.") +
        u' ' +
        core::localized(
            "İsteğinin türü ve sınırlı araç sonuçları, doğru aracı seçmek ve sonucu denetlemek için Zibo "
            "sunucusunun kullandığı bir dış karar hizmetinde yapılandırılmış kararlara dönüştürülebilir.") +
        u' ' +
        core::localized(
            "Sesli konuşmada sesin yazıya çevrilmek üzere gönderilir. Model ekranı veya bir dosyanın "
            "tamamını istediğinde ayrıca onayın sorulur.");
    const QString second =
        core::localized(
            "Çekmece aramasında eşleşen öğelerin adları, bağlantıları ve kısa not parçaları; dosya "
            "aramasında ise sonuç adları ve kısa metinler AI sağlayıcılarına iletilebilir.") +
        u' ' + core::localized("Ham ekran görüntüsü ve okunan bir dosyanın tamamı bu karar hizmetine gönderilmez.") +
        u' ' + core::localized("Erişimi kaldırmak, daha önce gönderdiğin içerikleri silmez.");
    for (const QString& paragraph : {first, second})
        column->addWidget(ui::kit::wrappingLabel(paragraph, ui::font(11), ui::ColourRole::secondaryText, texts));
    section->addWidget(texts);
    return section;
}

void PrivacyPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) refresh();
}

void PrivacyPage::refresh() {
    QPointer<PrivacyPage> self(this);
    // Reads may overlap; each shows what it read, so the last to answer wins.
    services_.permissions.read([self](platform::PrivacyStates states) {
        if (self) self->showStates(states);
    });
}

void PrivacyPage::showStates(const platform::PrivacyStates& states) {
    const QString granted = core::localized("İzin verildi");
    const QString needed = core::localized("İzin gerekli");
    // The capture reads the X server's windows; another display server (a Wayland platform the user chose) has no
    // grant that would make it work.
    if (states.screenCapture) {
        screen_->setStatus(granted);
    } else {
        screen_->setUnavailable(core::localized("X11 ekranı gerekli"));
    }
    accessibility_->setStatus(states.accessibility ? granted : needed);
    microphoneAccess_ = states.microphone;
    microphone_->setStatus(microphoneStatus(states.microphone));
}

void PrivacyPage::requestLater(const std::function<void()>& request) {
    request();
    services_.scheduler.singleShot(kRequestRereadDelay, this, [this] { refresh(); });
}

void PrivacyPage::openPane(const QString& pane) {
    services_.system.openSystemSettings(privacyPaneLink(pane));
}

void PrivacyPage::followNotice() {
    const QString note = services_.system.systemSettingsNote();
    notice_->setMessage(note, QStringLiteral("display.2"), ui::kit::tones::caution, 0.1);
    notice_->setVisible(!note.isEmpty());
}

void PrivacyPage::showFolders() {
    const QStringList folders = services_.assistant.searchFolders();
    folderModel_->setRows(folders);
    noFolders_->setVisible(folders.isEmpty());
    folderList_->setVisible(!folders.isEmpty());
}

}  // namespace tavlo::settings

#include "settings/AccountPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "server/MokuAccount.h"
#include "settings/AccountAvatar.h"
#include "settings/PageFrame.h"
#include "settings/ProfilePreferencesView.h"
#include "settings/SettingsSync.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsCard.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/SettingsTheme.h"

namespace tavlo::settings {
namespace {

QPushButton* namedButton(const QString& title, const QString& name) {
    QPushButton* button = smallButton(title);
    button->setObjectName(name);
    return button;
}

}  // namespace

AccountPage::AccountPage(AccountPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(header());
    column->addWidget(buildSyncSection());
    profile_ = new ProfilePreferencesView(services_.account, false, this);
    column->addWidget(profile_);
    logoutRow_ = new QWidget(this);
    auto* line = new QHBoxLayout(logoutRow_);
    line->setContentsMargins(0, 0, 0, 0);
    line->addStretch(1);
    logout_ = new QPushButton(core::localized("Hesaptan çık…"), logoutRow_);
    logout_->setObjectName(QStringLiteral("logout"));
    connect(logout_, &QPushButton::clicked, this, [this] { services_.confirmLogout(); });
    line->addWidget(logout_);
    column->addWidget(logoutRow_);

    connect(&services_.account, &server::MokuAccount::changed, this, &AccountPage::follow);
    connect(&services_.sync, &SettingsSync::changed, this, &AccountPage::follow);
    follow();
}

QWidget* AccountPage::header() {
    auto* card = new ui::kit::SettingsCard(this);
    auto* inside = new QWidget(card);
    auto* row = new QHBoxLayout(inside);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    avatar_ = new AccountAvatar(services_.brand, 56, 24, 9, inside);
    row->addWidget(avatar_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    title_ = new ui::kit::KitLabel(QString(), ui::font(16, QFont::DemiBold), ui::ColourRole::text, inside);
    title_->setObjectName(QStringLiteral("accountTitle"));
    texts->addWidget(title_);
    second_ = ui::kit::wrappingLabel(QString(), ui::font(12), ui::ColourRole::secondaryText, inside);
    second_->setObjectName(QStringLiteral("accountSecondLine"));
    texts->addWidget(second_);
    // The lime itself is a fill: as text it reads only on the dark window, so the allowance takes its text shade.
    allowance_ = new ui::kit::KitLabel(QString(), ui::font(11.5, QFont::Medium), ui::ColourRole::accentText, inside);
    allowance_->setObjectName(QStringLiteral("accountAllowance"));
    texts->addWidget(allowance_);
    row->addLayout(texts, 1);
    auto* signIn =
        new ui::kit::PrimaryButton(core::localized("Giriş yap"), ui::kit::PrimaryButton::Look::settings, inside);
    signIn->setObjectName(QStringLiteral("signIn"));
    connect(signIn, &QAbstractButton::clicked, this, [this] { services_.signIn(); });
    signIn_ = signIn;
    row->addWidget(signIn_, 0, Qt::AlignVCenter);
    card->addWidget(inside);
    return card;
}

QWidget* AccountPage::buildSyncSection() {
    syncSection_ = new ui::kit::SettingsSection(
        core::localized("Eşitleme"),
        core::localized("Dosyaların içeriği yüklenmez. Bildirim geçmişi ve bilgisayar izinleri bu cihazda kalır."),
        this);
    // Labelled before the row is made, so that it is read by its own text rather than by the row's title.
    syncButton_ = namedButton(core::localized("Eşitlemeyi aç…"), QStringLiteral("syncButton"));
    connect(syncButton_, &QPushButton::clicked, this, [this] {
        if (services_.account.workspaceSyncEnabled()) {
            services_.sync.synchronize();
        } else {
            confirmWorkspaceSync();
        }
    });
    syncRow_ = new ui::kit::SettingsRow(QStringLiteral("icloud.fill"), core::localized("Her bilgisayarda aynı çekmece"),
                                        QString(), syncButton_);
    syncRow_->tile()->setTint(ui::kit::colour(ui::ColourRole::blue));
    syncSection_->addWidget(syncRow_);

    conflictDivider_ = new ui::kit::SettingsDivider(47);
    syncSection_->addWidget(conflictDivider_);
    auto* choices = new QWidget;
    auto* pair = new QHBoxLayout(choices);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(6);
    useRemote_ = namedButton(core::localized("Buluttakini kullan"), QStringLiteral("useAccountLayout"));
    keepLocal_ = namedButton(core::localized("Bu bilgisayardakini kaydet"), QStringLiteral("keepThisLayout"));
    connect(useRemote_, &QPushButton::clicked, this, [this] { services_.sync.resolveConflict(false); });
    connect(keepLocal_, &QPushButton::clicked, this, [this] { services_.sync.resolveConflict(true); });
    pair->addWidget(useRemote_);
    pair->addWidget(keepLocal_);
    conflictRow_ = new ui::kit::SettingsRow(QStringLiteral("exclamationmark.triangle.fill"),
                                            core::localized("İki farklı düzen var"),
                                            core::localized("Hangisinin kalacağını seç. Seçmediğin düzendeki "
                                                            "öğeler buradan kalkar; iki düzen de önce bu "
                                                            "bilgisayarda, çekmece kayıtlarının yanındaki "
                                                            "“workspaces” klasörüne yedeklenir."),
                                            choices);
    conflictRow_->tile()->setTint(ui::kit::colour(ui::ColourRole::orange));
    syncSection_->addWidget(conflictRow_);
    return syncSection_;
}

QWidget* AccountPage::signInButton() const {
    return signIn_;
}

void AccountPage::confirmWorkspaceSync() {
    if (syncConfirmation_) return;
    server::MokuAccount& account = services_.account;
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setText(core::localized("Çekmece hesabına kaydedilsin mi?"));
    box->setInformativeText(
        core::localized("Klasörler, not metinleri, bağlantılar, dosya adları ve yolları, uygulama bilgileri, sıralama "
                        "ve son açık bölüm %1 sunucusunda %2 hesabına gönderilecek. Dosyaların içeriği yüklenmez. "
                        "Bildirim geçmişi ve bilgisayar izinleri bu cihazda kalır.")
            .arg(account.workspaceSyncOrigin(), account.email()));
    QPushButton* enable = box->addButton(core::localized("Eşitlemeyi aç"), QMessageBox::AcceptRole);
    enable->setObjectName(QStringLiteral("enableSync"));
    box->setEscapeButton(box->addButton(core::localized("Şimdi değil"), QMessageBox::RejectRole));
    connect(enable, &QPushButton::clicked, this, [this] { services_.account.enableWorkspaceSync(); });
    syncConfirmation_ = box;
    box->open();
}

void AccountPage::follow() {
    const server::MokuAccount& account = services_.account;
    const bool signedIn = account.signedIn();
    title_->setText(!signedIn                  ? core::localized("Zibo’yla tanış")
                    : account.name().isEmpty() ? core::localized("Zibo hesabın")
                                               : account.name());
    second_->setText(signedIn ? account.email() : core::localized("Zibo AI, Zibo Meet ve eşitleme için giriş yap."));
    allowance_->setText(account.freeUsageLabel());
    allowance_->setVisible(signedIn);
    avatar_->setInitial(signedIn ? accountInitial(account.name()) : QString());
    signIn_->setVisible(!signedIn);

    const bool sync = account.workspaceSyncEnabled();
    syncSection_->setVisible(signedIn);
    syncRow_->setDetail(sync ? services_.sync.syncStatus()
                             : core::localized("Klasörlerin, notların, bağlantıların ve sıralaman hesabınla geri "
                                               "gelsin."));
    syncButton_->setText(sync ? core::localized("Şimdi eşitle") : core::localized("Eşitlemeyi aç…"));
    const bool conflict = sync && services_.sync.syncConflict();
    conflictDivider_->setVisible(conflict);
    conflictRow_->setVisible(conflict);
    // A second press while a resolution runs would resolve twice; a failure enables them again.
    const bool resolving = services_.sync.resolvingConflict();
    useRemote_->setEnabled(!resolving);
    keepLocal_->setEnabled(!resolving);

    profile_->setVisible(signedIn);
    logoutRow_->setVisible(signedIn);
    logout_->setEnabled(!account.busy());
}

}  // namespace tavlo::settings

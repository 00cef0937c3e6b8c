#include "onboarding/welcome/ReadyPage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/Preferences.h"
#include "core/ZiboLanguage.h"
#include "onboarding/MokuOnboardingGate.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "server/MokuAccount.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"

namespace tavlo::onboarding::welcome {

namespace {

QPushButton* plainButton(const QString& title, server::MokuAccount& account, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    showFocusRing(*button);
    disableWhileBusy(button, account);
    return button;
}

}  // namespace

ReadyPage::ReadyPage(WelcomeContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    server::MokuAccount& account = context.services.account;
    QVBoxLayout* column = pageColumn(this);
    heading_ = new PageHeading(
        QString(), core::localized("Dört çalışma alanın hazır. İhtiyacın olduğunda Zibo hep elinin altında."), this);
    column->addWidget(heading_);

    const QFont callout = ui::font(TextStyle::callout);
    auto* areas = new QVBoxLayout;
    areas->setSpacing(8);
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("tray"), core::localized("Çekmece · Projelerin ve sık kullandıkların")},
        {QStringLiteral("sparkles"), core::localized("Zibo AI · Ekran, araştırma, dosya bulma ve görevler")},
        {QStringLiteral("person.2.wave.2"),
         core::localized("Zibo Meet · Toplantı kaydı, özet, kararlar ve yapılacaklar")},
        {QStringLiteral("bell"), core::localized("Bildirimler · Seçtiğin haberlerin geçmişi")},
    };
    for (const auto& [symbol, text] : rows)
        areas->addWidget(new SymbolLabel(symbol, text, callout, ui::ColourRole::text, this));
    column->addLayout(areas);

    profile_ = new SymbolLabel(QStringLiteral("person"), QString(), callout, ui::ColourRole::text, this);
    tone_ = new SymbolLabel(QStringLiteral("bubble.left"), QString(), callout, ui::ColourRole::text, this);
    counts_ = new SymbolLabel(QStringLiteral("checkmark.circle"), QString(), callout, ui::ColourRole::text, this);
    moved_ = new SymbolLabel(QStringLiteral("folder"), QString(), callout, ui::ColourRole::text, this);
    for (QWidget* line : {profile_, tone_, counts_, moved_}) column->addWidget(line);
    column->addWidget(
        ui::kit::wrappingLabel(core::localized("Tercihlerini ve izinlerini Ayarlar’dan değiştirebilirsin."),
                               ui::font(TextStyle::caption), ui::ColourRole::secondaryText, this));

    open_ = primaryButton(core::localized("Zibo’yu aç"), account, this);
    connect(open_, &QAbstractButton::clicked, this, &ReadyPage::open);
    column->addWidget(open_);
    edit_ = plainButton(core::localized("Tercihlerimi düzenle"), account, this);
    connect(edit_, &QAbstractButton::clicked, &account, [&account] { account.setStep(server::MokuAccount::Profile); });
    logout_ = plainButton(core::localized("Hesaptan çık"), account, this);
    connect(logout_, &QAbstractButton::clicked, &account, &server::MokuAccount::logout);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addWidget(edit_);
    buttons->addWidget(logout_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(&account, &server::MokuAccount::changed, this, &ReadyPage::follow);
    follow();
}

void ReadyPage::follow() {
    const server::MokuAccount& account = context_.services.account;
    heading_->title()->setText(account.name().isEmpty() ? core::localized("Zibo hazır!")
                                                        : core::localized("Hazırız, %1!").arg(account.name()));
    profile_->setText(core::localized("%1 · %2 yaş").arg(account.profession(), account.age()));
    tone_->setText(core::ZiboStoredText::display(account.tone()));
    counts_->setText(core::localized("%1 uygulama · %2 bildirim kaynağı")
                         .arg(account.favoriteAppPaths().size())
                         .arg(account.notificationAppIDs().size()));
    // The preparation moved the user's own files: where to, and the way back.
    moved_->setText(account.movedIntoDrawerText());
    moved_->setVisible(account.movedIntoDrawer() > 0);
}

void ReadyPage::open() {
    // Read afresh: a sign-out elsewhere may have reopened the setup meanwhile.
    if (!MokuOnboardingGate::completed.read(context_.services.preferences)) {
        context_.services.account.setStep(server::MokuAccount::Profile);
        return;
    }
    context_.close();
    context_.services.neighbours.bringZiboToFront();
}

}  // namespace tavlo::onboarding::welcome

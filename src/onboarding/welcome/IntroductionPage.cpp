#include "onboarding/welcome/IntroductionPage.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "server/MokuAccount.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"

namespace tavlo::onboarding::welcome {

IntroductionPage::IntroductionPage(WelcomeContext& context, QWidget* parent) : QWidget(parent) {
    server::MokuAccount& account = context.services.account;
    QVBoxLayout* column = pageColumn(this);
    column->addWidget(new PageHeading(
        core::localized("Merhaba, ben Zibo."),
        core::localized("Bilgisayarında çalışırken dört sakin alanla her şeyi elinin altında tutalım."), this));

    auto* pillars = new QVBoxLayout;
    pillars->setContentsMargins(0, 6, 0, 6);
    pillars->setSpacing(10);
    const struct {
        QString title;
        QString symbol;
        QString detail;
    } rows[] = {
        {core::localized("Çekmece"), QStringLiteral("tray"),
         core::localized("Proje klasörlerinde dosyalarını, bağlantılarını ve notlarını bir arada tut.")},
        {QStringLiteral("Zibo AI"), QStringLiteral("sparkles"),
         core::localized("Ekranını anlasın, dosyanı bulsun, araştırsın ve birlikte iş yapsın.")},
        {QStringLiteral("Zibo Meet"), QStringLiteral("person.2.wave.2"),
         core::localized("Toplantılarını kaydetsin; özet, kararlar ve yapılacakları çıkarsın.")},
        {core::localized("Bildirimler"), QStringLiteral("bell"),
         core::localized("Uygulama haberlerini, anımsatıcıları ve bilgisayar durumunu tek yerde takip et.")},
    };
    for (const auto& row : rows) pillars->addWidget(new PillarRow(row.title, row.detail, row.symbol, this));
    column->addLayout(pillars);

    column->addWidget(
        ui::kit::wrappingLabel(core::localized("İlk hesabında 20 AI hakkı. Hakların bitse de çekmeceni ve "
                                               "yerel özellikleri kullanmaya devam edebilirsin."),
                               ui::font(TextStyle::caption), ui::ColourRole::secondaryText, this));

    auto* start = primaryButton(core::localized("Başlayalım"), account, this);
    connect(start, &QAbstractButton::clicked, &account, &server::MokuAccount::begin);
    start_ = start;
    column->addWidget(start_);

    if (context.services.neighbours.notificationTestsEnabled()) {
        test_ = new QPushButton(core::localized("Bildirim yakalama testini aç"), this);
        connect(test_, &QAbstractButton::clicked, &context.state, &WelcomeState::notificationTestRequested);
        column->addWidget(test_, 0, Qt::AlignLeft);
    }
}

}  // namespace tavlo::onboarding::welcome

#include "onboarding/welcome/MeetingPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "ui/Typography.h"

namespace tavlo::onboarding::welcome {

MeetingPage::MeetingPage(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* column = pageColumn(this);
    column->addWidget(new PageHeading(core::localized("Toplantını Zibo’ya bırak."),
                                      core::localized("Zibo Meet, seçtiğin toplantı uygulamasının sesini ve "
                                                      "mikrofonunu kaydeder; görüşme bitince sonucu düzenli bir "
                                                      "çalışma notuna dönüştürür."),
                                      this));
    auto* pillars = new QVBoxLayout;
    pillars->setSpacing(10);
    const struct {
        QString symbol;
        QString title;
        QString detail;
    } rows[] = {
        {QStringLiteral("record.circle"), core::localized("Sen başlatırsın"),
         core::localized(
             "Zibo kendiliğinden dinlemez. Kaydı başlatabilir, duraklatabilir ve istediğin anda bitirebilirsin.")},
        {QStringLiteral("checklist"), core::localized("Önemli olanı çıkarır"),
         core::localized("Özet, kararlar ve yapılacaklar tek toplantı kartında hazırlanır.")},
        {QStringLiteral("waveform"), core::localized("Sonradan dönersin"),
         core::localized("Ses kaydını dinleyebilir, notu düzenleyebilir ve geçmiş toplantılarında arayabilirsin.")},
    };
    for (const auto& row : rows) pillars->addWidget(new PillarRow(row.title, row.detail, row.symbol, this));
    column->addLayout(pillars);
    column->addWidget(
        new SymbolLabel(QStringLiteral("lock.shield"),
                        core::localized("Kayıt, mikrofonu ve toplantı uygulamasının sesini ses sunucusundan (PipeWire "
                                        "veya PulseAudio) alır; ayrı bir izin istenmez."),
                        ui::font(TextStyle::caption), ui::ColourRole::secondaryText, this));
    column->addWidget(accentLabel(core::localized("30 dakikaya kadar · Her toplantı özeti 1 AI hakkı"),
                                  ui::font(TextStyle::caption, QFont::Medium), this));
}

}  // namespace tavlo::onboarding::welcome

#include "onboarding/welcome/AssistantPage.h"

#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "server/MokuAccount.h"
#include "settings/ProfilePreferencesView.h"
#include "settings/ZiboAssistantPreferences.h"

namespace tavlo::onboarding::welcome {

AssistantPage::AssistantPage(WelcomeContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    server::MokuAccount& account = context.services.account;
    QVBoxLayout* column = pageColumn(this);
    column->addWidget(new PageHeading(
        core::localized("Zibo AI sana nasıl yardımcı olsun?"),
        core::localized("Konuşma tarzını, sesli görevleri ve kişisel hafızayı ayarla. Bunları sonra Zibo AI "
                        "ayarlarından değiştirebilirsin."),
        this));

    // The stored values are the settings' tones, in the same order.
    const QStringList& tones = settings::ProfilePreferencesView::tones();
    const std::pair<QString, QString> looks[] = {
        {QStringLiteral("text.alignleft"), core::localized("Kısa yanıtlar, doğrudan konuya.")},
        {QStringLiteral("bubble.left"), core::localized("Samimi ve anlaşılır bir sohbet.")},
        {QStringLiteral("sparkles"), core::localized("Hafif esprili, daha neşeli yanıtlar.")},
    };
    auto* choices = new QVBoxLayout;
    choices->setSpacing(10);
    for (qsizetype i = 0; i < tones.size(); ++i) {
        const QString tone = tones[i];
        auto* row = new ChoiceRow(core::ZiboStoredText::display(tone), looks[i].second, looks[i].first, this);
        connect(row, &QAbstractButton::clicked, &account, [&account, tone] { account.setTone(tone); });
        rows_.append(row);
        choices->addWidget(row);
    }
    column->addLayout(choices);
    toneStop_ = new ui::RadioTabStop(
        {rows_.begin(), rows_.end()},
        [this] {
            for (qsizetype i = 0; i < rows_.size(); ++i)
                if (rows_[i]->selected()) return int(i);
            return -1;
        },
        this);

    preferences_ =
        new settings::ZiboAssistantPreferences(context.services.assistant, context.services.preferences, true, this);
    column->addWidget(preferences_);
    connect(&account, &server::MokuAccount::changed, this, &AssistantPage::follow);
    follow();
}

void AssistantPage::follow() {
    const QStringList& tones = settings::ProfilePreferencesView::tones();
    for (qsizetype i = 0; i < rows_.size(); ++i) rows_[i]->setSelected(context_.services.account.tone() == tones[i]);
    toneStop_->follow();
}

}  // namespace tavlo::onboarding::welcome

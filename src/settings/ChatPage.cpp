#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "settings/PageFrame.h"
#include "settings/PreferenceControls.h"
#include "settings/SettingsPages.h"
#include "settings/SettingsView.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"

namespace tavlo::settings {
namespace {

QWidget* browserSection(SettingsView& view) {
    auto* section = new ui::kit::SettingsSection(
        core::localized("Tarayıcı"),
        core::localized("Zibo web sayfalarını burada açar. Sohbette başka bir tarayıcı söylersen o sefer onu "
                        "kullanır; burada henüz seçim yoksa söylediğini hatırlar."));
    QList<ui::kit::SelectOption> options = {{QString(), core::localized("Sistemin varsayılanı")}};
    const auto& browsers = view.services().desktop.browsers;
    if (browsers)
        for (const Browser& browser : browsers()) options.append({browser.id, browser.name});
    auto* picker =
        boundSelect(view.preferences(), Preference::preferredBrowser, core::localized("Tarayıcı"), options, 200);
    section->addWidget(
        new ui::kit::SettingsRow(QStringLiteral("safari"), core::localized("Web sayfalarını aç"), QString(), picker));
    return section;
}

}  // namespace

QWidget* chatPage(SettingsView& view) {
    SettingsServices& services = view.services();
    // Shown each time the page is: memories load once, for a signed-in user.
    if (services.account.signedIn()) services.account.refreshMemories();
    if (view.memoryPresented()) {
        QWidget* manager = placed(view, services.views.memoryManager);
        return manager ? manager : new QWidget;
    }
    PageFrame frame;
    if (QWidget* tone = placedOnCard(view, services.views.tone)) frame.add(tone);
    // The voice section is a section of the kit with its own caption, card and footer.
    if (QWidget* voice = placed(view, services.views.voice)) frame.add(voice);
    if (QWidget* abilities = placedOnCard(view, services.views.assistantAbilities)) frame.add(abilities);
    frame.add(browserSection(view));
    if (QWidget* summary = placed(view, services.views.memorySummary)) frame.add(summary);
    auto* privacy = linkButton(core::localized("İzinleri ve AI ile paylaşılanları gör"), 12,
                               [&view] { view.select(SettingsPage::privacy); });
    privacy->setObjectName(QStringLiteral("privacyLink"));
    frame.column()->addWidget(privacy, 0, Qt::AlignLeft);
    return frame.finish();
}

}  // namespace tavlo::settings

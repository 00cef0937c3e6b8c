#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "settings/NotificationSettingsGroup.h"
#include "settings/PageFrame.h"
#include "settings/PreferenceControls.h"
#include "settings/SettingsPages.h"
#include "settings/SettingsView.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/SettingsToggle.h"

namespace tavlo::settings {
namespace {

QWidget* soundAndHistory(SettingsView& view) {
    SettingsServices& services = view.services();
    auto* section = new ui::kit::SettingsSection(
        QString(), core::localized("Seçtiğin kaynaklardan gelen haberler Bildirimler bölümünde birikir; Zibo AI "
                                   "sohbetin sade kalır."));
    QList<QWidget*> rows;
    if (QWidget* permission = placed(view, services.views.alertPermission)) rows << permission;
    rows << boundToggle(view.preferences(), Preference::mokuNotificationSound, core::localized("Bildirim sesi"),
                        core::localized("Yeni bildirimde kısa bir “pıt” sesi çalar."),
                        QStringLiteral("speaker.wave.2.fill"));
    QLabel* soundNote = failureNote(QStringLiteral("playSoundNote"));
    auto* play = standardButton(core::localized("Çal"), [&services, soundNote] {
        if (!services.desktop.playNotificationSound) return;
        const bool played = services.desktop.playNotificationSound();
        showFailure(*soundNote, played ? QString()
                                       : core::localized("Ses çalınamadı: kullanılabilir bir ses çıkışı yok. Hoparlör "
                                                         "ya da kulaklık bağlayıp yeniden dene."));
    });
    play->setObjectName(QStringLiteral("playSound"));
    // Heard alone, a bare verb says nothing of what it acts on.
    play->setAccessibleName(core::localized("Bildirim sesini çal"));
    auto* soundRow = new QWidget;
    auto* soundColumn = new QVBoxLayout(soundRow);
    soundColumn->setContentsMargins(0, 0, 0, 0);
    soundColumn->setSpacing(0);
    soundColumn->addWidget(
        new ui::kit::SettingsRow(QStringLiteral("play.fill"), core::localized("Sesi dinle"), QString(), play));
    soundColumn->addWidget(soundNote);
    rows << soundRow;
    auto* history = openButton(core::localized("Aç"), [&services] {
        if (services.desktop.orderOutKeyWindow) services.desktop.orderOutKeyWindow();
        services.requests.showNotifications();
    });
    history->setObjectName(QStringLiteral("openHistory"));
    history->setAccessibleName(core::localized("Bildirim geçmişini aç"));
    rows << new ui::kit::SettingsRow(QStringLiteral("clock.arrow.circlepath"), core::localized("Bildirim geçmişi"),
                                     QString(), history);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0) section->addWidget(new ui::kit::SettingsDivider(47));
        section->addWidget(rows.at(i));
    }
    return section;
}

QWidget* sources(SettingsView& view) {
    const PlacedViews& views = view.services().views;
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(ui::kit::headingLabel(core::localized("Bildirim kaynakları"), holder));
    struct Group {
        QString title;
        const char* symbol;
        QString detail;
        QList<const PlacedView*> content;
    };
    const Group groups[] = {
        {core::localized("Uygulamalar"),
         "app.badge.fill",
         core::localized("Bildirim içerikleri, izinler ve uygulama bazında takip durumu"),
         {&views.appNotifications, &views.notificationInbox}},
        {core::localized("Takvim ve anımsatıcılar"),
         "calendar",
         core::localized("Yaklaşan etkinlikler ve zamanı gelen işler"),
         {&views.calendarCard, &views.remindersCard}},
        {core::localized("Bilgisayarın durumu"),
         "laptopcomputer",
         core::localized("Pil, şarj ve ağ bağlantısı"),
         {&views.systemNotifications}},
        {core::localized("Günlük özetler"),
         "sun.horizon.fill",
         core::localized("Sabah planın ve bilgisayarın uykudan dönüşü"),
         {&views.morningSummary, &views.wakeNotifications}},
    };
    for (const Group& group : groups) {
        auto build = [&view, factories = group.content] {
            QList<QWidget*> cards;
            for (const PlacedView* factory : factories) cards << placedOnCard(view, *factory);
            return cards;
        };
        column->addWidget(new NotificationSettingsGroup(group.title, QString::fromLatin1(group.symbol), group.detail,
                                                        build, false, holder));
    }
    auto* note = ui::kit::wrappingLabel(core::localized("Bildirim geçmişi bu bilgisayarda, hesabına özel saklanır."),
                                        ui::font(11), ui::ColourRole::secondaryText, holder);
    note->setContentsMargins(4, 0, 0, 0);
    column->addWidget(note);
    return holder;
}

}  // namespace

QWidget* notificationsPage(SettingsView& view) {
    PageFrame frame;
    frame.add(soundAndHistory(view));
    frame.add(sources(view));
    return frame.finish();
}

}  // namespace tavlo::settings

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Localization.h"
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
#include "vude/VudeVisibility.h"

namespace tavlo::settings {
namespace {

struct WidgetSwitch {
    Preference field;
    QString title;
    QString detail;
    const char* symbol;
};

QWidget* visibleWidgets(SettingsView& view) {
    BoundPreferences& preferences = view.preferences();
    auto* section = new ui::kit::SettingsSection(
        core::localized("Görünür widget’lar"),
        core::localized("Kapatılan widget panelden kaldırılır. Seçimlerin bu bilgisayarda korunur."));
    const WidgetSwitch switches[] = {
        {Preference::homeMusic, core::localized("Müzik"), core::localized("Çalan şarkı ve oynatma kontrolleri."),
         "music.note"},
        {Preference::homeToday, core::localized("Takvim"), core::localized("Bugünün kalan etkinlikleri."), "calendar"},
        {Preference::homeFocus, core::localized("Odak"), core::localized("Odak süresi ve başlatma kontrolleri."),
         "scope"},
        {Preference::homeWeather, core::localized("Hava durumu"), core::localized("Bulunduğun şehirdeki hava durumu."),
         "cloud.sun.fill"},
        {Preference::homeStatus, core::localized("Pil"), core::localized("Pil yüzdesi ve güç kaynağı."), "battery.100"},
    };
    for (const WidgetSwitch& entry : switches) {
        if (entry.field != Preference::homeMusic) section->addWidget(new ui::kit::SettingsDivider(47));
        section->addWidget(
            boundToggle(preferences, entry.field, entry.title, entry.detail, QString::fromLatin1(entry.symbol)));
        if (entry.field != Preference::homeWeather) continue;
        // The city, only while the weather widget is on.
        auto* cityDivider = new ui::kit::SettingsDivider(47);
        auto* city = new ui::kit::SettingsRow(
            QStringLiteral("building.2.fill"), core::localized("Şehir"),
            core::localized("Boş bırakırsan yaklaşık konumun kullanılır."),
            boundTextField(preferences, Preference::weatherCity, core::localized("Örn. İstanbul"), 170));
        city->setObjectName(QStringLiteral("cityRow"));
        section->addWidget(cityDivider);
        section->addWidget(city);
        const auto follow = [&preferences, cityDivider, city] {
            const bool shown = preferences.flag(Preference::homeWeather);
            cityDivider->setVisible(shown);
            city->setVisible(shown);
        };
        QObject::connect(&preferences, &BoundPreferences::changed, city, [follow](Preference field) {
            if (field == Preference::homeWeather) follow();
        });
        follow();
    }
    return section;
}

// What a focus session does while it runs; the session itself starts from the focus widget.
QWidget* focusEffects(BoundPreferences& preferences, const vude::VudeVisibility& systemVude) {
    auto* section = new ui::kit::SettingsSection(
        core::localized("Odak oturumu"),
        core::localized("Açık olanlar bir odak oturumu başlayınca uygulanır, oturum bitince geri alınır."));
    section->setObjectName(QStringLiteral("focusEffects"));
    const WidgetSwitch switches[] = {
        {Preference::focusQuiet, core::localized("Bildirimleri sessize al"),
         core::localized("Oturum sürerken bildirim sesi çalmaz."), "bell.slash"},
        {Preference::focusCompanion, core::localized("Odak arkadaşı"),
         core::localized("Zibo oturum boyunca ekranın köşesinde seninle çalışır."), "person.fill"},
        {Preference::focusSpotlight, core::localized("Odak ışığı"),
         core::localized("Öndeki pencerenin dışında kalan her yer hafifçe karartılır."), "lightbulb"},
        {Preference::focusDoNotDisturb, core::localized("Rahatsız Etmeyin"),
         core::localized("Oturum boyunca masaüstünün bildirim balonları kapatılır."), "moon.stars.fill"},
        {Preference::focusHideChrome, core::localized("Sistem Vude’sini gizle"),
         core::localized("Oturum boyunca sistem Vude’si gizlenir; bitince geri gelir."),
         "rectangle.bottomthird.inset.filled"},
    };
    for (const WidgetSwitch& entry : switches) {
        if (entry.field != Preference::focusQuiet) section->addWidget(new ui::kit::SettingsDivider(47));
        section->addWidget(
            boundToggle(preferences, entry.field, entry.title, entry.detail, QString::fromLatin1(entry.symbol)));
    }
    // The switch is on from the start; where no system Vude can be hidden it says so, as the Vude page does.
    if (const QString reason = systemVude.unreachableReason(); !reason.isEmpty()) {
        auto* note = ui::kit::wrappingLabel(reason, ui::font(11), ui::ColourRole::secondaryText, section);
        note->setObjectName(QStringLiteral("focusSystemVudeNote"));
        note->setContentsMargins(47, 0, 14, 12);
        section->addWidget(note);
    }
    return section;
}

// A section shown only while a widget switch is on.
QWidget* shownWhile(BoundPreferences& preferences, Preference field, QWidget* section) {
    const auto follow = [&preferences, field, section] { section->setVisible(preferences.flag(field)); };
    QObject::connect(&preferences, &BoundPreferences::changed, section, [follow, field](Preference changed) {
        if (changed == field) follow();
    });
    follow();
    return section;
}

}  // namespace

QWidget* widgetsPage(SettingsView& view) {
    BoundPreferences& preferences = view.preferences();
    SettingsDesktop& desktop = view.services().desktop;
    PageFrame frame;
    frame.add(visibleWidgets(view));
    frame.add(focusEffects(preferences, view.services().vude));

    auto* calendar =
        new ui::kit::SettingsSection(core::localized("Takvim erişimi"),
                                     core::localized("Widget’ın görünürlüğü ile takvim erişimi ayrı ayarlardır."));
    calendar->setObjectName(QStringLiteral("calendarAccess"));
    if (QWidget* card = placed(view, view.services().views.calendarCard)) calendar->addWidget(card);
    frame.add(shownWhile(preferences, Preference::homeToday, calendar));

    auto* location =
        new ui::kit::SettingsSection(core::localized("Hava durumu konumu"),
                                     core::localized("Şehir girerek konum izni vermeden de kullanabilirsin."));
    location->setObjectName(QStringLiteral("weatherLocation"));
    QLabel* locationNote = failureNote(QStringLiteral("locationNote"));
    auto* useLocation = standardButton(core::localized("Konumu kullan"), [&desktop, locationNote] {
        if (!desktop.useLocation) return;
        // The page may be built anew before the position and the weather have come.
        desktop.useLocation([note = QPointer<QLabel>(locationNote)](const QString& failure) {
            if (note) showFailure(*note, failure);
        });
    });
    useLocation->setObjectName(QStringLiteral("useLocation"));
    location->addWidget(new ui::kit::SettingsRow(QStringLiteral("location"), core::localized("Yaklaşık konum"),
                                                 core::localized("Şehir alanı boşken konumun kullanılır."),
                                                 useLocation));
    location->addWidget(locationNote);
    frame.add(shownWhile(preferences, Preference::homeWeather, location));

    // Each stored city, and the weather widget turning on, ask for fresh weather;
    // the weather source skips what it fetched recently.
    QObject::connect(&preferences, &BoundPreferences::changed, frame.content(), [&preferences, &desktop](Preference f) {
        const bool ask =
            (f == Preference::weatherCity || f == Preference::homeWeather) && preferences.flag(Preference::homeWeather);
        if (ask && desktop.refreshWeather) desktop.refreshWeather();
    });
    return frame.finish();
}

}  // namespace tavlo::settings

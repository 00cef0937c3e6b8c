#include "settings/VudePage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <cmath>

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
#include "vude/ZiboVudeAppearance.h"
#include "vude/ZiboVudePlacement.h"

namespace tavlo::settings {
namespace {

// The slider's value is the percent the page shows beside it, from %80 to %130 in steps of 5, so a screen reader,
// which reads and sets the bare value, says and sets what the page shows.
constexpr int kSliderMinimum = 80;
constexpr int kSliderMaximum = 130;
constexpr int kSliderStep = 5;

QWidget* sizeAccessory(SettingsView& view) {
    BoundPreferences& preferences = view.preferences();
    auto* holder = new QWidget;
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* slider = new QSlider(Qt::Horizontal, holder);
    slider->setObjectName(QStringLiteral("vudeScale"));
    slider->setRange(kSliderMinimum, kSliderMaximum);
    slider->setSingleStep(kSliderStep);
    slider->setPageStep(kSliderStep);
    slider->setFixedWidth(140);
    slider->setAccessibleName(core::localized("Vude boyutu"));
    line->addWidget(slider);
    QFont digits = ui::font(13);
    digits.setStyleHint(QFont::Monospace);
    auto* percent = new ui::kit::KitLabel(QString(), digits, ui::ColourRole::text, holder);
    percent->setObjectName(QStringLiteral("scalePercent"));
    percent->setFixedWidth(45);
    line->addWidget(percent);
    line->addWidget(standardButton(
        core::localized("Sıfırla"), [&preferences] { preferences.set(Preference::vudeScale, 1.0); }, holder));
    const auto follow = [&preferences, slider, percent] {
        const double scale = preferences.real(Preference::vudeScale);
        percent->setText(scalePercent(scale));
        const QSignalBlocker quiet(slider);
        slider->setValue(int(std::lround(scale * 100)));
    };
    // A value between two steps (dragged, or set by a screen reader) goes to the nearer step, and the slider with it.
    QObject::connect(slider, &QSlider::valueChanged, holder, [&preferences, follow](int percent) {
        preferences.set(Preference::vudeScale, std::lround(double(percent) / kSliderStep) * kSliderStep / 100.0);
        follow();
    });
    QObject::connect(&preferences, &BoundPreferences::changed, holder, [follow](Preference field) {
        if (field == Preference::vudeScale) follow();
    });
    follow();
    return holder;
}

QWidget* placeSection(SettingsView& view) {
    BoundPreferences& preferences = view.preferences();
    SettingsDesktop& desktop = view.services().desktop;
    auto* section = new ui::kit::SettingsSection(
        core::localized("Konum"),
        core::localized("Vude’nin tutma alanını sürükleyerek taşıyabilirsin. Kenara yaklaştırınca o kenara yerleşir; "
                        "diğer konumlar Serbest olarak kaydedilir."));
    const auto screens = [&desktop] { return desktop.screenNames ? desktop.screenNames() : QStringList(); };
    auto* screen = boundSelect(preferences, Preference::islandScreen, core::localized("Ekran"),
                               screenOptions(screens(), preferences.text(Preference::islandScreen)), 220);
    QObject::connect(&preferences, &BoundPreferences::changed, screen, [&preferences, screen, screens](Preference f) {
        if (f == Preference::islandScreen)
            screen->setOptions(screenOptions(screens(), preferences.text(Preference::islandScreen)));
    });
    section->addWidget(
        new ui::kit::SettingsRow(QStringLiteral("display"), core::localized("Ekran"), QString(), screen));
    section->addWidget(new ui::kit::SettingsDivider(47));

    QList<ui::kit::SelectOption> placements;
    for (const vude::ZiboVudePlacement placement : vude::placement::all)
        placements.append({vude::placement::rawValue(placement), vude::placement::title(placement)});
    auto* placement =
        boundSelect(preferences, Preference::vudePlacement, core::localized("Vude yerleşimi"), placements, 180);
    section->addWidget(new ui::kit::SettingsRow(QStringLiteral("arrow.up.and.down.and.arrow.left.and.right"),
                                                core::localized("Yerleşim"), QString(), placement));
    section->addWidget(new ui::kit::SettingsDivider(47));
    section->addWidget(new ui::kit::SettingsRow(QStringLiteral("textformat.size"), core::localized("Vude boyutu"),
                                                core::localized("Simgeler ve Vude birlikte ölçeklenir."),
                                                sizeAccessory(view)));
    section->addWidget(new ui::kit::SettingsDivider(47));
    // Stored even when already at the bottom, so the vude is laid out again.
    auto* reset = standardButton(core::localized("Alt ortaya al"), [&preferences, &desktop] {
        preferences.set(Preference::vudePlacement, QStringLiteral("bottom"));
        if (desktop.layOutVude) desktop.layOutVude();
    });
    reset->setObjectName(QStringLiteral("resetPosition"));
    section->addWidget(new ui::kit::SettingsRow(QStringLiteral("arrow.counterclockwise"),
                                                core::localized("Konumu sıfırla"), QString(), reset));
    return section;
}

QWidget* themeSection(SettingsView& view) {
    BoundPreferences& preferences = view.preferences();
    auto* section = new ui::kit::SettingsSection(core::localized("Tema"));
    auto* theme = boundSelect(preferences, Preference::vudeAppearance, core::localized("Vude görünümü"),
                              {{QStringLiteral("system"), core::localized("Sisteme göre")},
                               {QStringLiteral("light"), core::localized("Açık")},
                               {QStringLiteral("dark"), core::localized("Koyu")}},
                              180);
    // apply() reads the key itself; the page only says when it changed.
    vude::ZiboVudeAppearance& appearance = view.services().appearance;
    QObject::connect(&preferences, &BoundPreferences::changed, section, [&appearance](Preference field) {
        if (field == Preference::vudeAppearance) appearance.apply();
    });
    section->addWidget(new ui::kit::SettingsRow(QStringLiteral("circle.lefthalf.filled"),
                                                core::localized("Vude görünümü"), QString(), theme));
    return section;
}

QWidget* systemVudeSection(SettingsView& view) {
    vude::VudeVisibility& vude = view.services().vude;
    auto* section = new ui::kit::SettingsSection(core::localized("Sistem Vude’si"));
    auto* toggle = new ui::kit::SettingsToggle(
        core::localized("Sistem Vude’sini gizle"),
        core::localized("Sistem Vude’sinin kenardan açılmasını geciktirir. Kapatınca önceki ayar geri gelir."),
        vude.hidden(), QStringLiteral("vude.rectangle"));
    toggle->setObjectName(QStringLiteral("hideSystemVude"));
    section->addWidget(toggle);
    auto* error = ui::kit::wrappingLabel(QString(), ui::font(11), ui::ColourRole::error, section);
    error->setObjectName(QStringLiteral("systemVudeError"));
    error->setContentsMargins(14, 14, 14, 14);
    section->addWidget(error);
    const auto follow = [&vude, toggle, error] {
        toggle->setOn(vude.hidden());
        error->setText(vude.error());
        error->setVisible(!vude.error().isEmpty());
    };
    QObject::connect(toggle, &ui::kit::SettingsToggle::toggled, section, [&vude, follow](bool on) {
        vude.setHidden(on);
        follow();
    });
    QObject::connect(&vude, &vude::VudeVisibility::hiddenChanged, section, follow);
    QObject::connect(&vude, &vude::VudeVisibility::errorChanged, section, follow);
    follow();
    return section;
}

}  // namespace

QList<ui::kit::SelectOption> screenOptions(const QStringList& connected, const QString& stored) {
    QList<ui::kit::SelectOption> options = {{QString(), core::localized("Otomatik")}};
    for (const QString& name : connected) options.append({name, name});
    if (!stored.isEmpty() && !connected.contains(stored))
        options.append({stored, stored + core::localized(" (bağlı değil)")});
    return options;
}

QString scalePercent(double scale) {
    return core::localized("%%1").arg(qlonglong(std::lround(scale * 100)));
}

QWidget* vudePage(SettingsView& view) {
    PageFrame frame;
    frame.add(placeSection(view));
    frame.add(themeSection(view));
    if (QWidget* applications = placedOnCard(view, view.services().views.vudeApplications)) frame.add(applications);
    auto* dragging = new ui::kit::SettingsSection(core::localized("Sürükleme"));
    dragging->addWidget(boundToggle(view.preferences(), Preference::islandAutoShelf,
                                    core::localized("Dosya sürüklerken çekmeceyi aç"),
                                    core::localized("Dosyayı çekmece düğmesinin üzerine getirdiğinde içeriği açılır."),
                                    QStringLiteral("tray.and.arrow.down")));
    frame.add(dragging);
    frame.add(systemVudeSection(view));
    return frame.finish();
}

}  // namespace tavlo::settings

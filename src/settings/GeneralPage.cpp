#include "settings/GeneralPage.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Localization.h"
#include "core/ZiboLanguage.h"
#include "drawer/DrawerShortcut.h"
#include "settings/PageFrame.h"
#include "settings/SettingsPreferences.h"
#include "settings/SettingsSystem.h"
#include "ui/Typography.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsDivider.h"
#include "ui/kit/SettingsIconTile.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/SettingsToggle.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::settings {
namespace {

constexpr int kPickerWidth = 150;
constexpr int kShortcutChoices = 3;

ui::kit::SettingsRow* tintedRow(const QString& symbol, ui::ColourRole tint, const QString& title, const QString& detail,
                                QWidget* accessory) {
    auto* row = new ui::kit::SettingsRow(symbol, title, detail, accessory);
    row->tile()->setTint(ui::kit::colour(tint));
    return row;
}

// The stored choice as the picker shows it: an unknown text is the system's language.
QString shownLanguage(const QString& stored) {
    return core::ZiboLanguage::fromRawValue(stored).value_or(core::ZiboLanguage::System).rawValue();
}

// The registered combination: anything but 1 and "off" is the first one.
QString shownShortcut(qint64 stored) {
    return QString::number(stored == 1 || stored == drawer::shortcut::off ? stored : 0);
}

}  // namespace

GeneralPage::GeneralPage(GeneralPageServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(languageSection());
    column->addWidget(startupSection());
    column->addWidget(keyboardSection());
    if (services_.updates)
        if (QWidget* updates = services_.updates()) column->addWidget(updates);
    column->addWidget(supportSection());

    connect(&services_.preferences, &BoundPreferences::changed, this, [this](Preference field) {
        if (field == Preference::appLanguage) followLanguage();
        if (field == Preference::drawerShortcut) followShortcut();
    });
    connect(&services_.system, &SettingsSystem::changed, this, &GeneralPage::followSystem);
    followLanguage();
    followSystem();
    followShortcut();
}

QWidget* GeneralPage::languageSection() {
    auto* section = new ui::kit::SettingsSection(
        core::localized("Dil"),
        core::localized("Zibo her zaman ona hangi dilde konuşursan o dilde cevap verir. Seçtiğin dil, uygulamanın "
                        "arayüzünde ve Zibo’nun kararsız kaldığı çok kısa sözlerde kullanılır."));
    QList<ui::kit::SelectOption> options;
    for (const core::ZiboLanguage language : core::ZiboLanguage::allCases())
        options.append({language.rawValue(), language.title()});
    language_ = new ui::kit::ZiboSelectField(core::localized("Uygulama dili"), QString(), options);
    language_->setObjectName(QStringLiteral("languagePicker"));
    language_->setFixedWidth(kPickerWidth);
    connect(language_, &ui::kit::ZiboSelectField::chosen, this, [this](const QString& value) {
        const auto language = core::ZiboLanguage::fromRawValue(value);
        if (!language) return;
        services_.language.apply(*language);
        services_.preferences.set(Preference::appLanguage, language->rawValue());
    });
    section->addWidget(tintedRow(QStringLiteral("globe"), ui::ColourRole::blue, core::localized("Uygulama dili"),
                                 QString(), language_));

    relaunchDivider_ = new ui::kit::SettingsDivider(47);
    section->addWidget(relaunchDivider_);
    auto* restart =
        new ui::kit::PrimaryButton(core::localized("Yeniden başlat"), ui::kit::PrimaryButton::Look::settings);
    restart->setObjectName(QStringLiteral("relaunch"));
    connect(restart, &QAbstractButton::clicked, this, &GeneralPage::relaunch);
    relaunchRow_ = tintedRow(QStringLiteral("arrow.clockwise"), ui::ColourRole::orange,
                             core::localized("Yeni dil için yeniden başlat"),
                             core::localized("Arayüz, uygulama yeniden açılınca seçtiğin dile geçer."), restart);
    relaunchRow_->setObjectName(QStringLiteral("relaunchRow"));
    section->addWidget(relaunchRow_);
    return section;
}

QWidget* GeneralPage::startupSection() {
    auto* section = new ui::kit::SettingsSection(core::localized("Başlangıç"));
    login_ = new ui::kit::SettingsToggle(core::localized("Oturum açıldığında başlat"),
                                         core::localized("Bilgisayarda oturum açtığında Zibo hazır olsun."),
                                         services_.system.launchAtLogin(), QStringLiteral("power"));
    login_->setObjectName(QStringLiteral("launchAtLogin"));
    login_->row()->tile()->setTint(ui::kit::colour(ui::ColourRole::green));
    // The switch then shows what the desktop reports, not what was asked for.
    connect(login_, &ui::kit::SettingsToggle::toggled, this, [this](bool on) {
        services_.system.setLaunchAtLogin(on);
        followSystem();
    });
    section->addWidget(login_);
    loginProgramMissing_ = failureNote(QStringLiteral("launchAtLoginProgramMissing"));
    section->addWidget(loginProgramMissing_);
    return section;
}

QWidget* GeneralPage::keyboardSection() {
    // The footer's text follows the hot key's registration.
    auto* section = new ui::kit::SettingsSection(core::localized("Klavye"), QStringLiteral(" "));
    keyboard_ = section;
    QList<ui::kit::SelectOption> options;
    for (int choice = 0; choice < kShortcutChoices; ++choice)
        options.append({QString::number(choice), drawer::shortcut::label(choice)});
    // Heard by the label shown beside it.
    const QString title = QStringLiteral("Widget’ları aç / kapat");
    shortcut_ = new ui::kit::ZiboSelectField(title, QString(), options);
    shortcut_->setObjectName(QStringLiteral("shortcutPicker"));
    shortcut_->setFixedWidth(kPickerWidth);
    connect(shortcut_, &ui::kit::ZiboSelectField::chosen, this, [this](const QString& value) {
        services_.preferences.set(Preference::drawerShortcut, value.toLongLong());
    });
    section->addWidget(tintedRow(QStringLiteral("keyboard.fill"), ui::ColourRole::indigo, title, QString(), shortcut_));
    return section;
}

QWidget* GeneralPage::supportSection() {
    auto* section = new ui::kit::SettingsSection(core::localized("Destek"));
    QLabel* note = failureNote(QStringLiteral("writeSupportNote"));
    auto* write = linkButton(core::localized("E-posta yaz"), 12, [this, note] {
        // A mail program may end at once, so the answer can come seconds later.
        services_.system.openUrl(QUrl(QStringLiteral("mailto:") + services_.supportAddress), note,
                                 [this, note](bool opened) {
                                     showFailure(*note, opened ? QString()
                                                               : core::localized("E-posta programı açılamadı. %1 "
                                                                                 "adresine kendi e-posta programından "
                                                                                 "yazabilirsin.")
                                                                     .arg(services_.supportAddress));
                                 });
    });
    write->setObjectName(QStringLiteral("writeSupport"));
    section->addWidget(tintedRow(QStringLiteral("envelope.fill"), ui::ColourRole::blue, core::localized("Destek iste"),
                                 services_.supportAddress, write));
    section->addWidget(note);
    return section;
}

ui::kit::KitLabel* GeneralPage::keyboardFooter() const {
    return keyboard_->footerLabel();
}

void GeneralPage::followLanguage() {
    const QString stored = services_.preferences.text(Preference::appLanguage);
    language_->setSelection(shownLanguage(stored));
    // Until a choice is stored the interface follows the system, which needs no relaunch.
    const bool relaunch = services_.language.needsRelaunch() && !stored.isEmpty();
    relaunchDivider_->setVisible(relaunch);
    relaunchRow_->setVisible(relaunch);
}

void GeneralPage::followSystem() {
    login_->setOn(services_.system.launchAtLogin());
    showFailure(*loginProgramMissing_,
                services_.system.launchAtLoginProgramMissing()
                    ? core::localized("Oturum açılışındaki kayıt artık bulunmayan bir Zibo programını başlatıyor, bu "
                                      "yüzden oturum açılınca hiçbir şey başlamaz. Açarsan bu Zibo başlar.")
                    : QString());
    const SettingsSystem& system = services_.system;
    keyboardFooter()->setText(
        system.shortcutNeedsDisplay()
            ? core::localized("Kısayol bir X11 veya Xwayland ekranı gerektirir; bu oturumda Zibo’ya açık bir X ekranı "
                              "yok.")
        : system.shortcutError()
            ? core::localized("Bu kısayol başka bir uygulama tarafından kullanılıyor. Diğer seçeneği dene.")
            : QStringLiteral("Widget’lar panelini her yerden açar veya kapatır."));
}

void GeneralPage::followShortcut() {
    shortcut_->setSelection(shownShortcut(services_.preferences.integer(Preference::drawerShortcut)));
}

void GeneralPage::relaunch() {
    // A helper that cannot start leaves tavlo open (and logged): quitting would leave the user with nothing.
    core::relaunchProgram(QCoreApplication::applicationFilePath(), QCoreApplication::applicationPid(),
                          services_.starter, services_.quit);
}

}  // namespace tavlo::settings

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>
#include <QTest>

#include "KitFixture.h"
#include "PartTwoFakes.h"
#include "core/Preferences.h"
#include "core/ZiboLanguage.h"
#include "platform/memory/MemoryProcessLauncher.h"
#include "settings/GeneralPage.h"
#include "settings/SettingsPreferences.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSwitch.h"
#include "ui/kit/SettingsToggle.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::settings {
namespace {

struct GeneralFixture {
    GeneralFixture() {
        page = std::make_unique<GeneralPage>(GeneralPageServices{
            bound, language, host, starter, [this] { ++quits; }, QStringLiteral("destek@example.org"), {}});
        page->resize(640, 700);
    }
    QStringList labels(ui::kit::ZiboSelectField* field) const {
        QStringList shown;
        for (const auto& option : field->options()) shown << option.label;
        return shown;
    }
    bool relaunchShown() const { return page->relaunchRow()->isVisibleTo(page.get()); }

    ui::kit::test::KitAppearance look;
    BoundPreferences bound{*look.preferences};
    QStringList systemLanguages{QStringLiteral("tr_TR.UTF-8")};
    QString running = QStringLiteral("tr");
    core::ZiboLanguageSettings language{*look.preferences, [this] { return systemLanguages; },
                                        [this] { return running; }};
    test::FakeSystem host;
    platform::MemoryProcessLauncher starter;
    int quits = 0;
    std::unique_ptr<GeneralPage> page;
};

TEST(GeneralPageTest, TheLanguagePickerStoresTheChoiceAndOffersARelaunchOnlyWhenTheInterfaceDiffers) {
    struct Case {
        const char* name;
        std::optional<QString> stored;  // none: the key is absent
        const char* system;
        const char* pick;  // empty: no pick
        const char* shown;
        bool relaunch;
    } cases[] = {
        {"fresh installation", std::nullopt, "en_US.UTF-8", "", "system", false},
        {"the running language", std::nullopt, "tr_TR.UTF-8", "tr", "tr", false},
        {"the other language", std::nullopt, "tr_TR.UTF-8", "en", "en", true},
        {"system resolves to English", QStringLiteral("tr"), "en_GB.UTF-8", "system", "system", true},
        {"system resolves to Turkish", QStringLiteral("en"), "tr_TR.UTF-8", "system", "system", false},
        {"an unknown stored text", QStringLiteral("fr"), "en_US.UTF-8", "", "system", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralFixture f;
        f.systemLanguages = {QString::fromLatin1(c.system)};
        if (c.stored) f.look.preferences->set(core::ZiboLanguage::choicePreference.name, *c.stored);
        if (*c.pick) emit f.page->languagePicker()->chosen(QString::fromLatin1(c.pick));
        EXPECT_EQ(f.page->languagePicker()->selection(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f.relaunchShown(), c.relaunch);
        if (*c.pick) {
            EXPECT_EQ(f.look.preferences->string(core::ZiboLanguage::choicePreference.name),
                      QString::fromLatin1(c.pick));
        }
    }
    GeneralFixture f;
    EXPECT_EQ(f.labels(f.page->languagePicker()),
              (QStringList{QStringLiteral("Sistem dili"), QStringLiteral("Türkçe"), QStringLiteral("English")}));
}

TEST(GeneralPageTest, ARelaunchWaitsForThisProcessAndQuitsOnlyWhenItsHelperStarted) {
    for (const bool starts : {false, true}) {
        SCOPED_TRACE(starts ? "the helper starts" : "the helper cannot start");
        GeneralFixture f;
        f.starter.succeeds = starts;
        emit f.page->languagePicker()->chosen(QStringLiteral("en"));
        qobject_cast<QAbstractButton*>(f.page->relaunchRow()->accessory())->click();
        ASSERT_EQ(f.starter.starts.size(), 1);
        EXPECT_EQ(f.starter.starts[0].program, QStringLiteral("/bin/sh"));
        EXPECT_EQ(f.starter.starts[0].arguments.value(2), QCoreApplication::applicationFilePath());
        EXPECT_EQ(f.starter.starts[0].arguments.value(3), QString::number(QCoreApplication::applicationPid()));
        // Quitting without a helper would leave the user with no tavlo at all.
        EXPECT_EQ(f.quits, starts ? 1 : 0);
    }
}

TEST(GeneralPageTest, LoginShortcutAndSupportFollowWhatTheSystemReports) {
    GeneralFixture f;
    ui::kit::SettingsToggle* login = f.page->loginSwitch();
    EXPECT_FALSE(login->isOn());
    login->flip();
    EXPECT_EQ(f.host.asked, QList<bool>{true});
    EXPECT_TRUE(login->isOn());
    // Registered but waiting for the user's approval: the switch shows what the desktop reports.
    f.host.needsApproval = true;
    login->flip();
    login->flip();
    EXPECT_FALSE(login->isOn());

    // An entry left by a copy of the program that is gone starts nothing at login: the page says so, and switching on
    // writes it anew for this program.
    f.host.needsApproval = false;
    f.host.login = false;
    f.host.loginProgramMissing = true;
    f.host.announce();
    auto* missing = f.page->findChild<QLabel*>(QStringLiteral("launchAtLoginProgramMissing"));
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(login->isOn());
    EXPECT_FALSE(missing->isHidden());
    EXPECT_TRUE(missing->text().startsWith(QStringLiteral("Oturum açılışındaki kayıt artık bulunmayan")));
    login->flip();
    EXPECT_TRUE(login->isOn());
    EXPECT_TRUE(missing->isHidden());

    ui::kit::ZiboSelectField* shortcut = f.page->shortcutPicker();
    EXPECT_EQ(f.labels(shortcut), (QStringList{QStringLiteral("Ctrl+Alt+Boşluk"), QStringLiteral("Super+Shift+Boşluk"),
                                               QStringLiteral("Kapalı")}));
    EXPECT_EQ(shortcut->selection(), QStringLiteral("0"));
    emit shortcut->chosen(QStringLiteral("2"));
    EXPECT_EQ(f.look.preferences->integer(QStringLiteral("drawerShortcut")), 2);
    f.look.preferences->set(QStringLiteral("drawerShortcut"), qint64(1));
    EXPECT_EQ(shortcut->selection(), QStringLiteral("1"));
    EXPECT_EQ(f.page->keyboardFooter()->text(), QStringLiteral("Widget’lar panelini her yerden açar veya kapatır."));
    f.host.shortcutTaken = true;
    f.host.announce();
    EXPECT_EQ(f.page->keyboardFooter()->text(),
              QStringLiteral("Bu kısayol başka bir uygulama tarafından kullanılıyor. Diğer seçeneği dene."));
    // With no X display, no other program is to blame and no other choice would help.
    f.host.shortcutTaken = false;
    f.host.shortcutWithoutDisplay = true;
    f.host.announce();
    EXPECT_EQ(f.page->keyboardFooter()->text(),
              QStringLiteral("Kısayol bir X11 veya Xwayland ekranı gerektirir; bu oturumda Zibo’ya açık bir X ekranı "
                             "yok."));

    auto* write = f.page->findChild<QAbstractButton*>(QStringLiteral("writeSupport"));
    auto* note = f.page->findChild<QLabel*>(QStringLiteral("writeSupportNote"));
    write->click();
    EXPECT_EQ(f.host.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:destek@example.org"))});
    EXPECT_TRUE(note->isHidden());
    // No mail program answers: the row says so, with the address to write to.
    f.host.urlsOpen = false;
    write->click();
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), QStringLiteral("E-posta programı açılamadı. destek@example.org adresine kendi e-posta "
                                           "programından yazabilirsin."));
    // Drawn under the support row, in the secondary tone.
    f.page->resize(880, f.page->sizeHint().height());
    f.page->show();
    QApplication::processEvents();
    const QColor base = ui::roleColour(ui::ColourRole::base, vude::ColorScheme::light);
    const QImage image = ui::kit::test::screenshot(*f.page, QStringLiteral("settings-general-support-note"), base);
    const QRect area(note->mapTo(f.page.get(), QPoint(0, 0)), note->size());
    EXPECT_GT(area.top(), write->mapTo(f.page.get(), QPoint(0, write->height())).y());
    QSet<QRgb> colours;
    for (int y = area.top(); y < area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x) colours.insert(ui::kit::test::pixel(image, {x, y}).rgb());
    EXPECT_GT(colours.size(), 2) << "the note's text is drawn";
    f.host.urlsOpen = true;
    write->click();
    EXPECT_TRUE(note->isHidden());

    // A mail program that ends with an error answers later: the row says so then.
    f.host.answerLater = true;
    write->click();
    EXPECT_TRUE(note->isHidden());
    ASSERT_EQ(f.host.answers.size(), 1);
    f.host.answers.takeFirst()(false);
    EXPECT_FALSE(note->isHidden());
    write->click();
    f.host.answers.takeFirst()(true);
    EXPECT_TRUE(note->isHidden());
}

TEST(GeneralPageTest, TheRelaunchRowIsDrawnUnderItsDividerWithAnAccentButton) {
    GeneralFixture f;
    emit f.page->languagePicker()->chosen(QStringLiteral("en"));
    f.page->loginSwitch()->flip();
    f.page->show();
    QApplication::processEvents();
    const QColor base = ui::roleColour(ui::ColourRole::base, vude::ColorScheme::light);
    const QImage image = ui::kit::test::screenshot(*f.page, QStringLiteral("settings-general"), base);
    auto* restart = f.page->relaunchRow()->accessory();
    const QPoint plate = restart->mapTo(f.page.get(), QPoint(4, restart->height() / 2));
    EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(image, plate), vude::ZiboVudeAppearance::accent()))
        << ui::kit::test::pixel(image, plate).name().toStdString();
    auto* track = f.page->loginSwitch()->control();
    const QPoint on = track->mapTo(f.page.get(), QPoint(5, track->height() / 2));
    EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(image, on), vude::ZiboVudeAppearance::accent()));
}

}  // namespace
}  // namespace tavlo::settings

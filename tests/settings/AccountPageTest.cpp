#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "KitFixture.h"
#include "Legibility.h"
#include "PageLayoutChecks.h"
#include "SettingsFixture.h"
#include "server/AccountFixture.h"
#include "settings/AccountAvatar.h"
#include "settings/AccountPage.h"
#include "settings/ProfilePreferencesView.h"
#include "settings/SettingsSync.h"
#include "support/AccessibleEventLog.h"
#include "support/ScreenReaderActions.h"
#include "ui/KeyboardHabits.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/SettingsRow.h"
#include "ui/kit/SettingsSection.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::settings {
namespace {

// The drawer store's sync as the page sees it; a resolution stays open until finished.
class FakeSync : public SettingsSync {
public:
    QString syncStatus() const override { return status; }
    bool syncConflict() const override { return conflict; }
    bool resolvingConflict() const override { return resolving; }
    void synchronize() override { ++synchronizations; }
    void resolveConflict(bool useLocal) override {
        resolutions << useLocal;
        resolving = true;
        emit changed();
    }
    void finishResolution(bool succeeded) {
        resolving = false;
        if (succeeded) conflict = false;
        if (!succeeded) status = QStringLiteral("İki düzen de korundu; yeniden dene");
        emit changed();
    }
    void raiseConflict() {
        conflict = true;
        emit changed();
    }

    QString status = QStringLiteral("Hesabınla eşitlendi");
    bool conflict = false;
    bool resolving = false;
    int synchronizations = 0;
    QList<bool> resolutions;
};

class AccountPageTest : public ::tavlo::test::AccountTest {
protected:
    AccountPageTest() {
        page = std::make_unique<AccountPage>(
            AccountPageServices{*account, sync, QPixmap(), [this] { ++signIns; }, [this] { ++logouts; }});
        page->resize(640, 900);
    }
    void signInAs(const QJsonObject& profile) {
        answerProfile(profileReply(profile));
        signIn();
    }
    bool shown(QWidget* widget) const { return widget->isVisibleTo(page.get()); }
    QJsonObject lastPatch() const {
        const auto patches = server.requests("PATCH", QStringLiteral("/api/profile"));
        return patches.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(patches.last().body).object();
    }

    ui::kit::test::KitAppearance look;
    FakeSync sync;
    int signIns = 0, logouts = 0;
    std::unique_ptr<AccountPage> page;
};

TEST_F(AccountPageTest, SignedOutShowsOnlyTheInvitationAndTheBrandIcon) {
    EXPECT_EQ(page->title()->text(), QStringLiteral("Zibo’yla tanış"));
    EXPECT_EQ(page->secondLine()->text(), QStringLiteral("Zibo AI, Zibo Meet ve eşitleme için giriş yap."));
    EXPECT_FALSE(shown(page->allowance()));
    EXPECT_TRUE(page->avatar()->initial().isEmpty());
    EXPECT_FALSE(shown(page->syncSection()));
    EXPECT_FALSE(shown(page->profile()));
    EXPECT_FALSE(shown(page->logoutButton()));
    qobject_cast<QAbstractButton*>(page->signInButton())->click();
    EXPECT_EQ(signIns, 1);
}

TEST_F(AccountPageTest, TheInitialIsTheFirstCharacterUpperCasedWithoutTheTurkishLocale) {
    const struct {
        QString name;
        QString initial;
    } cases[] = {
        {QStringLiteral("ismail"), QStringLiteral("I")},
        {QStringLiteral("ılgın"), QStringLiteral("I")},
        {QStringLiteral("şule"), QStringLiteral("Ş")},
        {QStringLiteral("e\u0301lif"), QStringLiteral("E\u0301")},
        {QStringLiteral("👩‍💻 Ada"), QStringLiteral("👩‍💻")},
        {QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(accountInitial(c.name), c.initial) << c.name.toStdString();

    signInAs(QJsonObject{{"name", "ismail"}});
    EXPECT_EQ(page->avatar()->initial(), QStringLiteral("I"));
    EXPECT_EQ(page->title()->text(), QStringLiteral("ismail"));
    EXPECT_EQ(page->allowance()->text(), QStringLiteral("Free · 17/20 AI hakkı"));
}

TEST_F(AccountPageTest, SyncIsSwitchedOnAfterAConfirmationNamingTheServerAndTheAccount) {
    signInAs(QJsonObject{{"name", ""}});
    EXPECT_EQ(page->title()->text(), QStringLiteral("Zibo hesabın"));
    EXPECT_TRUE(page->avatar()->initial().isEmpty());
    EXPECT_EQ(page->syncButton()->text(), QStringLiteral("Eşitlemeyi aç…"));
    sync.raiseConflict();
    EXPECT_FALSE(shown(page->conflictRow()));

    page->syncButton()->click();
    ASSERT_NE(page->syncConfirmation(), nullptr);
    EXPECT_TRUE(page->syncConfirmation()->informativeText().contains(
        origin() + QStringLiteral(" sunucusunda ali@example.com hesabına")));
    page->syncConfirmation()->findChild<QPushButton*>(QStringLiteral("enableSync"))->click();
    EXPECT_TRUE(account->workspaceSyncEnabled());
    EXPECT_EQ(page->syncRow()->detailLabel()->text(), QStringLiteral("Hesabınla eşitlendi"));
    EXPECT_EQ(page->syncButton()->text(), QStringLiteral("Şimdi eşitle"));
    page->syncButton()->click();
    EXPECT_EQ(sync.synchronizations, 1);
    EXPECT_TRUE(shown(page->conflictRow()));
    // The row says what the choice removes and where both layouts are kept first.
    EXPECT_EQ(page->conflictRow()->detailLabel()->text(),
              QStringLiteral("Hangisinin kalacağını seç. Seçmediğin düzendeki öğeler buradan kalkar; iki düzen de "
                             "önce bu bilgisayarda, çekmece kayıtlarının yanındaki “workspaces” klasörüne "
                             "yedeklenir."));

    // The page as the settings window shows it: in its page frame beside the
    // sidebar, at the window's size.
    AccountPage* shownPage = nullptr;
    test::SettingsFixture window(SettingsPage::account, core::Preferences::inMemory(), [&](PlacedViews& views) {
        views.accountPage = [&](SettingsView&, QWidget* parent) {
            shownPage = new AccountPage({*account, sync, QPixmap(), [] {}, [] {}}, parent);
            return shownPage;
        };
    });
    window.account.sign(true, QStringLiteral("Zibo hesabın"));
    window.view->show();
    QApplication::processEvents();
    ASSERT_NE(shownPage, nullptr);
    test::expectLaidOutAsNeeded(*window.view, *shownPage);
    const QColor base = ui::roleColour(ui::ColourRole::base, vude::ColorScheme::light);
    const QImage image = ui::kit::test::screenshot(*window.view, QStringLiteral("settings-account"), base);
    // The avatar's accent circle, left of where the brand image sits.
    AccountAvatar* avatar = shownPage->avatar();
    const QPoint circle = avatar->mapTo(window.view.get(), QPoint(4, avatar->height() / 2));
    EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(image, circle), vude::ZiboVudeAppearance::accent()));
}

TEST_F(AccountPageTest, TheConflictChoicesWaitForARunningResolutionAndComeBackAfterAFailure) {
    signInAs(QJsonObject{{"name", "Ada"}});
    account->enableWorkspaceSync();
    sync.raiseConflict();
    page->keepThisLayout()->click();
    EXPECT_FALSE(page->keepThisLayout()->isEnabled());
    EXPECT_FALSE(page->useAccountLayout()->isEnabled());
    page->keepThisLayout()->click();
    page->useAccountLayout()->click();
    EXPECT_EQ(sync.resolutions, QList<bool>{true});

    sync.finishResolution(false);
    EXPECT_TRUE(page->useAccountLayout()->isEnabled());
    page->useAccountLayout()->click();
    sync.finishResolution(true);
    EXPECT_EQ(sync.resolutions, (QList<bool>{true, false}));
    EXPECT_FALSE(shown(page->conflictRow()));
}

TEST_F(AccountPageTest, SignOutIsDisabledWhileTheAccountIsBusy) {
    signInAs(QJsonObject{{"name", "Ada"}});
    page->logoutButton()->click();
    EXPECT_EQ(logouts, 1);
    server.route("PATCH", "/api/profile", ::tavlo::test::delayed(std::chrono::milliseconds(300)));
    auto save =
        account->updateSettings(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Kısa ve net"), std::nullopt);
    EXPECT_TRUE(account->busy());
    EXPECT_FALSE(page->logoutButton()->isEnabled());
    ::tavlo::test::await(std::move(save));
    EXPECT_TRUE(page->logoutButton()->isEnabled());
}

TEST_F(AccountPageTest, TheFullEditorSendsOnlyItsFieldsAndKeepsTheFormOnAFailure) {
    signInAs(QJsonObject{{"name", "Ada Yılmaz"}, {"profession", "Mimar"}, {"age", 34}, {"tone", "Biraz oyuncu"}});
    server.route("PATCH", "/api/profile", ::tavlo::test::Response::json(200, QJsonObject()));
    ProfilePreferencesView* editor = page->profile();
    page->show();
    EXPECT_FALSE(editor->editing());
    EXPECT_TRUE(shown(editor->editButton()));
    editor->editButton()->click();
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Ada Yılmaz"));
    EXPECT_EQ(editor->ageField()->text(), QStringLiteral("34"));
    // Heard with a pause where the title shows a dot, not the dot's name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(editor->genderField())->text(QAccessible::Name),
              QStringLiteral("Cinsiyet, İsteğe bağlı"));

    editor->ageField()->setText(QStringLiteral("12"));
    editor->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !editor->saving(); }));
    EXPECT_TRUE(editor->editing());
    EXPECT_EQ(editor->resultLabel()->text(), QStringLiteral("Yaşını 13 ile 120 arasında yaz."));
    EXPECT_EQ(editor->ageField()->text(), QStringLiteral("12"));
    EXPECT_EQ(requestCount("PATCH", QStringLiteral("/api/profile")), 0);

    // Abandoned edits are discarded: the draft starts again from the account.
    editor->cancelButton()->click();
    editor->editButton()->click();
    EXPECT_EQ(editor->ageField()->text(), QStringLiteral("34"));

    editor->nameField()->setText(QStringLiteral("  Ada Kaya "));
    emit editor->genderField()->chosen(QString());
    editor->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !editor->saving(); }));
    EXPECT_FALSE(editor->editing());
    EXPECT_EQ(lastPatch(), (QJsonObject{{"name", "Ada Kaya"}, {"profession", "Mimar"}, {"age", 34}, {"gender", ""}}));
    EXPECT_FALSE(lastPatch().contains(QStringLiteral("tone")));
}

TEST_F(AccountPageTest, TheToneEditorSendsOnlyTheToneAndAServerFailureKeepsTheAccountsText) {
    signInAs(QJsonObject{{"name", "Ada"}, {"tone", "Resmi"}});
    ProfilePreferencesView editor(*account, true);
    editor.show();
    // A tone that is none of the three selects no segment.
    for (QAbstractButton* segment : editor.toneButtons()) EXPECT_FALSE(segment->isChecked());

    server.route("PATCH", "/api/profile",
                 ::tavlo::test::Response::json(500, QJsonObject{{"message", "Sunucu şu an meşgul."}}));
    editor.toneButtons().at(0)->click();
    editor.saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !editor.saving(); }));
    EXPECT_EQ(editor.resultLabel()->text(), QStringLiteral("Sunucu şu an meşgul."));
    EXPECT_EQ(editor.tone(), QStringLiteral("Kısa ve net"));

    server.route("PATCH", "/api/profile", ::tavlo::test::Response::json(200, QJsonObject()));
    editor.saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !editor.saving(); }));
    EXPECT_EQ(lastPatch(), (QJsonObject{{"tone", "Kısa ve net"}}));
    EXPECT_EQ(editor.resultLabel()->text(), QStringLiteral("Hesabına kaydedildi."));
    EXPECT_TRUE(editor.resultLabel()->isVisibleTo(&editor));
}

// A screen reader's Toggle checks a segment without a click: the tone saved is the one it checked, not the old one
// under a message that says it was saved.
TEST_F(AccountPageTest, ATonePickedByAScreenReaderIsTheToneSaved) {
    const QStringList& tones = ProfilePreferencesView::tones();
    signInAs(QJsonObject{{"name", "Ada"}, {"tone", tones.at(1)}});
    ProfilePreferencesView editor(*account, true);
    editor.show();
    ASSERT_TRUE(editor.toneButtons().at(1)->isChecked());
    server.route("PATCH", "/api/profile", ::tavlo::test::Response::json(200, QJsonObject()));

    ::tavlo::test::toggleAsScreenReader(*editor.toneButtons().at(0));
    EXPECT_TRUE(editor.toneButtons().at(0)->isChecked());
    editor.saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !editor.saving(); }));
    EXPECT_EQ(lastPatch(), (QJsonObject{{"tone", tones.at(0)}}));
    EXPECT_EQ(editor.resultLabel()->text(), QStringLiteral("Hesabına kaydedildi."));
}

// The chosen tone stands out from the others by its plate, not by a shade of grey, in either scheme and at either
// scale, and a screen reader hears three radio buttons of which one is checked.
TEST_F(AccountPageTest, TheChosenToneStandsOutAndIsHeardAsOneOfThreeRadioButtons) {
    const QStringList& tones = ProfilePreferencesView::tones();
    signInAs(QJsonObject{{"name", "Ada"}, {"tone", tones.at(1)}});
    for (const vude::ColorScheme scheme : {vude::ColorScheme::light, vude::ColorScheme::dark}) {
        look.paint(scheme);
        ProfilePreferencesView editor(*account, true);
        editor.resize(420, 160);
        editor.show();
        QApplication::processEvents();
        const QList<QAbstractButton*> segments = editor.toneButtons();
        ASSERT_EQ(segments.size(), 3);
        // The picker stands on a settings card over the window.
        const QColor base = ui::kit::test::blended(ui::roleColour(ui::ColourRole::card, scheme),
                                                   ui::roleColour(ui::ColourRole::base, scheme));
        const QImage picture = ui::kit::test::screenshot(
            editor, QStringLiteral("settings-tone-picker-") + ui::kit::test::schemeName(scheme), base);
        for (const QImage& image : {picture, ui::kit::test::render(editor, 2, base)}) {
            // The colour that covers most of each segment: its plate, round its title.
            const auto plateOf = [&](QAbstractButton* segment) {
                return ui::kit::test::inkOf(image, QRect(segment->mapTo(&editor, QPoint()), segment->size())).plate;
            };
            const QColor chosen = plateOf(segments.at(1));
            for (QAbstractButton* other : {segments.at(0), segments.at(2)})
                EXPECT_GE(ui::kit::test::contrastRatio(chosen, plateOf(other)), 3.0)
                    << ui::kit::test::schemeName(scheme).toStdString() << " at scale " << image.devicePixelRatio()
                    << ": chosen " << chosen.name().toStdString() << " beside " << plateOf(other).name().toStdString();
        }
        for (qsizetype i = 0; i < segments.size(); ++i) {
            QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(segments.at(i));
            ASSERT_NE(heard, nullptr);
            EXPECT_EQ(heard->role(), QAccessible::RadioButton);
            EXPECT_EQ(heard->text(QAccessible::Name), segments.at(i)->text());
            EXPECT_TRUE(heard->state().checkable);
            EXPECT_EQ(bool(heard->state().checked), i == 1);
        }
        ::tavlo::test::toggleAsScreenReader(*segments.at(2));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(segments.at(2))->state().checked, 1u);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(segments.at(1))->state().checked, 0u) << "one of three";
        EXPECT_EQ(editor.tone(), tones.at(2));
    }
}

// The tones are one Tab stop, as radio buttons are: Tab comes to the checked tone only, and the arrows move the
// keyboard and the choice together, the Tab stop with them.
TEST_F(AccountPageTest, TheTonesAreOneTabStopOnTheCheckedToneAndTheArrowsMoveIt) {
    const QStringList& tones = ProfilePreferencesView::tones();
    signInAs(QJsonObject{{"name", "Ada"}, {"tone", tones.at(1)}});
    ProfilePreferencesView editor(*account, true);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    const QList<QAbstractButton*> segments = editor.toneButtons();
    ASSERT_EQ(segments.size(), 3);
    const auto tonesReachedByTab = [&] {
        QList<QAbstractButton*> reached;
        editor.saveButton()->setFocus(Qt::TabFocusReason);
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* segment = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            if (segments.contains(segment) && !reached.contains(segment)) reached << segment;
        }
        return reached;
    };
    EXPECT_EQ(tonesReachedByTab(), QList<QAbstractButton*>{segments.at(1)});

    segments.at(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(segments.at(1), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), segments.at(2));
    EXPECT_TRUE(segments.at(2)->isChecked());
    EXPECT_EQ(editor.tone(), tones.at(2));
    QTest::keyClick(segments.at(2), Qt::Key_Left);
    QTest::keyClick(segments.at(1), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), segments.at(0));
    EXPECT_EQ(editor.tone(), tones.at(0));
    EXPECT_EQ(tonesReachedByTab(), QList<QAbstractButton*>{segments.at(0)});
}

// Driven by the keyboard, the profile's buttons hand the focus on where the user goes next, never to "Hesaptan
// çık…", whose Space would open the sign-out: "Düzenle" to the form's first field, the form's "Kaydet" to "Düzenle"
// once saved, and the tone's "Kaydet" back to itself once the tone is saved.
TEST_F(AccountPageTest, TheProfilesButtonsHandTheKeyboardOnWhereTheUserGoesNext) {
    ui::installKeyboardHabits();
    signInAs(QJsonObject{{"name", "Ada"}, {"tone", "Resmi"}});
    server.route("PATCH", "/api/profile", ::tavlo::test::delayed(std::chrono::milliseconds(200)));
    ProfilePreferencesView* editor = page->profile();
    page->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    const auto focusComesTo = [](QWidget* control) {
        return QTest::qWaitFor([control] { return QApplication::focusWidget() == control; }, 20000);
    };
    const auto press = [](QAbstractButton* button) {
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
    };

    press(editor->editButton());
    ASSERT_TRUE(focusComesTo(editor->nameField())) << "Düzenle gives way to the form";
    QTest::keyClicks(editor->nameField(), QStringLiteral(" Kaya"));
    press(editor->saveButton());
    ASSERT_TRUE(editor->saving());
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), page->logoutButton()) << "while saving";
    EXPECT_NE(QApplication::focusWidget(), editor->cancelButton()) << "while saving";
    ASSERT_TRUE(waitUntil([&] { return !editor->saving(); }));
    EXPECT_FALSE(editor->editing());
    EXPECT_TRUE(focusComesTo(editor->editButton())) << "the closed form gives way to Düzenle";
    EXPECT_EQ(lastPatch().value("name").toString(), QStringLiteral("Ada Kaya"));

    press(editor->editButton());
    ASSERT_TRUE(focusComesTo(editor->nameField()));
    press(editor->cancelButton());
    EXPECT_TRUE(focusComesTo(editor->editButton())) << "Vazgeç too";

    ProfilePreferencesView tone(*account, true);
    tone.show();
    tone.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tone));
    press(tone.toneButtons().at(0));
    press(tone.saveButton());
    ASSERT_TRUE(tone.saving());
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tone.saveButton()) << "no other control while saving: Kaydet keeps it";
    // Pressed again while it saves, it asks for nothing more.
    QTest::keyClick(tone.saveButton(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !tone.saving(); }));
    EXPECT_TRUE(focusComesTo(tone.saveButton())) << "Kaydet has it once saved";
    EXPECT_EQ(lastPatch(), (QJsonObject{{"tone", "Kısa ve net"}}));
    EXPECT_EQ(requestCount("PATCH", QStringLiteral("/api/profile")), 2) << "the form's save and the tone's, once";
}

// The tone saved by the keyboard is heard: the keys stay on "Kaydet" throughout, so no other control is told, and
// the result is spoken.
TEST_F(AccountPageTest, TheToneSavedByTheKeyboardIsHeardWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_settings_screen_reader_tests");
    ui::installKeyboardHabits();
    signInAs(QJsonObject{{"name", "Ada"}, {"tone", "Resmi"}});
    server.route("PATCH", "/api/profile", ::tavlo::test::delayed(std::chrono::milliseconds(200)));
    ProfilePreferencesView tone(*account, true);
    tone.show();
    tone.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tone));
    tone.saveButton()->setFocus(Qt::TabFocusReason);
    ::tavlo::test::AccessibleEventLog told;
    QTest::keyClick(tone.saveButton(), Qt::Key_Space);
    ASSERT_TRUE(tone.saving());
    ASSERT_TRUE(waitUntil([&] { return !tone.saving(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.spoken().contains(QStringLiteral("Hesabına kaydedildi.")); }))
        << "spoken: " << told.spoken().join(" | ").toStdString();
    QStringList focused;
    for (const auto& event : told.events)
        if (event.type == QAccessible::Focus) focused << event.name;
    EXPECT_TRUE(focused.isEmpty()) << "the keys moved to " << focused.join(" | ").toStdString();
    EXPECT_EQ(QApplication::focusWidget(), tone.saveButton());
}

}  // namespace
}  // namespace tavlo::settings

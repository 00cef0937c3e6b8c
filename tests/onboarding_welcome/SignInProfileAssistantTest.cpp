#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTest>
#include <utility>

#include "WelcomeFixture.h"
#include "onboarding/welcome/AssistantPage.h"
#include "onboarding/welcome/ProfilePage.h"
#include "onboarding/welcome/SignInPage.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "settings/ZiboAssistantPreferences.h"
#include "support/AccessibleEventLog.h"
#include "support/ScreenReaderActions.h"
#include "support/SkipsByDesign.h"
#include "ui/KeyboardHabits.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"
#include "ui/kit/SettingsSwitch.h"
#include "ui/kit/SettingsTheme.h"
#include "ui/kit/SettingsToggle.h"
#include "ui/kit/ZiboSelectField.h"

namespace tavlo::onboarding::welcome::test {
namespace {

using namespace std::chrono_literals;
using server::MokuAccount;

class SignInPageTest : public WelcomeTest {
protected:
    SignInPageTest() {
        account->setStep(MokuAccount::SignIn);
        page = view->page<SignInPage>();
    }
    bool shown(QWidget* widget) const { return widget->isVisibleTo(view.get()); }

    std::unique_ptr<MokuWelcomeView> view = makeView();
    SignInPage* page = nullptr;
};

TEST_F(SignInPageTest, ReturnSendsTheCodeAndReturnInTheCodeFieldVerifiesIt) {
    EXPECT_EQ(page->heading()->title()->text(), QStringLiteral("Hadi başlayalım."));
    type(page->addressField(), QStringLiteral("Ali@Example.com"));
    EXPECT_EQ(account->email(), QStringLiteral("Ali@Example.com"));
    QTest::keyClick(page->addressField(), Qt::Key_Return);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(account->sent());
    EXPECT_FALSE(shown(page->addressField()));
    EXPECT_EQ(page->heading()->title()->text(), QStringLiteral("Kodun geldi mi?"));
    EXPECT_EQ(page->heading()->subtitle()->text(),
              QStringLiteral("Giriş kodunu ali@example.com adresine gönderdik. Kod 5 dakika geçerli."));
    // The loopback server counts as a local test server.
    ASSERT_TRUE(shown(page->testCodeBox()));
    EXPECT_EQ(page->testCode()->text(), kCode);

    type(page->codeField(), QStringLiteral("48 2a٣"));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("482"));
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    EXPECT_EQ(view->errorLine()->text(), QStringLiteral("E-postandaki 6 haneli kodu yaz."));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("482"));

    page->codeField()->selectAll();
    QTest::keyClicks(page->codeField(), kCode + QStringLiteral("7777"));
    EXPECT_EQ(account->code(), kCode);
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->step(), MokuAccount::Profile);
}

TEST_F(SignInPageTest, TheFieldBeingTypedInHasTheFocusBackOnceItsRequestEnds) {
    QApplication::setActiveWindow(view.get());
    type(page->addressField(), QStringLiteral("ali@example.com"));
    QTest::keyClick(page->addressField(), Qt::Key_Return);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(account->sent());
    // The code is on its way: the digits typed next go into its field.
    EXPECT_EQ(view->focusWidget(), page->codeField());
    QTest::keyClicks(view->focusWidget(), QStringLiteral("111111"));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("111111"));
}

// The code's entry replaces the address's as a page would, and the address's comes back the same way: each is told by
// its title as it shows, once.
TEST_F(SignInPageTest, TheCodesEntryAndTheAddressesAgainAreToldByTheirTitlesWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_onboarding_welcome_screen_reader_tests");
    ::tavlo::test::AccessibleEventLog told;
    type(page->addressField(), QStringLiteral("ali@example.com"));
    QTest::keyClick(page->addressField(), Qt::Key_Return);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(account->sent());
    click(page->changeAddressButton());
    ASSERT_FALSE(account->sent());
    EXPECT_EQ(told.spoken(), (QStringList{QStringLiteral("Kodun geldi mi?"), QStringLiteral("Hadi başlayalım.")}));
}

// The code, typed or as its placeholder, is drawn in a font whose digits and letters all have one width, whichever
// monospaced family the machine has (fontconfig marks some, such as Noto Sans Mono, proportional), and even where the
// desktop names a family the machine does not have or a proportional one (the runs on such desktops).
TEST_F(SignInPageTest, TheCodeIsDrawnInAFontOfOneWidthWhateverFamilyTheDesktopNames) {
    const QFont font = page->codeField()->font();
    const QString family = QFontInfo(font).family();
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QStringLiteral("0"));
    ASSERT_GT(width, 0.0) << family.toStdString();
    QString wider;
    for (const auto& [first, last] : {std::pair{'0', '9'}, std::pair{'A', 'Z'}, std::pair{'a', 'z'}})
        for (char character = first; character <= last; ++character)
            if (metrics.horizontalAdvance(QLatin1Char(character)) != width) wider += QLatin1Char(character);
    EXPECT_TRUE(wider.isEmpty()) << wider.toStdString() << " differ from the width of 0 in " << family.toStdString();
}

TEST_F(SignInPageTest, TheResendButtonCountsDownOnTheClockAndChangingTheAddressKeepsTheWait) {
    account->setEmail(QStringLiteral("ali@example.com"));
    click(page->sendButton());
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->resendButton()->text(), QStringLiteral("60 sn sonra yeniden gönder"));
    EXPECT_FALSE(page->resendButton()->isEnabled());
    clock.advance(1s);
    EXPECT_EQ(page->resendButton()->text(), QStringLiteral("59 sn sonra yeniden gönder"));

    click(page->changeAddressButton());
    EXPECT_TRUE(shown(page->addressField()));
    EXPECT_FALSE(shown(page->testCodeBox()));
    click(page->sendButton());
    EXPECT_EQ(view->errorLine()->text(), QStringLiteral("Yeni kod için 59 saniye bekle."));
    EXPECT_FALSE(account->sent());

    clock.advance(59s);
    click(page->sendButton());
    ASSERT_TRUE(settled());
    clock.advance(60s);
    EXPECT_EQ(page->resendButton()->text(), QStringLiteral("Kodu yeniden gönder"));
    EXPECT_TRUE(page->resendButton()->isEnabled());
}

// "Kodu yeniden gönder" pressed by the keyboard is disabled for the new wait: the keyboard goes on to the code's
// field, where the new code is typed, rather than starting over at the window's first control.
TEST_F(SignInPageTest, ResendingByTheKeyboardLeavesTheKeyboardInTheCodeField) {
    ui::installKeyboardHabits();
    QApplication::setActiveWindow(view.get());
    account->setEmail(QStringLiteral("ali@example.com"));
    click(page->sendButton());
    ASSERT_TRUE(settled());
    clock.advance(60s);
    QAbstractButton* resend = page->resendButton();
    ASSERT_TRUE(resend->isEnabled());
    resend->setFocus(Qt::TabFocusReason);
    QTest::keyClick(resend, Qt::Key_Space);
    ASSERT_TRUE(settled());
    ASSERT_FALSE(resend->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == page->codeField(); }, 20000));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123456"));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("123456"));
}

// A standard button in both states: the same plate under its title, which
// only dims while the wait runs.
TEST_F(SignInPageTest, TheResendButtonKeepsItsPlateWhileTheWaitRuns) {
    account->setEmail(QStringLiteral("ali@example.com"));
    click(page->sendButton());
    ASSERT_TRUE(settled());
    QAbstractButton* resend = page->resendButton();
    const auto inkOfResend = [&](const SchemePicture& picture) {
        return inkOf(picture.sharp, QRect(resend->mapTo(view.get(), QPoint()), resend->size()).adjusted(2, 2, -2, -2));
    };
    QList<Ink> waiting;
    for (const SchemePicture& picture : pictureInBothSchemes(*view, QStringLiteral("welcome-resend-waiting")))
        waiting << inkOfResend(picture);
    clock.advance(60s);
    ASSERT_TRUE(resend->isEnabled());
    const QList<SchemePicture> ready = pictureInBothSchemes(*view, QStringLiteral("welcome-resend-ready"));
    for (int i = 0; i < ready.size(); ++i) {
        SCOPED_TRACE(ui::kit::test::schemeName(ready[i].scheme).toStdString());
        const Ink enabled = inkOfResend(ready[i]);
        const QColor window = ui::roleColour(ui::ColourRole::base, ready[i].scheme);
        EXPECT_FALSE(ui::kit::test::near(enabled.plate, window, 2)) << enabled.plate.name().toStdString();
        EXPECT_TRUE(ui::kit::test::near(waiting[i].plate, enabled.plate, 2))
            << waiting[i].plate.name().toStdString() << " while waiting, " << enabled.plate.name().toStdString();
        EXPECT_LT(waiting[i].contrast(), enabled.contrast());
    }
}

// The countdown's label stands 12 in from either side of its plate, however long the count reads.
TEST_F(SignInPageTest, TheResendButtonPadsItsLabelOnBothSides) {
    account->setEmail(QStringLiteral("ali@example.com"));
    click(page->sendButton());
    ASSERT_TRUE(settled());
    view->layout()->activate();
    QAbstractButton* resend = page->resendButton();
    for (const bool waiting : {true, false}) {
        if (!waiting) clock.advance(60s);
        SCOPED_TRACE(resend->text().toStdString());
        ASSERT_EQ(resend->isEnabled(), !waiting);
        view->layout()->activate();
        const int label = QFontMetrics(resend->font()).horizontalAdvance(resend->text());
        EXPECT_GE(resend->width() - label, 24) << resend->width() << " for a label of " << label;
    }
}

TEST_F(SignInPageTest, ASuggestionTakesTheSendButtonsPlaceAndReturnAcceptsIt) {
    type(page->addressField(), QStringLiteral("ali@gmial.com"));
    QTest::keyClick(page->addressField(), Qt::Key_Return);
    ASSERT_TRUE(account->emailSuggestion());
    EXPECT_TRUE(shown(page->suggestionBox()));
    EXPECT_FALSE(shown(page->sendButton()));
    EXPECT_EQ(page->suggestionQuestion()->text(), QStringLiteral("Bunu mu demek istedin: ali@gmail.com?"));

    // Typing brings the send button back.
    QTest::keyClick(page->addressField(), Qt::Key_Backspace);
    EXPECT_FALSE(shown(page->suggestionBox()));
    EXPECT_TRUE(shown(page->sendButton()));
    QTest::keyClicks(page->addressField(), QStringLiteral("m"));
    QTest::keyClick(page->addressField(), Qt::Key_Return);
    ASSERT_TRUE(shown(page->suggestionBox()));

    QTest::keyClick(page->addressField(), Qt::Key_Return);  // "Evet, düzelt"
    ASSERT_TRUE(settled());
    EXPECT_TRUE(account->sent());
    EXPECT_EQ(account->email(), QStringLiteral("ali@gmail.com"));
}

TEST_F(SignInPageTest, RefusingTheSuggestionSendsToTheAddressAsTyped) {
    type(page->addressField(), QStringLiteral("Veli@Gmial.com"));
    click(page->sendButton());
    ASSERT_TRUE(shown(page->suggestionBox()));
    click(page->refuseSuggestion());
    ASSERT_TRUE(settled());
    EXPECT_TRUE(account->sent());
    EXPECT_EQ(account->email(), QStringLiteral("veli@gmial.com"));
}

// Text a screen reader or dictation sets (SetTextContents) is the account's as typed text is: kept in the field,
// filtered as typed, and sent.
TEST_F(SignInPageTest, AddressAndCodeSetByAScreenReaderAreKeptAndSent) {
    ::tavlo::test::setTextAsScreenReader(*page->addressField(), QStringLiteral("ali@example.com"));
    EXPECT_EQ(account->email(), QStringLiteral("ali@example.com"));
    EXPECT_EQ(page->addressField()->text(), QStringLiteral("ali@example.com"));
    click(page->sendButton());
    ASSERT_TRUE(settled());
    ASSERT_TRUE(account->sent());

    ::tavlo::test::setTextAsScreenReader(*page->codeField(), QStringLiteral("48 2a"));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("482"));
    EXPECT_EQ(account->code(), QStringLiteral("482"));
    ::tavlo::test::setTextAsScreenReader(*page->codeField(), kCode);
    EXPECT_EQ(account->code(), kCode);
    QTest::keyClick(page->codeField(), Qt::Key_Return);
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->step(), MokuAccount::Profile);
}

class ProfilePageTest : public WelcomeTest {
protected:
    ProfilePageTest() {
        account->setStep(MokuAccount::Profile);
        page = view->page<ProfilePage>();
    }
    std::unique_ptr<MokuWelcomeView> view = makeView();
    ProfilePage* page = nullptr;
};

TEST_F(ProfilePageTest, FieldsFilterAsTypedAndReturnSubmitsNothing) {
    QLineEdit* name = page->nameField()->field();
    name->setFocus();
    QTest::keyClicks(name, QString(80, 'a'));
    QTest::keyClicks(name, QStringLiteral("b"));
    EXPECT_EQ(account->name(), QString(80, 'a'));
    EXPECT_EQ(name->text(), QString(80, 'a'));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(account->step(), MokuAccount::Profile);
    EXPECT_FALSE(view->errorLine()->isVisibleTo(view.get()));

    QLineEdit* age = page->ageField()->field();
    age->setFocus();
    QTest::keyClicks(age, QStringLiteral("1x234"));
    EXPECT_EQ(account->age(), QStringLiteral("123"));
    EXPECT_TRUE(page->ageField()->plate()->highlighted());
    EXPECT_FALSE(page->nameField()->plate()->highlighted());
    EXPECT_EQ(page->ageField()->width(), 130);

    click(view->forwardButton());
    EXPECT_EQ(view->errorLine()->text(), QStringLiteral("Mesleğini yaz."));
}

// What the check finds wanting is told right under the field it is about, which is marked in the error colour,
// and not again at the foot of the page.
TEST_F(ProfilePageTest, AFieldsErrorStandsRightUnderTheFieldAndMarksIt) {
    view->show();
    account->setName(QStringLiteral("Ada Kaya"));
    click(view->forwardButton());
    ProfileField* profession = page->professionField();
    ASSERT_TRUE(profession->error()->isVisibleTo(view.get()));
    EXPECT_EQ(profession->error()->text(), QStringLiteral("Mesleğini yaz."));
    EXPECT_EQ(profession->field()->accessibleDescription(), QStringLiteral("Mesleğini yaz."));
    EXPECT_TRUE(profession->plate()->flagged());
    EXPECT_FALSE(page->nameField()->plate()->flagged());
    EXPECT_FALSE(page->nameField()->error()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->errorLine()->isVisibleTo(view.get()));
    view->layout()->activate();
    QApplication::processEvents();
    const QWidget* plate = profession->plate();
    const int plateBottom = plate->mapTo(view.get(), QPoint(0, plate->height())).y();
    const int errorTop = profession->error()->mapTo(view.get(), QPoint()).y();
    EXPECT_GE(errorTop, plateBottom);
    EXPECT_LE(errorTop - plateBottom, 10) << "the error stands right under its field";
    for (const SchemePicture& picture : pictureInBothSchemes(*view, QStringLiteral("welcome-profile-error"))) {
        const QPoint edge = plate->mapTo(view.get(), QPoint(plate->width() / 2, 0));
        const QColor border = ui::kit::test::pixel(picture.sharp, edge);
        EXPECT_TRUE(ui::kit::test::near(border, ui::roleColour(ui::ColourRole::error, picture.scheme), 24))
            << border.name().toStdString();
    }
    // Another field at fault moves the mark there.
    account->setProfession(QStringLiteral("Mimar"));
    account->setAge(QStringLiteral("9"));
    click(view->forwardButton());
    EXPECT_FALSE(profession->plate()->flagged());
    EXPECT_TRUE(page->ageField()->plate()->flagged());
    EXPECT_EQ(page->ageField()->error()->text(), QStringLiteral("Yaşını 13 ile 120 arasında yaz."));
}

// The check's error is the field's until the user mends it: the keys go to the field at fault as the error shows,
// and the line goes as soon as the field changes, without "Devam et" pressed again; a new check shows it again.
TEST_F(ProfilePageTest, TheKeysGoToTheFieldInErrorAndItsLineGoesOnceTheFieldChanges) {
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    account->setName(QStringLiteral("Ada Kaya"));
    view->forwardButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->forwardButton(), Qt::Key_Space);
    ProfileField* profession = page->professionField();
    ASSERT_TRUE(profession->error()->isVisibleTo(view.get()));
    EXPECT_EQ(QApplication::focusWidget(), profession->field()) << "the keys are in the field at fault";

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Mimar"));
    EXPECT_EQ(account->profession(), QStringLiteral("Mimar"));
    EXPECT_FALSE(profession->error()->isVisibleTo(view.get())) << "gone once the field is filled";
    EXPECT_FALSE(profession->plate()->flagged());
    EXPECT_TRUE(profession->field()->accessibleDescription().isEmpty());

    // Emptied and checked again, the same error is back, with the keys.
    profession->field()->clear();
    view->forwardButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view->forwardButton(), Qt::Key_Space);
    EXPECT_TRUE(profession->error()->isVisibleTo(view.get()));
    EXPECT_EQ(QApplication::focusWidget(), profession->field());
    pictureInBothSchemes(*view, QStringLiteral("welcome-profile-error-focus"));
}

TEST_F(ProfilePageTest, ANameSetByAScreenReaderIsKeptAndFiltered) {
    QLineEdit* name = page->nameField()->field();
    ::tavlo::test::setTextAsScreenReader(*name, QStringLiteral("Ada Kaya"));
    EXPECT_EQ(account->name(), QStringLiteral("Ada Kaya"));
    EXPECT_EQ(name->text(), QStringLiteral("Ada Kaya"));
    ::tavlo::test::setTextAsScreenReader(*name, QString(81, 'a'));
    EXPECT_EQ(account->name(), QString(80, 'a'));
    EXPECT_EQ(name->text(), QString(80, 'a'));
}

TEST_F(ProfilePageTest, TheGenderMenuStoresTheTurkishWordOrNothing) {
    ui::kit::ZiboSelectField* gender = page->genderField();
    EXPECT_EQ(gender->shownText(), QStringLiteral("Belirtmek istemiyorum"));
    emit gender->chosen(QStringLiteral("Kadın"));
    EXPECT_EQ(account->gender(), QStringLiteral("Kadın"));
    EXPECT_EQ(gender->accessibleValue(), QStringLiteral("Kadın"));
    emit gender->chosen(QString());
    EXPECT_EQ(account->gender(), QString());
    // The menu opens as wide as its field, its rows all of one width, whatever their labels.
    view->show();
    gender->click();
    ASSERT_NE(gender->popup(), nullptr);
    gender->popup()->layout()->activate();
    EXPECT_GE(gender->popup()->width(), gender->width());
    EXPECT_GT(gender->width(), 300);
    for (const QAbstractButton* row : gender->popup()->rows())
        EXPECT_EQ(row->width(), gender->popup()->rows().first()->width()) << row->text().toStdString();
    gender->popup()->close();
    account->setName(QStringLiteral("Ayşe"));
    EXPECT_EQ(page->nameField()->field()->text(), QStringLiteral("Ayşe"));
    // The typed texts follow a change of scheme as the titles do.
    account->setProfession(QStringLiteral("Mimar"));
    for (const SchemePicture& picture : pictureInBothSchemes(*view, QStringLiteral("welcome-profile"))) {
        QLineEdit* field = page->nameField()->field();
        const Ink typed = inkOf(picture.sharp, QRect(field->mapTo(view.get(), QPoint()), field->size()));
        EXPECT_TRUE(ui::kit::test::near(typed.ink, ui::roleColour(ui::ColourRole::text, picture.scheme), 8))
            << typed.ink.name().toStdString();
    }
}

class AssistantPageTest : public WelcomeTest {
protected:
    AssistantPageTest() {
        account->setStep(MokuAccount::Assistant);
        page = view->page<AssistantPage>();
    }
    std::unique_ptr<MokuWelcomeView> view = makeView();
    AssistantPage* page = nullptr;
};

TEST_F(AssistantPageTest, OneToneIsMarkedAndAClickMovesTheMark) {
    const QList<ChoiceRow*>& rows = page->toneRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(account->tone(), QStringLiteral("Sıcak ve doğal"));
    EXPECT_EQ((QList<bool>{rows[0]->selected(), rows[1]->selected(), rows[2]->selected()}),
              (QList<bool>{false, true, false}));
    EXPECT_EQ(rows[1]->accessibleValue(), QStringLiteral("Seçili"));
    EXPECT_EQ(rows[0]->accessibleValue(), QStringLiteral("Seçili değil"));
    // Assistive technology hears the cards as one choice of several, the chosen one checked.
    const auto heard = [&](int row) { return QAccessible::queryAccessibleInterface(rows[row]); };
    for (int row = 0; row < 3; ++row) {
        ASSERT_NE(heard(row), nullptr);
        EXPECT_EQ(heard(row)->role(), QAccessible::RadioButton) << row;
        EXPECT_EQ(heard(row)->text(QAccessible::Name), rows[row]->title()) << row;
        EXPECT_TRUE(heard(row)->state().checkable) << row;
        EXPECT_EQ(bool(heard(row)->state().checked), row == 1) << row;
    }

    // A click in the empty space between the texts and the mark counts too.
    QTest::mouseClick(rows[0], Qt::LeftButton, {}, QPoint(rows[0]->width() - 60, rows[0]->height() / 2));
    EXPECT_EQ(account->tone(), QStringLiteral("Kısa ve net"));
    EXPECT_TRUE(rows[0]->selected());
    EXPECT_FALSE(rows[1]->selected());
    EXPECT_TRUE(heard(0)->state().checked);
    EXPECT_FALSE(heard(1)->state().checked);

    account->setTone(QStringLiteral("Resmî"));
    for (ChoiceRow* row : rows) EXPECT_FALSE(row->selected());
    ASSERT_NE(page->preferences()->voice(), nullptr);
    EXPECT_EQ(page->preferences()->voice()->title(), QStringLiteral("Sesimle konuşacağım"));

    account->setTone(QStringLiteral("Kısa ve net"));
    for (const SchemePicture& picture : pictureInBothSchemes(*view, QStringLiteral("welcome-assistant"))) {
        // The chosen tone's card carries the accent's faint tint, lavender in the dark.
        const QColor base = ui::roleColour(ui::ColourRole::base, picture.scheme);
        const QColor tint = ui::kit::test::blended(ui::kit::withOpacity(welcomeAccent(picture.scheme), 0.065), base);
        const QPoint inside = rows[0]->mapTo(view.get(), QPoint(rows[0]->width() - 80, 6));
        EXPECT_TRUE(ui::kit::test::near(ui::kit::test::pixel(picture.image, inside), tint, 4));
        // Its detail is in the secondary colour, below its title's primary.
        const auto inkAt = [&](const QLabel* label) {
            return inkOf(picture.sharp, QRect(label->mapTo(view.get(), QPoint()), label->size())).ink;
        };
        const QColor text = ui::roleColour(ui::ColourRole::text, picture.scheme);
        const QList<QLabel*> texts = rows[0]->findChildren<QLabel*>();  // the title, then the detail
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(ui::kit::test::near(inkAt(texts[0]), ui::kit::test::blended(text, tint), 8));
        EXPECT_TRUE(ui::kit::test::near(
            inkAt(texts[1]), ui::kit::test::blended(ui::kit::withOpacity(text, ui::colors::kSecondaryStrength), tint),
            8))
            << inkAt(texts[1]).name().toStdString();
    }
}

// Tab reaches each ability switch, which then wears a ring in the accent's ink, and Space turns it.
TEST_F(AssistantPageTest, TheAbilitySwitchesShowTheKeyboardFocus) {
    QApplication::setActiveWindow(view.get());
    settings::ZiboAssistantPreferences* abilities = page->preferences();
    const QList<ui::kit::SettingsToggle*> toggles = {abilities->voice(), abilities->screen(), abilities->computer()};
    for (ui::kit::SettingsToggle* toggle : toggles) {
        ASSERT_NE(toggle, nullptr);
        SCOPED_TRACE(toggle->title().toStdString());
        ui::kit::SettingsSwitch* control = toggle->control();
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus);
        const QPoint ring(1, control->height() / 2);
        const QColor unfocused = control->grab().toImage().pixelColor(ring);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasFocus());
        const QColor focused = control->grab().toImage().pixelColor(ring);
        EXPECT_NE(focused, unfocused);
        EXPECT_TRUE(ui::kit::test::near(focused, ui::kit::ZiboUI::accentText(), 8)) << focused.name().toStdString();
        const bool on = toggle->isOn();
        QTest::keyClick(control, Qt::Key_Space);
        EXPECT_NE(toggle->isOn(), on);
    }
    abilities->screen()->control()->setFocus(Qt::TabFocusReason);
    pictureInBothSchemes(*view, QStringLiteral("welcome-assistant-switch-focus"));
}

}  // namespace
}  // namespace tavlo::onboarding::welcome::test

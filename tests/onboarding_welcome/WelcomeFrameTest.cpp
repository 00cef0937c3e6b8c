#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "WelcomeFixture.h"
#include "core/Preferences.h"
#include "core/ProfileChoices.h"
#include "onboarding/welcome/CharacterCanvas.h"
#include "onboarding/welcome/IntroductionPage.h"
#include "onboarding/welcome/MeetingPage.h"
#include "onboarding/welcome/PreparationScene.h"
#include "onboarding/welcome/ReadyPage.h"
#include "onboarding/welcome/SignInPage.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "support/AccessibleEventLog.h"
#include "support/SkipsByDesign.h"
#include "ui/ColourRoles.h"
#include "ui/kit/KitLabel.h"
#include "ui/kit/PrimaryButton.h"

namespace tavlo::onboarding::welcome::test {
namespace {

using namespace std::chrono_literals;
using server::MokuAccount;

class WelcomeFrameTest : public WelcomeTest {
protected:
    bool shown(QWidget* widget) const { return widget && widget->isVisibleTo(view.get()); }
    std::unique_ptr<MokuWelcomeView> view = makeView();
};

TEST_F(WelcomeFrameTest, EachStepShowsItsHeaderFooterAndPage) {
    EXPECT_EQ(view->eyebrow()->text(), QStringLiteral("BİLGİSAYARINDA BİR YARDIMCI"));
    EXPECT_FALSE(shown(view->progressHeader()));
    EXPECT_FALSE(shown(view->footer()));
    EXPECT_NE(view->page<IntroductionPage>(), nullptr);

    account->setStep(MokuAccount::SignIn);
    EXPECT_EQ(view->eyebrow()->text(), QStringLiteral("SANA AİT BİR ZIBO"));
    EXPECT_TRUE(shown(view->progressHeader()));
    EXPECT_EQ(view->progressHeader()->text()->text(), QStringLiteral("1/6 · Hesabın"));
    EXPECT_EQ(view->progressHeader()->accessibleName(), QStringLiteral("Adım 1, toplam 6"));
    EXPECT_FALSE(shown(view->footer()));

    account->setStep(MokuAccount::Profile);
    EXPECT_TRUE(shown(view->forwardButton()));
    EXPECT_FALSE(shown(view->backButton()));
    EXPECT_EQ(view->forwardButton()->text(), QStringLiteral("Devam et"));

    account->setStep(MokuAccount::Drawer);
    EXPECT_TRUE(shown(view->backButton()));
    // "Geri dön" is the secondary action, in the secondary colour.
    EXPECT_EQ(view->backButton()->palette().color(QPalette::ButtonText),
              ui::roleColour(ui::ColourRole::paletteSecondaryText, view->footer()->palette()));
    EXPECT_TRUE(shown(view->selectionSummary()));
    EXPECT_EQ(view->selectionSummary()->text(), QStringLiteral("0 dosya veya klasör · 0 uygulama"));

    account->setStep(MokuAccount::Meetings);
    EXPECT_NE(view->page<MeetingPage>(), nullptr);
    EXPECT_FALSE(shown(view->selectionSummary()));

    account->setStep(MokuAccount::NotificationSources);
    EXPECT_EQ(view->forwardButton()->text(), QStringLiteral("Zibo’yu hazırla"));
    click(view->backButton());
    EXPECT_EQ(account->step(), MokuAccount::Meetings);
    click(view->forwardButton());
    EXPECT_EQ(account->step(), MokuAccount::NotificationSources);

    account->setStep(MokuAccount::Done);
    EXPECT_EQ(view->eyebrow()->text(), QStringLiteral("SANA AİT BİR ZIBO"));
    EXPECT_FALSE(shown(view->progressHeader()));
    EXPECT_FALSE(shown(view->footer()));
    EXPECT_NE(view->page<ReadyPage>(), nullptr);
}

TEST_F(WelcomeFrameTest, EachStepOpensAtItsTopWhereverTheLastOneWasScrolled) {
    // A drawer step long enough to scroll: many chosen files.
    QList<QUrl> files;
    for (int i = 0; i < 30; ++i) files << QUrl::fromLocalFile(QStringLiteral("/tmp/dosya-%1.txt").arg(i));
    account->setDrawerURLs(files);
    QScrollBar* bar = view->pageScroll()->verticalScrollBar();
    for (const int next : {int(MokuAccount::Meetings), int(MokuAccount::NotificationSources), int(MokuAccount::Profile),
                           int(MokuAccount::Assistant)}) {
        account->setStep(MokuAccount::Drawer);
        QApplication::processEvents();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        account->setStep(next);
        QApplication::processEvents();
        EXPECT_EQ(bar->value(), 0) << "drawer to " << next;
    }
}

TEST_F(WelcomeFrameTest, TheIntroductionStartsTheSignInAndOffersTheCaptureTestOnlyWhenDeployed) {
    auto* intro = view->page<IntroductionPage>();
    EXPECT_EQ(intro->testButton(), nullptr);
    // Started from the keyboard, the sign-in page has its address field ready for what is typed next.
    QApplication::setActiveWindow(view.get());
    intro->startButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(intro->startButton(), Qt::Key_Space);
    EXPECT_EQ(account->step(), MokuAccount::SignIn);
    auto* signIn = view->page<SignInPage>();
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(view->focusWidget(), signIn->addressField());
    QTest::keyClicks(view->focusWidget(), QStringLiteral("ali@example.com"));
    EXPECT_EQ(signIn->addressField()->text(), QStringLiteral("ali@example.com"));

    neighbours.testsEnabled = true;
    view = makeView();
    account->setStep(MokuAccount::Welcome);
    intro = view->page<IntroductionPage>();
    ASSERT_NE(intro->testButton(), nullptr);
    EXPECT_EQ(intro->testButton()->text(), QStringLiteral("Bildirim yakalama testini aç"));
    click(intro->testButton());
    QDialog* sheet = view->testSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), QSize(560, 540));
    EXPECT_NE(sheet->findChild<QWidget*>(QStringLiteral("captureTestCard")), nullptr);
    EXPECT_EQ(account->step(), MokuAccount::Welcome);
    QTest::keyClick(sheet, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(view->testSheet(), nullptr);
}

TEST_F(WelcomeFrameTest, AnErrorBelowThePageReadsInEitherScheme) {
    account->setStep(MokuAccount::SignIn);
    account->setEmail(QStringLiteral("yanlis"));
    account->sendCode();
    ASSERT_TRUE(shown(view->errorLine()));
    pictureInBothSchemes(*view, QStringLiteral("welcome-error"));
}

// The visible labels of `window` that say `text`.
QList<QLabel*> visibleLabelsSaying(const QWidget& window, const QString& text) {
    QList<QLabel*> labels = window.findChildren<QLabel*>();
    labels.removeIf([&](const QLabel* label) { return !label->isVisibleTo(&window) || label->text() != text; });
    return labels;
}

// A first start shows the welcome before anything else: settings that could not be read (here a folder where the
// file should be) are told there, in the words the drawers' line uses, above every step until the welcome ends.
TEST_F(WelcomeFrameTest, SettingsThatCouldNotBeReadAreToldAboveEveryStep) {
    const QString folder = environment.path() + QStringLiteral("/unreadable/preferences.json");
    ASSERT_TRUE(QDir().mkpath(folder));
    core::Preferences unreadable(folder);
    const std::optional<QString> report = unreadable.readReport();
    ASSERT_TRUE(report.has_value());
    ASSERT_TRUE(report->contains(QStringLiteral("dosyanın yerinde bir klasör var"))) << report->toStdString();
    EXPECT_TRUE(visibleLabelsSaying(*view, *report).isEmpty()) << "settings that read are not told";

    MokuWelcomeView told(servicesReading(unreadable), [] {});
    told.show();
    for (const int step :
         {MokuAccount::Welcome, MokuAccount::SignIn, MokuAccount::Profile, MokuAccount::Assistant, MokuAccount::Drawer,
          MokuAccount::Meetings, MokuAccount::NotificationSources, MokuAccount::Done}) {
        SCOPED_TRACE(step);
        account->setStep(step);
        EXPECT_EQ(visibleLabelsSaying(told, *report).size(), 1);
    }
    // Read whole in the window as it opens and on an 800 by 600 screen, where the text takes more lines.
    account->setStep(MokuAccount::Welcome);
    for (const QSize size : {QSize(920, 660), QSize(798, 575)}) {
        told.resize(size);
        QApplication::processEvents();
        const QList<QLabel*> labels = visibleLabelsSaying(told, *report);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_GE(labels.front()->height(), labels.front()->heightForWidth(labels.front()->width()))
            << "cut at " << size.width() << 'x' << size.height();
    }
    told.resize(920, 660);
    pictureInBothSchemes(told, QStringLiteral("welcome-settings-unread"));
}

// What a laptop's screen at scale 2 leaves the window: the steps take all of it, their page scrolls and the
// footer's buttons stay in view; with room again the brand pane (the character, the headline and the
// allowance) comes back beside them.
TEST_F(WelcomeFrameTest, OnASmallScreenTheStepsTakeTheWindowAndTheFooterStaysInView) {
    account->setStep(MokuAccount::Assistant);
    view->resize(620, 470);
    QApplication::processEvents();
    EXPECT_EQ(view->size(), QSize(620, 470));
    EXPECT_FALSE(shown(view->character()));
    for (QWidget* button : {static_cast<QWidget*>(view->forwardButton()), static_cast<QWidget*>(view->backButton())}) {
        ASSERT_TRUE(shown(button));
        const QRect area(button->mapTo(view.get(), QPoint()), button->size());
        EXPECT_TRUE(view->rect().contains(area))
            << area.x() << ',' << area.y() << ' ' << area.width() << 'x' << area.height();
    }
    pictureInBothSchemes(*view, QStringLiteral("welcome-small"));

    view->resize(920, 660);
    QApplication::processEvents();
    EXPECT_TRUE(shown(view->character()));
}

TEST_F(WelcomeFrameTest, ErrorsAndTheBusyIndicatorShowBelowThePageAndTheFooterWaits) {
    server.route("POST", "/api/auth/email-otp/send-verification-otp", tavlo::test::hanging());
    account->setStep(MokuAccount::SignIn);
    account->setEmail(QStringLiteral("yanlis"));
    account->sendCode();
    EXPECT_TRUE(shown(view->errorLine()));
    EXPECT_EQ(view->errorLine()->text(), QStringLiteral("Geçerli bir e-posta adresi yaz."));
    EXPECT_EQ(view->errorLine()->accessibleName(), QStringLiteral("Hata: Geçerli bir e-posta adresi yaz."));
    EXPECT_FALSE(shown(view->busyIndicator()));

    account->setStep(MokuAccount::Assistant);
    account->setEmail(QStringLiteral("ali@example.com"));
    account->sendCode();
    ASSERT_TRUE(account->busy());
    EXPECT_TRUE(shown(view->busyIndicator()));
    EXPECT_FALSE(view->backButton()->isEnabled());
    EXPECT_FALSE(view->forwardButton()->isEnabled());
    EXPECT_DOUBLE_EQ(view->forwardButton()->plateOpacity(), 0.45);
    EXPECT_EQ(view->allowance()->text(), QStringLiteral("Free · Kullanım bilgisi yükleniyor…"));
}

// A request in flight dims what the shown page holds; a page kept from an earlier step is dimmed as it shows again.
// Where a screen reader listens it is told of no control that is not shown, nor of the error line's name set again
// unchanged: a busy one drops a burst of such news as a flood, with the new page's title in it.
TEST_F(WelcomeFrameTest, ARequestInFlightTellsOnlyWhatIsShownWhereAScreenReaderListens) {
    server.route("POST", "/api/auth/email-otp/send-verification-otp", tavlo::test::hanging());
    QAbstractButton* start = view->page<IntroductionPage>()->startButton();
    account->setStep(MokuAccount::SignIn);
    ASSERT_FALSE(start->isVisible());
    const bool listening = ::tavlo::test::AccessibleEventLog::listening();
    ::tavlo::test::AccessibleEventLog told;
    account->setEmail(QStringLiteral("ali@example.com"));
    account->sendCode();
    ASSERT_TRUE(account->busy());
    for (const auto& event : told.events) {
        const auto* widget = qobject_cast<const QWidget*>(event.source);
        if (event.type == QAccessible::StateChanged) {
            EXPECT_TRUE(widget && widget->isVisible()) << "told of a control not shown: " << event.name.toStdString();
        }
        EXPECT_FALSE(event.type == QAccessible::NameChanged && event.source == view->errorLine())
            << "the error line's name was told again, unchanged";
    }
    if (listening) {
        EXPECT_FALSE(told.events.isEmpty()) << "nothing was told of the dimmed page";
    }

    account->setStep(MokuAccount::Welcome);
    ASSERT_TRUE(start->isVisible());
    EXPECT_FALSE(start->isEnabled()) << "the page shown again still takes a press while the request is in flight";
}

// A screen reader's user hears an error as it appears, once, and each new page's title as the page replaces the last
// one, wherever the keyboard stayed.
TEST_F(WelcomeFrameTest, ErrorsAndNewPagesAreSpokenWhereAScreenReaderListens) {
    SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_onboarding_welcome_screen_reader_tests");
    ::tavlo::test::AccessibleEventLog told;
    account->setStep(MokuAccount::SignIn);
    account->setEmail(QStringLiteral("yanlis"));
    account->sendCode();
    // Typing on changes the account but not the error: it is no news.
    account->setEmail(QStringLiteral("yanlis2"));
    account->setStep(MokuAccount::Drawer);
    account->setStep(MokuAccount::Meetings);
    const QStringList spoken = told.spoken();
    ASSERT_GE(spoken.size(), 3) << spoken.join(" | ").toStdString();
    EXPECT_EQ(spoken.count(QStringLiteral("Hata: Geçerli bir e-posta adresi yaz.")), 1) << "told once as it appeared";
    EXPECT_EQ(spoken.mid(spoken.size() - 2),
              (QStringList{QStringLiteral("Çekmeceni hazırlayalım."), QStringLiteral("Toplantını Zibo’ya bırak.")}));
}

TEST_F(WelcomeFrameTest, APendingSourceIsTickedOnceTrustArrivesAndDroppedWhenTheStepLeaves) {
    account->setStep(MokuAccount::NotificationSources);
    view->state().pendingNotificationID = QStringLiteral("telegram");
    view->state().announce();
    EXPECT_TRUE(view->permissionTimerRunning());
    // The bus is asked again every five seconds, not more often.
    const int asked = neighbours.trustQueries;
    clock.advance(4s);
    EXPECT_EQ(neighbours.trustQueries, asked);
    clock.advance(1s);
    EXPECT_EQ(neighbours.trustQueries, asked + 1);
    EXPECT_TRUE(account->notificationAppIDs().isEmpty());

    neighbours.trusted = true;
    clock.advance(5s);
    EXPECT_EQ(account->notificationAppIDs(), QSet<QString>{QStringLiteral("telegram")});
    EXPECT_FALSE(view->state().pendingNotificationID);
    EXPECT_TRUE(view->state().notificationPermissionGranted);
    EXPECT_FALSE(view->permissionTimerRunning());

    neighbours.trusted = false;
    view->state().pendingNotificationID = QStringLiteral("slack");
    view->state().announce();
    click(view->backButton());
    EXPECT_FALSE(view->state().pendingNotificationID);
    account->setStep(MokuAccount::NotificationSources);
    neighbours.trusted = true;
    neighbours.becomeActive();
    EXPECT_EQ(account->notificationAppIDs(), QSet<QString>{QStringLiteral("telegram")});
}

TEST_F(WelcomeFrameTest, ThePermissionAlertSaysTheBusRefusesAndKeepsOrForgetsTheSource) {
    account->setStep(MokuAccount::NotificationSources);
    view->state().pendingNotificationID = QStringLiteral("slack");
    emit view->state().notificationPermissionRequested();
    QMessageBox* alert = view->permissionAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), QStringLiteral("Bildirim yakalama bu oturumda kullanılamıyor"));
    EXPECT_TRUE(alert->informativeText().startsWith(
        QStringLiteral("Oturum veri yolu (D-Bus) bildirimlerin izlenmesine izin vermiyor;")));
    // No desktop panel grants the bus's monitor, so the alert sends the user to none.
    EXPECT_FALSE(alert->informativeText().contains(QStringLiteral("Ayarlar")));
    EXPECT_EQ(alert->findChild<QPushButton*>(QStringLiteral("openSystemSettings")), nullptr);
    click(alert->findChild<QPushButton*>(QStringLiteral("keepWaiting")));
    EXPECT_TRUE(neighbours.journal.isEmpty());
    EXPECT_EQ(view->state().pendingNotificationID, QStringLiteral("slack"));

    QApplication::processEvents();
    emit view->state().notificationPermissionRequested();
    click(view->permissionAlert()->findChild<QPushButton*>(QStringLiteral("cancelPermission")));
    EXPECT_FALSE(view->state().pendingNotificationID);
    neighbours.trusted = true;
    neighbours.becomeActive();
    EXPECT_TRUE(account->notificationAppIDs().isEmpty());
}

TEST_F(WelcomeFrameTest, TheBrandCharacterFollowsTheClockAndStandsStillUnderReducedMotion) {
    CharacterCanvas* character = view->character();
    ASSERT_TRUE(character->isVisible());
    const double start = character->time();
    clock.advance(1s);
    EXPECT_NEAR(character->time() - start, 1.0, 0.05);

    look.desktop.setAnimationsEnabled(false);
    clock.advance(1s);
    EXPECT_TRUE(character->still());
    EXPECT_EQ(character->pose().lift, 0);
    EXPECT_FALSE(character->pose().blink);

    look.desktop.setAnimationsEnabled(true);
    preferences->set(QStringLiteral("mokuMotionEnabled"), false);
    clock.advance(1s);
    EXPECT_TRUE(character->still());
    preferences->set(QStringLiteral("mokuMotionEnabled"), true);
    clock.advance(1s);
    EXPECT_FALSE(character->still());

    view->hide();
    const double hiddenAt = character->time();
    clock.advance(5s);
    EXPECT_EQ(character->time(), hiddenAt);
}

TEST_F(WelcomeFrameTest, PreparationFillsTheBarFromTheClockAndGivesWayToTheReadyPage) {
    server.route("PUT", "/api/profile", tavlo::test::Response::json(200, QJsonObject()));
    signIn();
    account->setName(QStringLiteral("Ayşe Kaya"));
    account->setProfession(QStringLiteral("Mimar"));
    account->setAge(QStringLiteral("34"));
    account->setStep(MokuAccount::NotificationSources);
    click(view->forwardButton());
    ASSERT_EQ(account->step(), MokuAccount::Preparing);
    PreparationScene* scene = view->preparationScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(view->twoPaneFrame()->isVisible());
    QApplication::processEvents();
    // The bar pictured in both schemes: the accent along its middle is as
    // long as the progress says (but for the rounded ends' soft pixels), and the percentage is in the accent's ink.
    const QPoint bar = scene->bar()->mapTo(view.get(), QPoint(0, 3));
    const auto expectBar = [&](const QString& name, double filled) {
        for (const SchemePicture& picture : pictureInBothSchemes(*view, QStringLiteral("welcome-preparing-") + name)) {
            const QColor accent = welcomeAccent(picture.scheme);
            int run = 0;
            for (int x = 0; x < 340; ++x)
                run += ui::kit::test::near(ui::kit::test::pixel(picture.image, bar + QPoint(x, 0)), accent);
            EXPECT_NEAR(run, filled, 3) << ui::kit::test::schemeName(picture.scheme).toStdString();
            // Where the fill ends reads 3:1 against the track beyond it, though the light lime hardly differs.
            if (filled > 0 && filled < 340) {
                const QPoint end = bar + QPoint(int(filled), 0);
                const QColor track = ui::kit::test::pixel(picture.sharp, end + QPoint(5, 0));
                double edge = 1;
                for (int x = -2; x <= 2; ++x)
                    edge = std::max(edge, ui::kit::test::contrastRatio(
                                              ui::kit::test::pixel(picture.sharp, end + QPoint(x, 0)), track));
                EXPECT_GE(edge, 3.0) << ui::kit::test::schemeName(picture.scheme).toStdString();
            }
            const QRect percent(scene->percent()->mapTo(view.get(), QPoint()), scene->percent()->size());
            EXPECT_TRUE(ui::kit::test::near(inkOf(picture.sharp, percent).ink, welcomeAccentInk(picture.scheme), 4));
        }
    };
    EXPECT_EQ(scene->percent()->text(), QStringLiteral("%0"));
    EXPECT_EQ(scene->bar()->filled().width(), 0);
    expectBar("0", 0);

    clock.advance(15s);
    EXPECT_EQ(scene->percent()->text(), QStringLiteral("%47"));
    EXPECT_NEAR(scene->bar()->filled().width(), 340 * 0.475, 0.01);
    expectBar("47", 340 * 0.475);

    // The profile is stored (its answer handled) before the pause ends.
    ASSERT_TRUE(waitUntil([&] { return preferences->contains(core::profileChoices::favoriteAppPaths.name); }));
    clock.advance(15s);
    ASSERT_TRUE(waitUntil([&] { return account->preparationFinished(); }))
        << account->error().value_or("").toStdString() << " step " << account->step();
    clock.advance(100ms);
    EXPECT_EQ(scene->percent()->text(), QStringLiteral("%100"));
    EXPECT_EQ(scene->status()->text(), QStringLiteral("Her şey hazır."));
    expectBar("100", 340);

    clock.advance(600ms);
    EXPECT_EQ(account->step(), MokuAccount::Done);
    EXPECT_TRUE(view->twoPaneFrame()->isVisible());
    EXPECT_NE(view->page<ReadyPage>(), nullptr);
}

}  // namespace
}  // namespace tavlo::onboarding::welcome::test

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "WelcomeFixture.h"
#include "onboarding/MokuOnboardingGate.h"
#include "onboarding/welcome/CharacterCanvas.h"
#include "onboarding/welcome/IntroductionPage.h"
#include "onboarding/welcome/MokuWelcomeController.h"
#include "onboarding/welcome/ReadyPage.h"
#include "onboarding/welcome/WelcomeBlocks.h"
#include "onboarding/welcome/WelcomeLook.h"
#include "support/Screenshots.h"
#include "ui/KeyboardHabits.h"
#include "ui/WindowFit.h"
#include "ui/kit/KitLabel.h"

namespace tavlo::onboarding::welcome::test {
namespace {

using server::MokuAccount;

class ReadyPageTest : public WelcomeTest {
protected:
    ReadyPage* ready() {
        account->setStep(MokuAccount::Done);
        return view->page<ReadyPage>();
    }
    std::unique_ptr<MokuWelcomeView> view = makeView();
};

TEST_F(ReadyPageTest, SumsUpTheProfileToneAndChoices) {
    ReadyPage* page = ready();
    EXPECT_EQ(page->heading()->title()->text(), QStringLiteral("Zibo hazır!"));
    EXPECT_EQ(page->countsLine()->label()->text(), QStringLiteral("0 uygulama · 0 bildirim kaynağı"));
    EXPECT_EQ(page->profileLine()->label()->text(), QStringLiteral(" ·  yaş"));
    EXPECT_TRUE(page->movedLine()->isHidden()) << "no file was moved";

    account->setName(QStringLiteral(" Ayşe "));
    account->setProfession(QStringLiteral("Mimar"));
    account->setAge(QStringLiteral("34"));
    account->setTone(QStringLiteral("Kısa ve net"));
    account->setFavoriteAppPaths({"/a.desktop", "/b.desktop", "/c.desktop"});
    account->setNotificationAppIDs({"telegram"});
    EXPECT_EQ(page->heading()->title()->text(), QStringLiteral("Hazırız,  Ayşe !"));
    EXPECT_EQ(page->profileLine()->label()->text(), QStringLiteral("Mimar · 34 yaş"));
    EXPECT_EQ(page->toneLine()->label()->text(), QStringLiteral("Kısa ve net"));
    EXPECT_EQ(page->countsLine()->label()->text(), QStringLiteral("3 uygulama · 1 bildirim kaynağı"));
    pictureInBothSchemes(*view, QStringLiteral("welcome-ready"));
}

TEST_F(ReadyPageTest, OpeningNeedsTheGateOtherwiseTheSetupStartsAgain) {
    click(ready()->openButton());
    EXPECT_EQ(account->step(), MokuAccount::Profile);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(neighbours.journal.isEmpty());

    preferences->set(MokuOnboardingGate::completed.name, true);
    click(ready()->openButton());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(neighbours.journal, QStringList{QStringLiteral("bringZiboToFront")});

    click(ready()->editButton());
    EXPECT_EQ(account->step(), MokuAccount::Profile);
}

TEST_F(ReadyPageTest, SigningOutWaitsWithEveryButtonAndEndsOnTheSignInPage) {
    server.route("POST", "/api/auth/sign-out", tavlo::test::delayed(std::chrono::milliseconds(200)));
    signIn();
    ReadyPage* page = ready();
    click(page->logoutButton());
    ASSERT_TRUE(account->busy());
    for (QAbstractButton* button : {page->openButton(), page->editButton(), page->logoutButton()})
        EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(settled());
    EXPECT_EQ(account->step(), MokuAccount::SignIn);
}

class WelcomeWindowTest : public WelcomeTest {
protected:
    std::unique_ptr<MokuWelcomeController> controller =
        std::make_unique<MokuWelcomeController>(services(), [this] { ++activations; });
    int activations = 0;
};

TEST_F(WelcomeWindowTest, OneWindowCentredOnceKeptWithItsPageWhenClosed) {
    controller->close();  // nothing to hide yet
    EXPECT_EQ(controller->window(), nullptr);
    controller->show();
    MokuWelcomeView* window = controller->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zibo Vude — İlk merhaba"));
    // 920 by 660 where the screen has room; shrunk to what it has, but never below what the steps need.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize decorations = window->frameGeometry().size() - window->size();
    EXPECT_EQ(window->frameGeometry().size(), (QSize(920, 660) + decorations).boundedTo(area.size()));
    EXPECT_TRUE(area.contains(window->frameGeometry()));
    EXPECT_LT(window->minimumSize().width(), area.width());
    EXPECT_LT(window->minimumSize().height(), area.height());
    EXPECT_EQ(activations, 1);

    account->setStep(MokuAccount::Meetings);
    window->move(40, 30);
    controller->close();
    EXPECT_FALSE(window->isVisible());
    controller->show();
    EXPECT_EQ(controller->window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(40, 30));
    EXPECT_EQ(account->step(), MokuAccount::Meetings);
    EXPECT_EQ(activations, 2);
}

// The strip keeping its band at the foot of the smallest screens: the window opens in the room above the strip however
// tall its panes would like to be, the brand pane gives its room to the steps, and the introduction's "Başlayalım",
// which has the keyboard, is scrolled into view at once.
TEST_F(WelcomeWindowTest, OnTheSmallestScreenTheWindowOpensAboveTheStripWithItsStartInReach) {
    // As the shell does for every window.
    ui::installKeyboardHabits();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(area.height(), 500) << "the screen is smaller than the one this test stands for";
    neighbours.testsEnabled = true;
    // The room above the strip on each screen; the band kept stands for everything below it.
    const struct {
        const char* screen;
        int room;
    } screens[] = {
        // 800 by 600 at scale 1, less a top panel, the title bar and the strip.
        {"800x600", 476},
        // 1024 by 768 at scale 2 (512 by 384), less a top panel and the strip.
        {"1024x768@2", 300},
    };
    for (const auto& [name, height] : screens) {
        SCOPED_TRACE(name);
        const auto welcome = std::make_unique<MokuWelcomeController>(services(), [] {});
        QWidget strip;
        strip.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        strip.setGeometry(area.left(), area.top() + height, area.width(), area.height() - height);
        strip.show();
        ui::keepClearOf(&strip);
        const QRect room = ui::windowRoom(*QGuiApplication::primaryScreen());
        ASSERT_EQ(room.height(), height);

        welcome->show();
        MokuWelcomeView* window = welcome->window();
        ASSERT_NE(window, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(room.contains(window->frameGeometry()))
            << window->frameGeometry().y() << " + " << window->frameGeometry().height() << " under a strip at "
            << strip.frameGeometry().y();
        EXPECT_FALSE(window->character()->isVisibleTo(window));

        QAbstractButton* start = window->page<IntroductionPage>()->startButton();
        ASSERT_TRUE(start->isVisibleTo(window));
        const QWidget* viewport = window->pageScroll()->viewport();
        const QRect seen(viewport->mapTo(window, QPoint()), viewport->size());
        const auto button = [&] { return QRect(start->mapTo(window, QPoint()), start->size()); };
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return start->hasFocus(); }, 20000)) << "the keyboard is not on the start";
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen.contains(button()); }, 20000))
            << "the focused button at " << button().y() << " below a page seen from " << seen.y() << " to "
            << seen.bottom();
        QScrollBar* scroll = window->pageScroll()->verticalScrollBar();
        scroll->setValue(scroll->maximum());
        QApplication::processEvents();
        EXPECT_TRUE(seen.contains(button()))
            << "the button at " << button().y() << " in a page seen from " << seen.y() << " to " << seen.bottom();
        EXPECT_TRUE(window->rect().contains(seen));
        EXPECT_TRUE(tavlo::test::saveAtBothScales(*window, QStringLiteral("fit-%1-welcome").arg(name)));

        // The notification test's sheet, a dialog of the window, opens in the same room, its card scrolling.
        window->page<IntroductionPage>()->testButton()->click();
        QDialog* sheet = window->testSheet();
        ASSERT_NE(sheet, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(room.contains(sheet->frameGeometry()))
            << sheet->frameGeometry().y() << " + " << sheet->frameGeometry().height() << " under a strip at "
            << strip.frameGeometry().y();
        EXPECT_TRUE(tavlo::test::saveAtBothScales(*sheet, QStringLiteral("fit-%1-welcome-test-sheet").arg(name)));
        sheet->reject();
        ui::keepClearOf(nullptr);
    }
}

TEST_F(WelcomeWindowTest, TheReadyPagesOpenButtonHidesTheWindowThroughItsCloseAction) {
    preferences->set(MokuOnboardingGate::completed.name, true);
    controller->show();
    account->setStep(MokuAccount::Done);
    MokuWelcomeView* window = controller->window();
    click(window->page<ReadyPage>()->openButton());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(neighbours.journal, QStringList{QStringLiteral("bringZiboToFront")});
    controller->show();
    EXPECT_EQ(controller->window(), window);
}

}  // namespace
}  // namespace tavlo::onboarding::welcome::test

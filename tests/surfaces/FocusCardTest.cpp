#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "surfaces/FocusFixture.h"
#include "surfaces/IslandFocusCard.h"
#include "surfaces/MeetButton.h"
#include "ui/Colors.h"
#include "vude/ZiboFocus.h"

namespace tavlo::surfaces {
namespace {

using namespace std::chrono_literals;

class FocusCardTest : public ::testing::Test, public test::FocusFixture {
protected:
    IslandFocusCard& shown() {
        card = std::make_unique<IslandFocusCard>(FocusCardServices{
            environment, controls, *focus, [this](int minutes) { log << QStringLiteral("break %1").arg(minutes); }});
        card->resize(420, 230);
        card->setAttribute(Qt::WA_DontShowOnScreen);
        card->show();
        QCoreApplication::processEvents();
        return *card;
    }

    std::unique_ptr<IslandFocusCard> card;
};

TEST_F(FocusCardTest, TheSetupFaceChoosesALengthFromPresetsOrTyping) {
    IslandFocusCard& view = shown();
    EXPECT_EQ(view.face(), IslandFocusCard::Face::setup);
    EXPECT_TRUE(view.closeButton()->isVisible());
    EXPECT_EQ(view.startButton()->text(), QStringLiteral("25 dk odaklan"));
    EXPECT_TRUE(view.startButton()->isEnabled());
    test::saveAtBothScales(view, QStringLiteral("focus-card-setup"), test::islandBackground);

    struct Case {
        QString typed, kept, title;
        bool enabled;
    };
    for (const Case& c : std::initializer_list<Case>{{"1a2b3c4", "123", "123 dk odaklan", true},
                                                     {"0", "0", "0 dk odaklan", false},
                                                     {"240", "240", "240 dk odaklan", true},
                                                     {"241", "241", "241 dk odaklan", false},
                                                     {"999", "999", "999 dk odaklan", false}}) {
        view.customField()->setText(c.typed);
        EXPECT_EQ(view.customField()->text(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(view.startButton()->text(), c.title) << c.typed.toStdString();
        EXPECT_EQ(view.startButton()->isEnabled(), c.enabled) << c.typed.toStdString();
    }
    QTest::keyClick(view.goalField(), Qt::Key_Return);
    EXPECT_FALSE(focus->isActive()) << "Return does nothing while the length cannot start";

    view.presetChips().at(2)->click();
    EXPECT_EQ(view.customField()->text(), QString());
    EXPECT_EQ(view.startButton()->text(), QStringLiteral("45 dk odaklan"));
}

TEST_F(FocusCardTest, StartingHidesThePanelClosesTheIslandAndRunsEachSecond) {
    IslandFocusCard& view = shown();
    view.goalField()->setText(QStringLiteral("  rapor  "));
    view.presetChips().at(0)->click();
    view.startButton()->click();
    EXPECT_TRUE(focus->isActive());
    EXPECT_EQ(focus->totalSeconds(), 15 * 60);
    EXPECT_EQ(focus->goal(), QStringLiteral("rapor"));
    EXPECT_EQ(log, (QStringList{"focusPanel 0", "close"}));
    EXPECT_EQ(view.face(), IslandFocusCard::Face::running);
    EXPECT_FALSE(view.closeButton()->isVisible()) << "never while running";
    EXPECT_TRUE(view.ticking());
    clock.advance(450s);
    EXPECT_DOUBLE_EQ(view.barShare(), 0.5);
    test::saveAtBothScales(view, QStringLiteral("focus-card-running"), test::islandBackground);
    auto* bar = view.findChild<QWidget*>(QStringLiteral("focusBar"));
    ASSERT_TRUE(bar);
    const QImage image = test::render(*bar, 2, test::islandBackground);
    EXPECT_TRUE(test::near(test::colourAt(image, QPointF(bar->width() * 0.25, 2.5)), ui::colors::accent()));
    EXPECT_FALSE(test::near(test::colourAt(image, QPointF(bar->width() * 0.75, 2.5)), ui::colors::accent()));
    view.hide();
    EXPECT_FALSE(view.ticking()) << "no timer while hidden";
}

// A session restored without its stored length has a total of 0 while time remains.
TEST_F(FocusCardTest, TheBarStaysOnItsTrackWithoutAStoredTotal) {
    preferences->set(QStringLiteral("ziboFocusEnd"), clock.now().toMSecsSinceEpoch() / 1000.0 + 600);
    focus = makeFocus();
    ASSERT_TRUE(focus->isActive());
    ASSERT_EQ(focus->totalSeconds(), 0);
    IslandFocusCard& view = shown();
    EXPECT_EQ(view.face(), IslandFocusCard::Face::running);
    EXPECT_DOUBLE_EQ(view.barShare(), 0);
}

TEST_F(FocusCardTest, TheFinishedFaceOffersABreakAgainAndTheHeldNotices) {
    focus->start(25, QStringLiteral("rapor"));
    for (int i = 0; i < 3; ++i) focus->holdNotification();
    clock.advance(25min);
    focus->tick();
    IslandFocusCard& view = shown();
    EXPECT_EQ(view.face(), IslandFocusCard::Face::finished);
    test::saveAtBothScales(view, QStringLiteral("focus-card-finished"), test::islandBackground);
    auto* notices = view.findChild<QAbstractButton*>(QStringLiteral("heldNotices"));
    ASSERT_TRUE(notices);
    EXPECT_EQ(notices->text(), QStringLiteral("Odak sırasında 3 bildirim geldi"));
    for (QAbstractButton* button : view.findChildren<QAbstractButton*>())
        if (button->text() == QStringLiteral("5 dk mola")) button->click();
    EXPECT_EQ(log, (QStringList{"break 5", "focusPanel 0", "toast Mola başladı. Biraz gerin"}));
    EXPECT_FALSE(focus->result());
    EXPECT_EQ(view.face(), IslandFocusCard::Face::setup);
}

}  // namespace
}  // namespace tavlo::surfaces

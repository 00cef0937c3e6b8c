#include <gtest/gtest.h>

#include <QAccessible>
#include <QListView>
#include <QTest>

#include "vude_views/NotificationsPopoverFixture.h"

namespace tavlo::vude::views {
namespace {

// The strip's notifications popover over a captured notice and a journal message.
class NotificationsPopoverTest : public ::testing::Test, public test::NotificationsPopoverFixture {};

// Each opening builds the notifications view anew over the long-lived inbox and journal: once closed, nothing of it
// stays behind, however often the popover opens.
TEST_F(NotificationsPopoverTest, OpeningThePopoverAgainAndAgainLeavesNothingBehind) {
    test::RecordingOwner owner;
    ZiboVudeStrip strip(stripServices(nullptr, &popovers), owner);
    strip.resize(strip.vudeSize().toSize());
    strip.QWidget::show();
    const auto destination = ZiboVudeDestination::surface(island::MokuIslandTab::notifications);
    const auto held = [&] { return test::widgetsAndObjects({&inbox, &history, &faceAppearance, preferences.get()}); };
    ASSERT_TRUE(test::openAndClose<surfaces::MokuIslandNotificationsView>(strip, destination));
    const auto afterOne = held();
    for (int opening = 0; opening < 50; ++opening)
        ASSERT_TRUE(test::openAndClose<surfaces::MokuIslandNotificationsView>(strip, destination));
    EXPECT_EQ(held(), afterOne);
}

// Return on the strip's bell, once the strip has the keyboard, opens the popover with the keyboard in it, where Tab
// comes to the notices; Escape closes it and gives the keyboard back to the bell.
TEST_F(NotificationsPopoverTest, TheKeyboardGoesIntoThePopoverOpenedByReturnAndBackToTheStripOnEscape) {
    test::RecordingOwner owner;
    ZiboVudeStrip strip(stripServices(nullptr, &popovers), owner);
    strip.resize(strip.vudeSize().toSize());
    strip.QWidget::show();
    strip.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&strip, 20'000));
    const auto heard = [&] {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&strip)->focusChild();
        return button ? button->text(QAccessible::Name) : QString();
    };
    for (int press = 0; press < 10 && heard() != QStringLiteral("Bildirimler"); ++press)
        QTest::keyClick(&strip, Qt::Key_Tab);
    ASSERT_EQ(heard(), QStringLiteral("Bildirimler"));
    QTest::keyClick(&strip, Qt::Key_Return);
    VudePopover* popover = strip.popover();
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(popover, 20'000));
    auto* notices = popover->findChild<QListView*>(QStringLiteral("noticeList"));
    ASSERT_NE(notices, nullptr);
    for (int press = 0; press < 4 && !notices->hasFocus(); ++press) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : popover, Qt::Key_Tab);
    }
    EXPECT_TRUE(notices->hasFocus());

    escape.press();
    // The popover goes once the strip has the keyboard it hands back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip.popover() == nullptr; }, 20'000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&strip, 20'000));
    EXPECT_TRUE(strip.hasFocus());
    EXPECT_EQ(heard(), QStringLiteral("Bildirimler"));
}

}  // namespace
}  // namespace tavlo::vude::views

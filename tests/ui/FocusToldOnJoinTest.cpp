#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "support/AccessibleEventLog.h"
#include "ui/FocusToldOnJoin.h"

namespace tavlo::ui {
namespace {

using test::AccessibleEventLog;

// A first window in small, its one button holding the keys, and the log of what the program tells from then on.
class FocusToldOnJoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_UNLESS_A_SCREEN_READER_LISTENS("tavlo_ui_screen_reader_tests");
        installFocusToldOnJoin();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(start);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        start->setFocus(Qt::ActiveWindowFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), start);
        log = std::make_unique<AccessibleEventLog>();
    }
    // Runs what the event loop had queued until now.
    static void runQueued() {
        bool ran = false;
        QMetaObject::invokeMethod(
            qApp, [&] { ran = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }));
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The window's from the start, so that a skipped case leaves nothing behind.
    QPushButton* start = new QPushButton(QStringLiteral("Başlayalım"), window.get());
    std::unique_ptr<AccessibleEventLog> log;
    const QString startFocused = AccessibleEventLog::focusOf(QAccessible::Button, QStringLiteral("Başlayalım"));
};

// Qt's bridge drops what the program tells until it has joined the accessibility bus, and then tells its observers
// that accessibility is active: the button that took the keys before then is told again, after the bridge's
// registration, which follows the observers.
TEST_F(FocusToldOnJoinTest, TheControlHoldingTheKeysIsToldOnceTheBridgeJoinsWhereAScreenReaderListens) {
    QAccessible::setActive(true);
    EXPECT_TRUE(log->events.isEmpty()) << "told before the bridge registered the program";
    ASSERT_NO_FATAL_FAILURE(runQueued());
    EXPECT_EQ(log->lastFocus(), startFocused);
}

TEST_F(FocusToldOnJoinTest, NothingIsToldWhileNoWindowOfTheProgramIsActiveWhereAScreenReaderListens) {
    window->hide();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
    log->events.clear();
    QAccessible::setActive(true);
    ASSERT_NO_FATAL_FAILURE(runQueued());
    EXPECT_TRUE(log->lastFocus().isEmpty());
}

TEST_F(FocusToldOnJoinTest, NothingIsToldAsAccessibilityStopsWhereAScreenReaderListens) {
    QAccessible::setActive(false);
    ASSERT_NO_FATAL_FAILURE(runQueued());
    EXPECT_TRUE(log->lastFocus().isEmpty());
}

}  // namespace
}  // namespace tavlo::ui

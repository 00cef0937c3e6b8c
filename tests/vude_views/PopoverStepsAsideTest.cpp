#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/memory/MemoryCompositingWatch.h"
#include "platform/memory/MemoryEscapeKey.h"
#include "platform/memory/MemoryPointerWatch.h"
#include "vude/views/VudePopover.h"

namespace tavlo::vude::views {
namespace {

// A popover that has the keyboard, beside the strip, with a drop-down list in it.
class PopoverStepsAside : public ::testing::Test {
protected:
    PopoverStepsAside() {
        strip.resize(300, 40);
        strip.show();
        auto* content = new QWidget;
        content->setFixedSize(200, 120);
        list = new QComboBox(content);
        list->addItems({QStringLiteral("Gtkwin.py"), QStringLiteral("Toplantı")});
        popover.present(content, QRect(100, 600, 40, 40), VudeEdge::bottom);
        popover.activateWindow();
    }
    bool popoverActive() { return QTest::qWaitForWindowActive(&popover, 20'000); }

    platform::MemoryPointerWatch pointer;
    platform::MemoryEscapeKey escape;
    platform::MemoryCompositingWatch compositing;
    QWidget strip;
    VudePopover popover{pointer, escape, compositing, &strip};
    QSignalSpy dismissed{&popover, &VudePopover::dismissed};
    QComboBox* list = nullptr;
};

TEST_F(PopoverStepsAside, AnotherWindowOfTheProgramBecomingActiveClosesIt) {
    ASSERT_TRUE(popoverActive());
    QWidget settings;
    settings.show();
    settings.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings, 20'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popover.isVisible(); }, 20'000));
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_TRUE(settings.isActiveWindow()) << "the keyboard did not stay where it went";
}

TEST_F(PopoverStepsAside, ItsOwnDialogItsDropDownListAndTheStripLeaveItOpen) {
    ASSERT_TRUE(popoverActive());
    auto* question = new QDialog(popover.content());
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->show();
    question->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(question, 20'000));
    question->close();

    list->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }, 20'000));
    list->hidePopup();

    strip.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&strip, 20'000));
    EXPECT_TRUE(popover.isVisible());
    EXPECT_EQ(dismissed.count(), 0);
}

}  // namespace
}  // namespace tavlo::vude::views

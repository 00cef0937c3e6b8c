#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "ui/FocusHandOff.h"
#include "ui/KeyboardHabits.h"

namespace tavlo::ui {
namespace {

// A settings page in small: the field the user works in, a stand-in that replaces the used button, the used button,
// and after it in the Tab order a switch whose Space turns something off, where Qt alone would send the focus.
class Page {
public:
    Page() {
        installKeyboardHabits();
        auto* layout = new QVBoxLayout(window_.get());
        for (QWidget* control : std::initializer_list<QWidget*>{field, replacement, used, voiceTasks})
            layout->addWidget(control);
        replacement->hide();
        voiceTasks->setChecked(true);
        window_->show();
        window_->activateWindow();
    }
    bool active() const { return QTest::qWaitForWindowActive(window_.get()); }
    // Gives the focus to the used button and presses it with Space, as the keyboard does.
    void pressUsed() const {
        used->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // What the next Space does: a press of whatever has the focus, if anything does.
    void pressSpace() const {
        if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Space);
    }

    std::unique_ptr<QWidget> window_ = std::make_unique<QWidget>();
    QLineEdit* field = new QLineEdit;
    QPushButton* used = new QPushButton(QStringLiteral("Kaydet"));
    QPushButton* replacement = new QPushButton(QStringLiteral("Bitir"));
    QCheckBox* voiceTasks = new QCheckBox(QStringLiteral("Sesli görevler"));
};

bool focusComesTo(QWidget* control) {
    return QTest::qWaitFor([control] { return QApplication::focusWidget() == control; }, 20000);
}

// Disabled while it works, a control with no successor keeps the keyboard off every other control and has it back
// once it can be pressed again: the next Space in between turns nothing off.
TEST(FocusHandOff, ADisabledControlHasTheFocusBackOnceEnabledAndNothingElseTakesItMeanwhile) {
    Page page;
    ASSERT_TRUE(page.active());
    QObject::connect(page.used, &QPushButton::clicked, page.used, [&page] { page.used->setEnabled(false); });
    page.pressUsed();
    ASSERT_FALSE(page.used->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == nullptr; }, 20000))
        << "the focus rests on a "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    page.pressSpace();
    EXPECT_TRUE(page.voiceTasks->isChecked()) << "the next Space turned the switch after it off";
    page.used->setEnabled(true);
    EXPECT_TRUE(focusComesTo(page.used));
}

// The successor named for a control takes the keyboard however the control went: disabled, hidden or deleted.
TEST(FocusHandOff, AControlThatGoesHandsTheFocusToItsSuccessor) {
    const std::pair<const char*, std::function<void(QPushButton&)>> losses[] = {
        {"disabled", [](QPushButton& used) { used.setEnabled(false); }},
        {"hidden", [](QPushButton& used) { used.hide(); }},
        {"deleted", [](QPushButton& used) { used.deleteLater(); }},
    };
    for (const auto& [loss, lose] : losses) {
        Page page;
        ASSERT_TRUE(page.active());
        handFocusOnLoss(*page.used, *page.window_, [&page] { return page.replacement; });
        QObject::connect(page.used, &QPushButton::clicked, page.used, [&page, lose] {
            page.replacement->show();
            lose(*page.used);
        });
        page.pressUsed();
        EXPECT_TRUE(focusComesTo(page.replacement)) << loss;
        page.pressSpace();
        EXPECT_TRUE(page.voiceTasks->isChecked()) << loss;
    }
}

// A successor that is not usable yet (the replacing control still to come) is waited for, as the control is.
TEST(FocusHandOff, ASuccessorStillToComeTakesTheFocusWhenItShows) {
    Page page;
    ASSERT_TRUE(page.active());
    handFocusOnLoss(*page.used, *page.window_, [&page] { return page.replacement; });
    QObject::connect(page.used, &QPushButton::clicked, page.used, [&page] { page.used->hide(); });
    page.pressUsed();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == nullptr; }, 20000));
    page.replacement->show();
    EXPECT_TRUE(focusComesTo(page.replacement));
}

// A form that disables its buttons one after the other as it works: Qt passes the focus from the used button to the
// next one, then from that one on, before the change is over. That is the loss of the used button, which has the
// focus back once the form is done, not of the button Qt passed it through, nor of none.
TEST(FocusHandOff, ButtonsDisabledOneAfterTheOtherAreTheLossOfTheUsedOne) {
    Page page;
    auto* signOut = new QPushButton(QStringLiteral("Çıkış yap"), page.window_.get());
    page.window_->layout()->addWidget(signOut);
    QWidget::setTabOrder(page.used, signOut);
    ASSERT_TRUE(page.active());
    QObject::connect(page.used, &QPushButton::clicked, page.used, [&page, signOut] {
        page.used->setEnabled(false);
        signOut->setEnabled(false);
    });
    page.pressUsed();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == nullptr; }, 20000))
        << "the focus rests on a "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    page.pressSpace();
    EXPECT_TRUE(page.voiceTasks->isChecked()) << "the next Space turned the switch after them off";
    signOut->setEnabled(true);
    page.used->setEnabled(true);
    EXPECT_TRUE(focusComesTo(page.used)) << (QApplication::focusWidget() == signOut
                                                 ? "the focus went to the button Qt passed it through"
                                                 : "the focus never came back");
}

// A window of pages, where the page whose button was used hides with nothing else to take the keyboard and the next
// page gives it to its own field as it shows: the field keeps it, and what is typed next goes into it, not nowhere.
TEST(FocusHandOff, TheFieldOfTheNextPageKeepsTheFocusItIsGivenAsTheUsedPageHides) {
    installKeyboardHabits();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* used = new QWidget;
    auto* start = new QPushButton(QStringLiteral("Başlayalım"), used);
    auto* next = new QLineEdit;
    layout->addWidget(used);
    layout->addWidget(next);
    next->hide();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QObject::connect(start, &QPushButton::clicked, start, [used, next] {
        used->hide();
        next->show();
        next->setFocus(Qt::OtherFocusReason);
    });
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), next);
    // The hand-off judges the change once it is over.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), next) << "the field lost the keyboard it was given";
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &window, "ayse");
    EXPECT_EQ(next->text(), QStringLiteral("ayse"));
}

// A user who moves on while the control is away is not pulled back once it returns.
TEST(FocusHandOff, MovingTheFocusMeanwhileEndsTheWait) {
    Page page;
    ASSERT_TRUE(page.active());
    QObject::connect(page.used, &QPushButton::clicked, page.used, [&page] { page.used->setEnabled(false); });
    page.pressUsed();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == nullptr; }, 20000));
    page.field->setFocus(Qt::TabFocusReason);
    page.used->setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), page.field);
    // And a control left by Tab, then disabled, is no loss either.
    page.used->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.used, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), page.voiceTasks);
    QCoreApplication::processEvents();
    page.used->setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), page.voiceTasks);
}

}  // namespace
}  // namespace tavlo::ui

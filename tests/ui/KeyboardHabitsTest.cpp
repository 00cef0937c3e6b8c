#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "ui/KeyboardHabits.h"

namespace tavlo::ui {
namespace {

// A control drawn in one piece that flips on Space and is heard as a check box, as the settings switch rows are.
class DrawnSwitch : public QWidget {
public:
    DrawnSwitch() { setFocusPolicy(Qt::StrongFocus); }
    int flips = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space)
            ++flips;
        else
            QWidget::keyPressEvent(event);
    }
};

QAccessibleInterface* drawnSwitchElement(const QString&, QObject* object) {
    if (auto* control = dynamic_cast<DrawnSwitch*>(object))
        return new QAccessibleWidget(control, QAccessible::CheckBox);
    return nullptr;
}

// A window shown and active, so that its controls take the focus as a user's do.
class ActiveWindow {
public:
    explicit ActiveWindow(QWidget* window) : window_(window) {
        installKeyboardHabits();
        window_->show();
        window_->activateWindow();
    }
    bool active() const { return QTest::qWaitForWindowActive(window_.get(), 20'000); }
    // Puts the focus on `control` and presses `key` there, as the keyboard does.
    void press(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

private:
    std::unique_ptr<QWidget> window_;
};

struct ReturnKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const ReturnKey kReturnKeys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};

TEST(KeyboardHabits, ReturnAndTheKeypadsEnterPressTheFocusedButtonOfAnyKindOnce) {
    const std::function<QAbstractButton*()> makers[] = {
        [] { return new QPushButton(QStringLiteral("Kapat")); },
        [] {
            auto* link = new QPushButton(QStringLiteral("Konum veya şehir seç"));
            link->setFlat(true);
            return link;
        },
        [] { return new QToolButton; },
        [] { return new QCheckBox(QStringLiteral("Pil")); },
    };
    for (const ReturnKey& key : kReturnKeys) {
        for (const auto& make : makers) {
            auto* window = new QWidget;
            auto* layout = new QVBoxLayout(window);
            layout->addWidget(new QLineEdit);
            QAbstractButton* button = make();
            button->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(button);
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            ActiveWindow shown(window);
            ASSERT_TRUE(shown.active());
            shown.press(button, key.key, key.modifiers);
            EXPECT_EQ(clicked.count(), 1) << button->metaObject()->className() << " " << key.key;
            if (button->isCheckable()) {
                EXPECT_TRUE(button->isChecked());
            }
        }
    }
}

TEST(KeyboardHabits, AControlHeardAsACheckBoxIsPressedAsItsSpaceWould) {
    QAccessible::installFactory(drawnSwitchElement);
    auto* window = new QWidget;
    auto* control = new DrawnSwitch;
    (new QVBoxLayout(window))->addWidget(control);
    ActiveWindow shown(window);
    ASSERT_TRUE(shown.active());
    for (const ReturnKey& key : kReturnKeys) shown.press(control, key.key, key.modifiers);
    EXPECT_EQ(control->flips, 2);
}

// In a dialog Qt presses the focused push button on Return itself; the habit adds no second press. And a focused
// button wins over the dialog's default one, as it does on the desktop.
TEST(KeyboardHabits, InADialogEachReturnPressesTheFocusedButtonOnceAndNotTheDefaultOne) {
    for (const ReturnKey& key : kReturnKeys) {
        auto* dialog = new QDialog;
        auto* layout = new QVBoxLayout(dialog);
        auto* keep = new QPushButton(QStringLiteral("Vazgeç"));
        auto* other = new QPushButton(QStringLiteral("Sil"));
        auto* tool = new QToolButton;
        tool->setFocusPolicy(Qt::StrongFocus);
        for (QWidget* control : std::initializer_list<QWidget*>{keep, other, tool}) layout->addWidget(control);
        keep->setDefault(true);
        QSignalSpy keepClicked(keep, &QAbstractButton::clicked);
        QSignalSpy otherClicked(other, &QAbstractButton::clicked);
        QSignalSpy toolClicked(tool, &QAbstractButton::clicked);
        // The dialog stays open: only the presses are counted.
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->show(); });
        ActiveWindow shown(dialog);
        ASSERT_TRUE(shown.active());
        shown.press(other, key.key, key.modifiers);
        shown.press(tool, key.key, key.modifiers);
        shown.press(keep, key.key, key.modifiers);
        EXPECT_EQ(otherClicked.count(), 1) << key.key;
        EXPECT_EQ(toolClicked.count(), 1) << key.key;
        EXPECT_EQ(keepClicked.count(), 1) << key.key;
    }
}

TEST(KeyboardHabits, AFieldKeepsItsReturnAndAFocusedButtonTakesItBeforeTheWindowsShortcut) {
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* field = new QLineEdit;
    auto* button = new QPushButton(QStringLiteral("Hayır, böyle doğru"));
    layout->addWidget(field);
    layout->addWidget(button);
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Return), window, nullptr, nullptr, Qt::WindowShortcut);
    QSignalSpy shortcutFired(shortcut, &QShortcut::activated);
    QSignalSpy submitted(field, &QLineEdit::returnPressed);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    ActiveWindow shown(window);
    ASSERT_TRUE(shown.active());

    shown.press(button, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(shortcutFired.count(), 0);

    shown.press(field, Qt::Key_Return);
    EXPECT_EQ(shortcutFired.count(), 1) << "the window's Return no longer reaches it from the field";
    shortcut->setEnabled(false);
    shown.press(field, Qt::Key_Return);
    EXPECT_EQ(submitted.count(), 1);
    EXPECT_EQ(clicked.count(), 1) << "Return in the field pressed a button";
}

TEST(KeyboardHabits, AHeldReturnPressesOnceAndAReturnWithAModifierPressesNothing) {
    auto* window = new QWidget;
    auto* button = new QPushButton(QStringLiteral("Devam et"));
    (new QVBoxLayout(window))->addWidget(button);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    ActiveWindow shown(window);
    ASSERT_TRUE(shown.active());
    shown.press(button, Qt::Key_Return, Qt::ControlModifier);
    shown.press(button, Qt::Key_Return, Qt::ShiftModifier);
    shown.press(button, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(clicked.count(), 0);

    QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(button, &first);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
        QApplication::sendEvent(button, &held);
    }
    EXPECT_EQ(clicked.count(), 1);
}

bool heardFocusable(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control)->state().focusable;
}

TEST(KeyboardHabits, ADisabledControlIsNoFocusStopUntilItIsEnabledAgain) {
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* resend = new QPushButton(QStringLiteral("58 sn sonra yeniden gönder"));
    auto* group = new QWidget;
    auto* inGroup = new QLineEdit(group);
    auto* island = new QToolButton;
    island->setFocusPolicy(Qt::TabFocus);
    for (QWidget* control : std::initializer_list<QWidget*>{resend, group, island}) layout->addWidget(control);
    ActiveWindow shown(window);
    ASSERT_TRUE(shown.active());

    resend->setEnabled(false);
    group->setEnabled(false);
    island->setEnabled(false);
    for (QWidget* control : std::initializer_list<QWidget*>{resend, inGroup, island}) {
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << control->metaObject()->className();
        EXPECT_FALSE(heardFocusable(control)) << control->metaObject()->className();
    }
    resend->setEnabled(true);
    group->setEnabled(true);
    island->setEnabled(true);
    EXPECT_EQ(resend->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(inGroup->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(island->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(heardFocusable(resend));

    // A policy the control's own code sets while it is disabled is the one it keeps.
    resend->setEnabled(false);
    resend->setFocusPolicy(Qt::ClickFocus);
    resend->setEnabled(true);
    EXPECT_EQ(resend->focusPolicy(), Qt::ClickFocus);
}

TEST(KeyboardHabits, AControlWithAFocusProxyLeavesTheProxysPolicyAlone) {
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* row = new QWidget;
    row->setFocusPolicy(Qt::StrongFocus);
    auto* part = new QToolButton(row);
    part->setFocusProxy(row);
    layout->addWidget(row);
    ActiveWindow shown(window);
    part->setEnabled(false);
    EXPECT_EQ(row->focusPolicy(), Qt::StrongFocus);
    part->setEnabled(true);
    EXPECT_EQ(row->focusPolicy(), Qt::StrongFocus);
}

TEST(KeyboardHabits, APageGivesTheFocusToItsFirstControlTabReaches) {
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* before = new QPushButton(QStringLiteral("Geri dön"));
    layout->addWidget(before);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("Adın ne?"));
    auto* disabled = new QPushButton(QStringLiteral("58 sn sonra yeniden gönder"));
    disabled->setEnabled(false);
    auto* hidden = new QPushButton(QStringLiteral("Evet, düzelt"));
    hidden->hide();
    auto* clickOnly = new QPushButton(QStringLiteral("Tıkla"));
    clickOnly->setFocusPolicy(Qt::ClickFocus);
    auto* name = new QLineEdit;
    auto* next = new QPushButton(QStringLiteral("Devam et"));
    for (QWidget* control : std::initializer_list<QWidget*>{label, disabled, hidden, clickOnly, name, next})
        column->addWidget(control);
    layout->addWidget(page);
    auto* empty = new QWidget;
    (new QVBoxLayout(empty))->addWidget(new QLabel(QStringLiteral("Hazırlanıyor")));
    layout->addWidget(empty);
    ActiveWindow shown(window);
    ASSERT_TRUE(shown.active());
    before->setFocus();

    EXPECT_TRUE(focusFirstControl(*page));
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(focusFirstControl(*empty));
    EXPECT_EQ(QApplication::focusWidget(), name);
}

// The control the program or the keyboard puts the focus on is scrolled into view, in every scroll area around it
// (a page in a scrolling window), however far below the fold it stands; a click's focus scrolls nothing.
TEST(KeyboardHabits, TheFocusedControlIsScrolledIntoViewThroughEveryScrollAreaAroundIt) {
    auto* window = new QWidget;
    auto* outer = new QScrollArea(window);
    outer->setFixedSize(300, 200);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* inner = new QScrollArea;
    inner->setFixedHeight(150);
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addSpacing(600);
    auto* deep = new QPushButton(QStringLiteral("Derinde"));
    listLayout->addWidget(deep);
    inner->setWidget(list);
    inner->setWidgetResizable(true);
    pageLayout->addSpacing(500);
    pageLayout->addWidget(inner);
    auto* start = new QPushButton(QStringLiteral("Başlayalım"));
    pageLayout->addWidget(start);
    outer->setWidget(page);
    outer->setWidgetResizable(true);
    const ActiveWindow shown(window);
    ASSERT_TRUE(shown.active());
    const auto inView = [](const QScrollArea& area, const QWidget& control) {
        const QRect place(control.mapTo(area.viewport(), QPoint()), control.size());
        return area.viewport()->rect().contains(place);
    };
    ASSERT_FALSE(inView(*outer, *start));

    start->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return inView(*outer, *start); }, 20000));
    deep->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return inView(*inner, *deep) && inView(*outer, *deep); }, 20000));

    outer->verticalScrollBar()->setValue(0);
    start->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(outer->verticalScrollBar()->value(), 0) << "a click's focus scrolled the page";
}

}  // namespace
}  // namespace tavlo::ui

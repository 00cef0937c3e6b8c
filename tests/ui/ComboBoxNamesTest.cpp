#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QTest>

#include "ui/ComboBoxNames.h"

namespace tavlo::ui {
namespace {

QString heard(QComboBox& box, QAccessible::Text kind) {
    return QAccessible::queryAccessibleInterface(&box)->text(kind);
}

TEST(ComboBoxNames, ANamedDropDownListIsHeardByItsNameWithItsChoiceAsItsValue) {
    installComboBoxNames();
    QComboBox picker;
    picker.setAccessibleName(QStringLiteral("Uygulama"));
    picker.addItems({QStringLiteral("Gtkwin.py"), QStringLiteral("Toplantı")});
    EXPECT_EQ(heard(picker, QAccessible::Name), QStringLiteral("Uygulama"));
    EXPECT_EQ(heard(picker, QAccessible::Value), QStringLiteral("Gtkwin.py"));
    picker.setCurrentIndex(1);
    EXPECT_EQ(heard(picker, QAccessible::Name), QStringLiteral("Uygulama"));
    EXPECT_EQ(heard(picker, QAccessible::Value), QStringLiteral("Toplantı"));

    // Read and opened as before: a combo box opened by its action, whose one child is its list while open; closed,
    // its rows are told nowhere. Its text is the choice.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&picker);
    EXPECT_EQ(element->role(), QAccessible::ComboBox);
    ASSERT_NE(element->textInterface(), nullptr);
    EXPECT_EQ(element->textInterface()->text(0, -1), QStringLiteral("Toplantı"));
    EXPECT_EQ(element->childCount(), 0);
    EXPECT_FALSE(element->state().expanded);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker, 20'000));
    ASSERT_NE(element->actionInterface(), nullptr);
    element->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker.view()->isVisible(); }, 20'000));
    EXPECT_TRUE(element->state().expanded);
    ASSERT_EQ(element->childCount(), 1);
    EXPECT_EQ(element->child(0)->object(), picker.view());
    EXPECT_EQ(element->indexOfChild(element->child(0)), 0);
    picker.hidePopup();
    EXPECT_TRUE(QTest::qWaitFor([&] { return element->childCount() == 0; }));
}

TEST(ComboBoxNames, AnUnnamedOrEditableListKeepsQtsReading) {
    installComboBoxNames();
    QComboBox unnamed;
    unnamed.addItem(QStringLiteral("Kişisel"));
    EXPECT_EQ(heard(unnamed, QAccessible::Name), QStringLiteral("Kişisel"));
    QComboBox editable;
    editable.setEditable(true);
    editable.setAccessibleName(QStringLiteral("Şehir"));
    editable.addItem(QStringLiteral("İzmir"));
    EXPECT_EQ(heard(editable, QAccessible::Name), QStringLiteral("İzmir"));
}

}  // namespace
}  // namespace tavlo::ui

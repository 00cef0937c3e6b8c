#pragma once

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

namespace tavlo::test {

// What a screen reader does to a control over the accessibility bus, through
// the element Qt's bridge hands those calls to: its Toggle (or Press) action,
// SetTextContents and SetCurrentValue. None of them is a click or a key.

inline void actAsScreenReader(QWidget& control, const QString& action) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&control);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->actionInterface(), nullptr);
    ASSERT_TRUE(element->actionInterface()->actionNames().contains(action))
        << element->actionInterface()->actionNames().join(", ").toStdString();
    element->actionInterface()->doAction(action);
}

inline void toggleAsScreenReader(QWidget& control) {
    actAsScreenReader(control, QAccessibleActionInterface::toggleAction());
}

inline void setTextAsScreenReader(QWidget& field, const QString& text) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->editableTextInterface(), nullptr);
    ASSERT_NE(element->textInterface(), nullptr);
    element->editableTextInterface()->replaceText(0, element->textInterface()->characterCount(), text);
}

inline void setValueAsScreenReader(QWidget& control, double value) {
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&control);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->valueInterface(), nullptr);
    element->valueInterface()->setCurrentValue(value);
}

}  // namespace tavlo::test

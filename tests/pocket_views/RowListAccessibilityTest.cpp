#include <gtest/gtest.h>

#include <QAccessible>

#include "pocket/views/RowList.h"

namespace tavlo::pocket::views {
namespace {

QList<Row> captions(const QStringList& texts) {
    QList<Row> rows;
    for (const QString& text : texts) rows << Row::of(RowKind::caption, text, text);
    return rows;
}

RowModel::Describe byText() {
    return [](const Row& row, int role) { return role == Qt::AccessibleTextRole ? QVariant(row.text) : QVariant(); };
}

QStringList heard(QAccessibleInterface& list) {
    QStringList names;
    for (int index = 0; index < list.childCount(); ++index) names << list.child(index)->text(QAccessible::Name);
    return names;
}

// A screen reader may ask about the list before the owner gives it rows; what it hears later follows the model
// the view shows now, and the rows it held before a change are gone.
TEST(RowListAccessibilityTest, RowsHeardFollowTheModelSetAndResetAfterTheListWasFirstHeard) {
    RowListView view;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->childCount(), 0) << "no model, no rows";

    RowModel first(byText(), {});
    first.setRows(captions({"a", "b", "c"}));
    view.setModel(&first);
    EXPECT_EQ(heard(*list), (QStringList{"a", "b", "c"}));
    const QAccessible::Id third = QAccessible::uniqueId(list->child(2));

    first.setRows(captions({"d"}));
    EXPECT_EQ(heard(*list), QStringList{"d"});
    EXPECT_EQ(QAccessible::accessibleInterface(third), nullptr) << "a reset drops the rows heard before it";

    const QAccessible::Id kept = QAccessible::uniqueId(list->child(0));
    RowModel second(byText(), {});
    second.setRows(captions({"e", "f"}));
    view.setModel(&second);
    EXPECT_EQ(QAccessible::accessibleInterface(kept), nullptr) << "another model drops the rows of the one before";
    EXPECT_EQ(heard(*list), (QStringList{"e", "f"}));

    const QAccessible::Id shown = QAccessible::uniqueId(list->child(1));
    second.setRows(captions({"g"}));
    EXPECT_EQ(QAccessible::accessibleInterface(shown), nullptr) << "the new model's reset is heard too";
    EXPECT_EQ(heard(*list), QStringList{"g"});
}

}  // namespace
}  // namespace tavlo::pocket::views

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "ui/KeyedListModel.h"

namespace tavlo::ui {
namespace {

struct Item {
    QString key;
    QString text;
    friend bool operator==(const Item&, const Item&) = default;
};

class ItemModel : public KeyedListModel<Item, QString> {
public:
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(rowAt(index.row()).text) : QVariant();
    }

protected:
    QString keyOf(const Item& item) const override { return item.key; }
};

// "a1" is key a with text 1.
QList<Item> items(const QStringList& written) {
    QList<Item> all;
    for (const QString& item : written) all.append({item.left(1), item.mid(1)});
    return all;
}

struct Case {
    const char* name;
    QStringList before, after;
    int resets, removals, insertions, changes;
};

// What a view hears when the rows change from `before` to `after`: only the
// rows that left, came, moved or changed.
TEST(KeyedListModel, TellsViewsOnlyWhatChanged) {
    const Case cases[] = {
        {"same rows", {"a1", "b1"}, {"a1", "b1"}, 0, 0, 0, 0},
        {"one text changed", {"a1", "b1", "c1"}, {"a1", "b2", "c1"}, 0, 0, 0, 1},
        {"one row left", {"a1", "b1", "c1"}, {"a1", "c1"}, 0, 1, 0, 0},
        {"a run left", {"a1", "b1", "c1", "d1"}, {"a1", "d1"}, 0, 1, 0, 0},
        {"new on top, oldest off the end", {"a1", "b1", "c1"}, {"n1", "a1", "b1"}, 0, 1, 1, 0},
        {"rows came in two places", {"a1", "b1"}, {"x1", "a1", "y1", "z1", "b1"}, 0, 0, 2, 0},
        {"from none", {}, {"a1", "b1"}, 0, 0, 1, 0},
        {"to none", {"a1", "b1"}, {}, 0, 1, 0, 0},
        {"one row moved up", {"a1", "b1", "c1"}, {"c1", "a1", "b1"}, 0, 1, 1, 0},
        {"one row moved and changed", {"a1", "b1", "c1", "d1"}, {"c2", "a1", "b1", "d1"}, 0, 1, 1, 0},
        {"order reversed", {"a1", "b1", "c1"}, {"c1", "b1", "a1"}, 0, 1, 1, 0},
        {"a key twice", {"a1"}, {"a1", "a2"}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ItemModel model;
        model.setRows(items(c.before));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        model.setRows(items(c.after));
        EXPECT_EQ(model.rows(), items(c.after)) << c.name;
        EXPECT_EQ(resets.count(), c.resets) << c.name;
        EXPECT_EQ(removals.count(), c.removals) << c.name;
        EXPECT_EQ(insertions.count(), c.insertions) << c.name;
        EXPECT_EQ(changes.count(), c.changes) << c.name;
    }
}

TEST(KeyedListModel, AKeptRowKeepsItsIndexAcrossInsertionsAndRemovals) {
    ItemModel model;
    model.setRows(items({"a1", "b1", "c1", "d1"}));
    const QPersistentModelIndex c = model.index(2);
    model.setRows(items({"x1", "b1", "y1", "c1"}));
    ASSERT_TRUE(c.isValid());
    EXPECT_EQ(c.row(), 3);
    EXPECT_EQ(c.data().toString(), "1");
    EXPECT_EQ(model.rowOf(QStringLiteral("y")), 2);
    EXPECT_EQ(model.rowOf(QStringLiteral("a")), -1);
}

}  // namespace
}  // namespace tavlo::ui

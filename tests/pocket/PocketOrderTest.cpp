#include <QMimeData>

#include "PocketFixture.h"

namespace tavlo::pocket {
namespace {

// Items named by their text; drawer "A" or "X", pinned when the name ends in "*".
class PocketOrderTest : public PocketFixture {
public:
    std::unique_ptr<PocketStore> store = makeUnmanagedStore();

    void SetUp() override {
        store->deleteDrawer(QStringLiteral("inbox"));
        ASSERT_TRUE(store->createDrawer(QStringLiteral("A")));
        ASSERT_TRUE(store->createDrawer(QStringLiteral("X")));
    }
    QString id(const QString& drawer) const {
        for (const PocketDrawer& candidate : store->drawers()) {
            if (candidate.name == drawer) return candidate.id;
        }
        return {};
    }
    // Stores the items in the given order: "A1 X1 A2*" …
    void fill(const QString& layout) {
        const QStringList names = layout.split(u' ');
        for (auto name = names.crbegin(); name != names.crend(); ++name) {
            store->add(*name, id(name->left(1)));
            if (name->endsWith(u'*')) store->update(store->items().first(), std::nullopt, true);
        }
    }
    PocketItem item(const QString& name) const {
        for (const PocketItem& candidate : store->items()) {
            if (candidate.value == name) return candidate;
        }
        ADD_FAILURE() << "no item " << name.toStdString();
        return {};
    }
    QString stored() const { return values(store->items()).join(u' '); }
    QString view(const QString& drawer) const { return values(store->orderedItems(id(drawer))).join(u' '); }
};

TEST_F(PocketOrderTest, WorkedExamples) {
    struct Case {
        const char* layout;
        std::function<bool(PocketOrderTest&)> action;
        bool result;
        const char* storedAfter;
    };
    using T = PocketOrderTest;
    const QList<Case> cases = {
        {"A1 A2* A3", [](T& t) { return t.store->moveBy(t.item("A2*"), 1); }, false, "A1 A2* A3"},
        {"A1 A2* A3", [](T& t) { return t.store->moveBy(t.item("A1"), 1); }, true, "A2* A3 A1"},
        {"A1 X1 A2 X2 A3", [](T& t) { return t.store->reorder(t.item("A3").id, t.item("A1").id, t.id("A")); }, true,
         "A3 X1 A1 X2 A2"},
        {"A1 A2", [](T& t) { return t.store->reorder(t.item("A1").id, t.item("A1").id, t.id("A")); }, false, "A1 A2"},
        {"A1 X1", [](T& t) { return t.store->reorder(t.item("A1").id, t.item("X1").id, t.id("A")); }, false, "A1 X1"},
        {"A1 A2*", [](T& t) { return t.store->reorder(t.item("A1").id, t.item("A2*").id, t.id("A")); }, false,
         "A1 A2*"},
        {"A1* A2* A3", [](T& t) { return t.store->moveToEnd(t.item("A1*").id, t.id("A")); }, true, "A2* A1* A3"},
        {"A1 A2 A3", [](T& t) { return t.store->moveToEnd(t.item("A1").id, t.id("A")); }, true, "A2 A3 A1"},
        {"A1 A2", [](T& t) { return t.store->moveBy(t.item("A1"), 0); }, false, "A1 A2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        store->clear();
        fill(QString::fromLatin1(c.layout));
        ASSERT_EQ(stored(), QString::fromLatin1(c.layout));
        EXPECT_EQ(c.action(*this), c.result);
        EXPECT_EQ(stored(), QString::fromLatin1(c.storedAfter));
    }
}

TEST_F(PocketOrderTest, ViewOrderPutsPinnedFirstAndMovesStayInTheirGroup) {
    fill(QStringLiteral("A1 A2* A3"));
    EXPECT_EQ(view("A"), QStringLiteral("A2* A1 A3"));
    EXPECT_FALSE(store->canMove(item("A2*"), -1));
    EXPECT_FALSE(store->canMove(item("A2*"), 1));
    EXPECT_TRUE(store->canMove(item("A1"), 1));
    EXPECT_FALSE(store->canMove(item("A3"), 1));
    EXPECT_FALSE(store->canMove(item("A1"), 0));
}

TEST_F(PocketOrderTest, UnchangedOrderWritesNothingAndMismatchedListsAreRefused) {
    fill(QStringLiteral("A1 A2"));
    QFile::remove(storagePath);
    EXPECT_TRUE(store->moveToEnd(item("A2").id, id("A")));
    EXPECT_FALSE(QFile::exists(storagePath));
    EXPECT_FALSE(store->reorder(item("A1").id, QUuid::createUuid(), id("A")));
}

TEST_F(PocketOrderTest, DragsReorderOnlyWithItemsOfThisProcess) {
    fill(QStringLiteral("A1 A2 A3"));
    QMimeData text;
    text.setText(QStringLiteral("A3"));
    EXPECT_FALSE(store->acceptReorder(text, item("A1"), id("A")));
    EXPECT_TRUE(store->acceptReorder(*dragMimeData(item("A3")), item("A1"), id("A")));
    EXPECT_EQ(stored(), QStringLiteral("A1 A2 A3"));  // on the next turn of the main loop
    clock.runNextTurns();
    EXPECT_EQ(stored(), QStringLiteral("A3 A1 A2"));
    EXPECT_TRUE(store->acceptReorderAtEnd(*dragMimeData(item("A3")), id("A")));
    clock.runNextTurns();
    EXPECT_EQ(stored(), QStringLiteral("A1 A2 A3"));
}

}  // namespace
}  // namespace tavlo::pocket

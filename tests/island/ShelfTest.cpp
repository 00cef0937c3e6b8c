#include <gtest/gtest.h>

#include <QFile>

#include "island/MokuShelf.h"
#include "pocket/PocketFixture.h"

namespace tavlo::island {
namespace {

class ShelfTest : public pocket::PocketFixture {
protected:
    std::unique_ptr<pocket::PocketStore> drawers = makeStore(false);

    QUrl file(const QString& name) { return QUrl::fromLocalFile(outside(name)); }
    QStringList stored() const { return MokuShelf::storageKey.read(*preferences); }
    static QStringList names(const MokuShelf& shelf) {
        QStringList result;
        for (const MokuShelfItem& item : shelf.items()) result.append(item.name());
        return result;
    }
};

TEST_F(ShelfTest, AddingKeepsNewFilesFirstAndSkipsAddressesAndRepeats) {
    MokuShelf shelf(*preferences, *drawers);
    EXPECT_EQ(shelf.add({QUrl(QStringLiteral("https://example.com/a.pdf")), file("a.txt")}), 1);
    EXPECT_EQ(shelf.add({file("a.txt"), file("b.txt")}), 1) << "a file already parked is not counted";
    EXPECT_EQ(names(shelf), (QStringList{"b.txt", "a.txt"}));
    EXPECT_EQ(shelf.items().first().id(), outside("b.txt"));
    EXPECT_EQ(stored(), (QStringList{outside("b.txt"), outside("a.txt")}));

    shelf.remove(shelf.items().first());
    EXPECT_EQ(stored(), QStringList{outside("a.txt")});
    shelf.clear();
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ShelfTest, TheOldestItemsGiveWayAtFortyButNewOnesStillCount) {
    MokuShelf shelf(*preferences, *drawers);
    for (int i = 0; i < 39; ++i) shelf.add({file(QStringLiteral("old-%1").arg(i))});
    EXPECT_EQ(shelf.add({file("new-1"), file("new-2"), file("new-3")}), 3);
    ASSERT_EQ(shelf.items().size(), MokuShelf::maxItems);
    EXPECT_EQ(names(shelf).mid(0, 3), (QStringList{"new-1", "new-2", "new-3"}));
    EXPECT_EQ(shelf.items().last().name(), QStringLiteral("old-2")) << "old-0 and old-1 were the oldest";
}

TEST_F(ShelfTest, FilesDeletedBeforeLaunchAreNotLoadedButStayStoredUntilTheNextSave) {
    const QString kept = outside("kept.txt");
    const QString folder = environment.path() + QStringLiteral("/outside");
    const QString gone = environment.path() + QStringLiteral("/gone.txt");
    MokuShelf::storageKey.write(*preferences, QStringList{gone, kept, folder});

    MokuShelf shelf(*preferences, *drawers);
    EXPECT_EQ(names(shelf), (QStringList{"kept.txt", "outside"})) << "folders are parked like files";
    EXPECT_EQ(stored().size(), 3) << "loading writes nothing back";
    shelf.add({file("new.txt")});
    EXPECT_EQ(stored(), (QStringList{outside("new.txt"), kept, folder}));
}

TEST_F(ShelfTest, SavingToTheDrawerAddsToTheInboxOnce) {
    MokuShelf shelf(*preferences, *drawers);
    shelf.add({file("report.pdf"), file("photo.png")});
    EXPECT_EQ(shelf.saveToPocket(shelf.items()), 2);
    EXPECT_EQ(drawers->items().size(), 2);
    for (const pocket::PocketItem& item : drawers->items()) EXPECT_EQ(item.drawer(), QStringLiteral("inbox"));
    EXPECT_EQ(shelf.saveToPocket(shelf.items()), 0) << "the drawer store decides what is already saved";
    EXPECT_EQ(shelf.saveToPocket({}), 0);
    EXPECT_EQ(shelf.items().size(), 2) << "saving to the drawer keeps the shelf";
}

}  // namespace
}  // namespace tavlo::island

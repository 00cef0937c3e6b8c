#include <cerrno>
#include <cstdio>

#include "PocketFixture.h"

namespace tavlo::pocket {
namespace {

using PocketMovingTest = PocketFixture;

TEST_F(PocketMovingTest, MovesChangeOnlyTheDrawerWithoutManagedFolders) {
    const auto store = makeUnmanagedStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    const QString file = outside("a.txt");
    store->add(QList<QUrl>{QUrl::fromLocalFile(file)});
    store->add(QStringLiteral("not"), QStringLiteral("inbox"));
    store->add(QStringLiteral("not"), work);
    const PocketItem note = store->items().at(1);

    store->move(note, QStringLiteral("yok"));
    store->move(note, QStringLiteral("inbox"));
    EXPECT_FALSE(store->error());
    store->move(note, work);  // meets the same text there: one item remains, the moved one
    ASSERT_EQ(store->items().size(), 2);
    EXPECT_EQ(store->items().at(0).id, note.id);
    EXPECT_EQ(store->items().at(0).drawerID, work);

    store->move(store->items().at(1), work);
    EXPECT_EQ(store->items().at(1).value, file);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(store->canUndoFileMove());
}

TEST_F(PocketMovingTest, FileItemsTakeTheirFileAlongAndUndoBringsItBack) {
    const auto store = makeStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    writeFile(drawerFolder("İş") + "/a.txt", "başka");
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("a.txt"))});
    const QList<PocketItem> afterAdd = store->items();
    const PocketItem item = afterAdd.first();

    store->move(item, work);
    EXPECT_EQ(store->items().first().id, item.id);
    EXPECT_EQ(store->items().first().value, drawerFolder("İş") + "/a (2).txt");
    EXPECT_FALSE(QFile::exists(item.value));
    store->undoFileMove();
    EXPECT_TRUE(QFile::exists(item.value));
    EXPECT_EQ(store->items(), afterAdd);

    // An application changes drawers without its entry moving.
    const QString application = writeFile(environment.homeDir() + "/.local/share/applications/e.desktop",
                                          "[Desktop Entry]\nType=Application\nName=E\nExec=true\n");
    store->add(QList<QUrl>{QUrl::fromLocalFile(application)});
    store->move(store->items().first(), work);
    EXPECT_TRUE(QFile::exists(application));
    EXPECT_EQ(store->items().first().drawerID, work);
}

TEST_F(PocketMovingTest, UndoTakesBackThreeFilesLastFirst) {
    const auto store = makeStore();
    const QStringList sources = {outside("1.txt"), outside("2.txt"), outside("3.txt")};
    QList<QUrl> urls;
    for (const QString& source : sources) urls << QUrl::fromLocalFile(source);
    store->add(QStringLiteral("kalır"), QStringLiteral("inbox"));
    EXPECT_EQ(store->add(urls), 3);

    // The last file's old place is blocked: nothing is undone and the undo stays offered.
    writeFile(sources.at(2), "yeni");
    store->undoFileMove();
    EXPECT_EQ(store->error(), QStringLiteral("Eski konumda aynı adlı bir dosya var; geri alma yapılamadı."));
    EXPECT_TRUE(store->canUndoFileMove());
    EXPECT_EQ(store->items().size(), 4);

    QFile::remove(sources.at(2));
    store->undoFileMove();
    for (const QString& source : sources) EXPECT_TRUE(QFile::exists(source));
    EXPECT_EQ(values(store->items()), QStringList{QStringLiteral("kalır")});
    EXPECT_FALSE(store->canUndoFileMove());
    EXPECT_FALSE(store->error());
}

TEST_F(PocketMovingTest, ASecondMoveReplacesTheUndoRecord) {
    const auto store = makeStore();
    const QString first = outside("1.txt");
    const QString second = outside("2.txt");
    store->add(QList<QUrl>{QUrl::fromLocalFile(first)});
    store->add(QList<QUrl>{QUrl::fromLocalFile(second)});
    store->undoFileMove();
    EXPECT_TRUE(QFile::exists(second));
    EXPECT_FALSE(QFile::exists(first));
    store->undoFileMove();  // nothing more to take back
    EXPECT_FALSE(QFile::exists(first));
}

TEST_F(PocketMovingTest, AFailedWriteDuringUndoMovesTheFileAgain) {
    const auto store = makeStore();
    const QString source = outside("a.txt");
    store->add(QList<QUrl>{QUrl::fromLocalFile(source)});
    const QList<PocketItem> added = store->items();
    breakStorage();
    store->undoFileMove();
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_TRUE(QFile::exists(added.first().value));
    EXPECT_EQ(store->items(), added);
    EXPECT_TRUE(store->canUndoFileMove());
    EXPECT_EQ(store->error(), QStringLiteral("Çekmece kaydedilemedi. Disk alanını ve erişim iznini kontrol et."));
}

TEST_F(PocketMovingTest, AFailedWriteOfAMoveMovesTheFileBack) {
    const auto store = makeStore();
    const QString work = *store->createDrawer(QStringLiteral("İş"));
    store->add(QList<QUrl>{QUrl::fromLocalFile(outside("a.txt"))});
    const PocketItem item = store->items().first();
    breakStorage();
    store->move(item, work);
    EXPECT_TRUE(QFile::exists(item.value));
    EXPECT_EQ(store->items().first(), item);
}

}  // namespace
}  // namespace tavlo::pocket

namespace tavlo::pocket {
namespace {

// Renames that succeed or fail by turn, so that a move back can fail after the move itself worked.
class ScriptedRenames {
public:
    explicit ScriptedRenames(QList<int> results) : results_(std::move(results)) {}
    FileMover mover() {
        return FileMover([this](const QString& source, const QString& destination) {
            const int result = results_.isEmpty() ? 0 : results_.takeFirst();
            if (result != 0) return result;
            return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) == 0
                       ? 0
                       : errno;
        });
    }

private:
    QList<int> results_;
};

TEST_F(PocketMovingTest, FilesThatCannotMoveBackStayInTheDrawerFolderWithAMessage) {
    ScriptedRenames renames({0, EACCES});  // the move works, the move back does not
    const auto store = makeStore(true, renames.mover());
    const QString source = outside("a.txt");
    breakStorage();
    EXPECT_EQ(store->add(QList<QUrl>{QUrl::fromLocalFile(source)}), 0);
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_TRUE(QFile::exists(drawerFolder("Gelenler") + "/a.txt"));
    EXPECT_TRUE(store->error()->startsWith(QStringLiteral("Dosya geri taşınamadı; Zibo klasöründe korundu: ")));
    EXPECT_TRUE(store->items().isEmpty());
}

TEST_F(PocketMovingTest, AnUndoWhoseRecordCannotBeWrittenNorItsFileMovedAgainSaysWhereTheFileIs) {
    ScriptedRenames renames({0, 0, EACCES});  // add, undo, then the move back into the drawer fails
    const auto store = makeStore(true, renames.mover());
    const QString source = outside("a.txt");
    store->add(QList<QUrl>{QUrl::fromLocalFile(source)});
    breakStorage();
    store->undoFileMove();
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_TRUE(store->error()->startsWith(QStringLiteral("Dosya eski konumunda korundu; kayıt güncellenemedi: ")));
    EXPECT_TRUE(store->canUndoFileMove());
}

}  // namespace
}  // namespace tavlo::pocket

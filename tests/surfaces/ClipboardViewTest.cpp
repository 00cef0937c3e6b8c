#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include "island/MokuClipboardHistory.h"
#include "platform/memory/MemoryClipboard.h"
#include "surfaces/ClipList.h"
#include "surfaces/MokuIslandClipboardView.h"
#include "surfaces/SurfaceFixture.h"
#include "ui/Colors.h"

namespace tavlo::surfaces {
namespace {

using namespace std::chrono_literals;

struct ClipboardFixture : test::SurfaceFixture {
    platform::MemoryClipboard pasteboard;
    island::MokuClipboardHistory history{pasteboard, clock, clock};

    // Copies each text elsewhere on the desktop; the history reads each change on the next turn.
    void copiedElsewhere(const QStringList& texts) {
        history.start();
        for (const QString& text : texts) {
            pasteboard.copy(text);
            clock.runNextTurns();
        }
    }
    // The list of the shown body; a body left behind is deleted on the next turn.
    QListView* list(QWidget& view) {
        for (QListView* list : view.findChildren<QListView*>(QStringLiteral("clips")))
            if (list->isVisibleTo(&view)) return list;
        return nullptr;
    }
    QList<QModelIndex> cells(QWidget& view) {
        QList<QModelIndex> shown;
        if (QListView* clips = list(view))
            for (int row = 0; row < clips->model()->rowCount(); ++row) shown << clips->model()->index(row, 0);
        return shown;
    }
    QList<QString> marked(QWidget& view) {
        QList<QString> texts;
        for (const QModelIndex& cell : cells(view))
            if (cell.data(ClipListModel::copiedRole).toBool()) texts << history.clips().at(cell.row()).text;
        return texts;
    }
};

TEST(ClipboardViewTest, AnEmptyHistoryShowsOnlyTheHint) {
    ClipboardFixture fixture;
    MokuIslandClipboardView view(fixture.environment, fixture.history);
    view.resize(640, 220);
    view.show();
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("emptyClipboard")), nullptr);
    EXPECT_EQ(view.findChild<QAbstractButton*>(QStringLiteral("clearHistory")), nullptr);
    test::saveAtBothScales(view, QStringLiteral("clipboard-empty"), test::islandBackground);
}

TEST(ClipboardViewTest, TheCopiedClipIsMarkedWhereTheHistoryPutsItBack) {
    ClipboardFixture fixture;
    fixture.copiedElsewhere({"birinci", "ikinci", "üçüncü"});
    MokuIslandClipboardView view(fixture.environment, fixture.history);
    view.resize(640, 220);
    view.show();

    const island::MokuClip second = fixture.history.clips().at(1);
    view.copy(second.id);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.pasteboard.text(), QStringLiteral("ikinci"));
    // The history moved the text to the top with a new id; the mark follows it there.
    ASSERT_EQ(fixture.history.clips().first().text, QStringLiteral("ikinci"));
    EXPECT_NE(fixture.history.clips().first().id, second.id);
    EXPECT_EQ(view.copied(), fixture.history.clips().first().id);
    EXPECT_EQ(fixture.marked(view), QList<QString>{"ikinci"});
    test::saveAtBothScales(view, QStringLiteral("clipboard-copied"), test::islandBackground);

    // A second copy within 1.2 s moves the mark, and the first clear leaves it.
    fixture.clock.advance(1000ms);
    view.copy(fixture.history.clips().at(2).id);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.marked(view), QList<QString>{"birinci"});
    fixture.clock.advance(300ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.marked(view), QList<QString>{"birinci"});
    fixture.clock.advance(900ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.marked(view).isEmpty());
    EXPECT_FALSE(view.copied().has_value());
}

TEST(ClipboardViewTest, CellsShowOneLineAndAShortHelp) {
    ClipboardFixture fixture;
    const QString longText = QString(450, QLatin1Char('a'));
    fixture.copiedElsewhere({"bir\niki\nüç", longText});
    MokuIslandClipboardView view(fixture.environment, fixture.history);
    view.resize(640, 220);
    view.show();
    const QList<QModelIndex> cells = fixture.cells(view);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells.at(0).data(Qt::ToolTipRole).toString(), QString(400, QLatin1Char('a')));
    EXPECT_EQ(cells.at(1).data().toString(), QStringLiteral("bir iki üç"));
    // The two cells stand side by side, each half the width but the gap.
    QListView* list = fixture.list(view);
    const QRect left = ClipDelegate::plate(list->visualRect(cells.at(0)), list->viewport()->width());
    const QRect right = ClipDelegate::plate(list->visualRect(cells.at(1)), list->viewport()->width());
    EXPECT_EQ(left.top(), right.top());
    EXPECT_EQ(left.left(), 0);
    EXPECT_EQ(right.right(), list->viewport()->width() - 1);
    EXPECT_EQ(right.left() - left.right() - 1, ClipDelegate::columnGap);
    test::saveAtBothScales(view, QStringLiteral("clipboard-clips"), test::islandBackground);

    view.findChild<QAbstractButton*>(QStringLiteral("clearHistory"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.history.clips().isEmpty());
    EXPECT_TRUE(fixture.history.isRunning()) << "emptying the history keeps watching";
    EXPECT_EQ(fixture.pasteboard.text(), longText) << "the pasteboard keeps what it holds";
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("emptyClipboard")), nullptr);
}

// The tab shown over three copied texts, "üçüncü" the newest.
struct ThreeClips : ClipboardFixture {
    ThreeClips() {
        copiedElsewhere({"birinci", "ikinci", "üçüncü"});
        view.resize(640, 220);
        view.show();
    }
    MokuIslandClipboardView view{environment, history};
};

// A new copy is one inserted row: the list and the cells already shown stay.
TEST(ClipboardViewTest, ANewCopyLeavesTheShownCellsAlone) {
    ThreeClips fixture;
    MokuIslandClipboardView& view = fixture.view;
    QListView* list = fixture.list(view);
    ASSERT_NE(list, nullptr);
    const QPersistentModelIndex first = list->model()->index(2, 0);
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy insertions(list->model(), &QAbstractItemModel::rowsInserted);
    fixture.copiedElsewhere({"dördüncü"});
    QCoreApplication::processEvents();
    EXPECT_EQ(fixture.list(view), list) << "the list is not built again";
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(insertions.count(), 1);
    EXPECT_EQ(list->model()->rowCount(), 4);
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(first.row(), 3);
    EXPECT_EQ(first.data().toString(), QStringLiteral("birinci"));
}

TEST(ClipboardViewTest, TheKeyboardChoosesACellAndCopiesIt) {
    ThreeClips fixture;
    MokuIslandClipboardView& view = fixture.view;
    QListView* list = fixture.list(view);
    ASSERT_NE(list, nullptr);
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, 20'000));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(list->currentIndex().row(), 1) << "the second column";
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->currentIndex().row(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 2) << "under the first, on the next line";
    // The chosen cell wears the accent ring; the others do not.
    const QImage picture = test::render(view, 1.0, test::islandBackground);
    // The ring's pen straddles the plate's top edge, so that pixel is the accent
    // blended with the plate: the accent's hue, and brighter than a plain edge.
    const auto edgeOf = [&](int row) {
        const QRect plate =
            ClipDelegate::plate(list->visualRect(list->model()->index(row, 0)), list->viewport()->width());
        return test::colourAt(picture, list->viewport()->mapTo(&view, QPoint(plate.center().x(), plate.top())));
    };
    EXPECT_LT(std::abs(edgeOf(2).hslHue() - ui::colors::accent().hslHue()), 15);
    EXPECT_GT(edgeOf(2).lightness(), edgeOf(0).lightness() + 60);
    EXPECT_TRUE(test::near(edgeOf(0), edgeOf(1))) << "the other cells wear no ring";
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(fixture.pasteboard.text(), QStringLiteral("birinci"));
    EXPECT_EQ(fixture.marked(view), QList<QString>{"birinci"});
}

}  // namespace
}  // namespace tavlo::surfaces

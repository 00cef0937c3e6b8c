#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCoreApplication>

#include "island/MokuClipboardHistory.h"
#include "platform/memory/MemoryClipboard.h"
#include "surfaces/ClipCell.h"
#include "surfaces/MokuIslandClipboardView.h"
#include "surfaces/SurfaceFixture.h"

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
    QList<ClipCell*> cells(QWidget& view) {
        QList<ClipCell*> shown;
        for (ClipCell* cell : view.findChildren<ClipCell*>())
            if (!cell->isHidden() && cell->parentWidget()->isVisibleTo(&view)) shown << cell;
        return shown;
    }
    QList<QString> marked(QWidget& view) {
        QList<QString> texts;
        for (ClipCell* cell : cells(view))
            if (cell->copied()) texts << cell->clip().text;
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
    const QList<ClipCell*> cells = fixture.cells(view);
    ASSERT_EQ(cells.size(), 2);
    for (ClipCell* cell : cells) {
        if (cell->clip().text == longText)
            EXPECT_EQ(cell->toolTip(), QString(400, QLatin1Char('a')));
        else
            EXPECT_EQ(cell->line(), QStringLiteral("bir iki üç"));
    }
    test::saveAtBothScales(view, QStringLiteral("clipboard-clips"), test::islandBackground);

    view.findChild<QAbstractButton*>(QStringLiteral("clearHistory"))->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.history.clips().isEmpty());
    EXPECT_TRUE(fixture.history.isRunning()) << "emptying the history keeps watching";
    EXPECT_EQ(fixture.pasteboard.text(), longText) << "the pasteboard keeps what it holds";
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("emptyClipboard")), nullptr);
}

}  // namespace
}  // namespace tavlo::surfaces

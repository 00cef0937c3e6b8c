#include <gtest/gtest.h>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "app/ScrollAppearance.h"
#include "core/Clock.h"

namespace tavlo::app {
namespace {

bool hasOverlayLook(QAbstractScrollArea* area) {
    return area->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
           area->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
           !area->verticalScrollBar()->styleSheet().isEmpty() && !area->horizontalScrollBar()->styleSheet().isEmpty();
}

QScrollArea* makeArea(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return area;
}

TEST(ScrollAppearance, ReachesNestedScrollAreasOfItsOwnWindowOnly) {
    core::FakeClock clock;
    QWidget window;
    auto* level1 = new QWidget(&window);
    auto* level2 = new QWidget(level1);
    auto* deep = makeArea(new QWidget(level2));  // three levels below the window
    auto* outer = makeArea(&window);
    auto* inner = new QListWidget;  // a scroll area inside a scroll area
    outer->setWidget(inner);
    QWidget otherWindow;
    auto* elsewhere = makeArea(&otherWindow);

    auto* probe = new ZiboScrollAppearance(clock, &window);
    QSignalSpy passes(probe, &ZiboScrollAppearance::adjusted);
    clock.runNextTurns();

    EXPECT_EQ(passes.count(), 1);
    EXPECT_TRUE(hasOverlayLook(deep));
    EXPECT_TRUE(hasOverlayLook(outer));
    EXPECT_TRUE(hasOverlayLook(inner));
    EXPECT_FALSE(hasOverlayLook(elsewhere));
    EXPECT_EQ(elsewhere->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(ScrollAppearance, ManyChangesInOneTurnCauseOnePassAndLaterAreasGetTheLook) {
    core::FakeClock clock;
    QWidget window;
    auto* probe = new ZiboScrollAppearance(clock, &window);
    QSignalSpy passes(probe, &ZiboScrollAppearance::adjusted);
    clock.runNextTurns();
    passes.clear();

    auto* layout = new QVBoxLayout(&window);
    auto* late = makeArea(nullptr);
    layout->addWidget(late);
    for (int i = 0; i < 20; ++i) {
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(&window, &request);
        window.resize(300 + i, 200);
    }
    EXPECT_TRUE(probe->scheduled());
    clock.runNextTurns();
    EXPECT_EQ(passes.count(), 1);
    EXPECT_TRUE(hasOverlayLook(late));
}

TEST(ScrollAppearance, AProbeTakenOutOfItsWindowBeforeThePassChangesNothing) {
    core::FakeClock clock;
    QWidget window;
    auto* area = makeArea(&window);
    auto* probe = new ZiboScrollAppearance(clock, &window);
    QSignalSpy passes(probe, &ZiboScrollAppearance::adjusted);
    probe->setParent(nullptr);
    clock.runNextTurns();
    EXPECT_EQ(passes.count(), 0);
    EXPECT_FALSE(hasOverlayLook(area));

    // Back in a window, the next pass reaches it.
    probe->setParent(&window);
    clock.runNextTurns();
    EXPECT_EQ(passes.count(), 1);
    EXPECT_TRUE(hasOverlayLook(area));
}

TEST(ScrollAppearance, AScrollBarTheViewTurnedOffStaysOff) {
    QScrollArea area;
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ZiboScrollAppearance::configure(&area);
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(area.verticalScrollBar()->styleSheet().isEmpty());
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_FALSE(area.horizontalScrollBar()->styleSheet().isEmpty());
}

TEST(ScrollAppearance, ConfigureTouchesOnlyWhatDiffers) {
    QScrollArea area;
    ZiboScrollAppearance::configure(&area);
    ASSERT_TRUE(hasOverlayLook(&area));
    int styleChanges = 0;
    struct Counter : QObject {
        int& count;
        explicit Counter(int& c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::StyleChange) ++count;
            return false;
        }
    } counter(styleChanges);
    area.verticalScrollBar()->installEventFilter(&counter);
    ZiboScrollAppearance::configure(&area);
    EXPECT_EQ(styleChanges, 0);
}

}  // namespace
}  // namespace tavlo::app

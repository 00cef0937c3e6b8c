#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QScopeGuard>
#include <QTest>

#include "platform/linux/X11CompositingWatch.h"
#include "platform/linux/X11EscapeKey.h"
#include "platform/linux/X11WindowKeyboard.h"
#include "platform/linux/X11WindowPinning.h"
#include "ui/SchemePalette.h"
#include "vude/views/ZiboVudeLocal.h"
#include "vude_views/PopoverOpenings.h"
#include "vude_views/WidgetsFixture.h"
#include "vude_views_x11/WidgetsPopoverByHand.h"

namespace tavlo::vude::views {
namespace {

// What the pixmap cache holds, in kB. Qt tells it in whole megabytes rounded up only, so a filler picture of a known
// cost, one kB a row, is grown until that figure ticks over: the cache then holds a whole number of megabytes and
// one kB.
int pixmapCacheKB() {
    const QString filler = QStringLiteral("widgets-popover-memory-filler");
    const int megabytes = QPixmapCache::totalUsed();
    const auto ticksOver = [&](int kilobytes) {
        QImage rows(256, kilobytes, QImage::Format_ARGB32);
        rows.fill(Qt::transparent);
        QPixmapCache::insert(filler, QPixmap::fromImage(rows));
        const bool over = QPixmapCache::totalUsed() > megabytes;
        QPixmapCache::remove(filler);
        return over;
    };
    int low = 1;
    int high = 1024;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (ticksOver(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return megabytes * 1024 + 1 - low;
}

// The vude on a real X server with all five widgets on, so the tiles scroll, its day popover opened by a click
// on the strip's widgets button and closed with Escape, both made by another X client as a user's hand makes them.
class WidgetsPopoverMemoryX11 : public ::testing::Test, public test::WidgetsFixture {
protected:
    WidgetsPopoverMemoryX11() {
        onlyCards({0, 1, 2, 3, 4});
        model.setBattery(capabilities::BatterySnapshot{85, false, true});
        popovers.makeWidgets = [this](std::function<void()> close) -> QWidget* {
            return new ZiboVudeWidgets({*preferences, clock, clock, model, media, calendar,
                                        [this](QObject*, std::function<void()> changed) { calendar.changed = changed; },
                                        focus, weather, appearance, [](const QString&) {}},
                                       std::move(close));
        };
    }

    ZiboVudeStrip* strip() const { return local.panel()->findChild<ZiboVudeStrip*>(); }

    test::GivenPopoverContent popovers;
    platform::X11CompositingWatch compositingWatch;
    platform::X11EscapeKey escapeWatch;
    ZiboVudeLocal local{{*preferences, clock, bus, pocket, applications, weather, appearance, model,
                         platform::X11WindowPinning::shared(), placement, controls, compositingWatch,
                         platform::X11WindowKeyboard::shared()},
                        {[this](VudeOwner& owner) -> QWidget* {
                             return new ZiboVudeStrip(stripServices(&compositingWatch, &popovers, &escapeWatch), owner);
                         },
                         [] { return new QWidget; }, [](const QString&) { return new QWidget; }}};
};

// With a scheme chosen for the vude that the application is not painted in, the popover paints in a palette of
// its own. Opening it again and again must not leave the style's pictures of each opening in the pixmap cache: once
// warm, the cache holds no more than it held.
TEST_F(WidgetsPopoverMemoryX11, OpeningsByClickAndEscapeInAChosenSchemeLeaveThePixmapCacheAsItWas) {
    const auto restoreApplication = qScopeGuard([] { ui::paintApplication(std::nullopt); });
    ui::paintApplication(ColorScheme::light);
    preferences->set(ZiboVudeAppearance::key.name, QStringLiteral("dark"));
    local.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(local.panel(), 20'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !strip()->mapToGlobal(QPoint(0, 0)).isNull(); }, 20000));
    test::WidgetsPopoverByHand hand(*strip());
    ASSERT_TRUE(hand.ok());

    constexpr int warmUp = 5;
    constexpr int measured = 40;
    for (int opening = 0; opening < warmUp; ++opening)
        ASSERT_TRUE(hand.openAndEscape()) << "warm-up opening " << opening;
    // The cache's limit stays far above what these openings could add, so nothing is pushed out meanwhile.
    ASSERT_GT(QPixmapCache::cacheLimit(), 1024 * (QPixmapCache::totalUsed() + 2));
    const int warm = pixmapCacheKB();
    for (int opening = 0; opening < measured; ++opening) ASSERT_TRUE(hand.openAndEscape()) << "opening " << opening;
    // Qt trims the cache by itself every 30 seconds, so it may hold less, never more.
    EXPECT_LE(pixmapCacheKB(), warm) << "kB held in the pixmap cache after " << measured << " openings";
}

}  // namespace
}  // namespace tavlo::vude::views

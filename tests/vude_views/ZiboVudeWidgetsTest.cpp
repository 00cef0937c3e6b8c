#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include "Legibility.h"
#include "capabilities/AgendaSource.h"
#include "island/MokuNowPlaying.h"
#include "platform/memory/MemoryMediaPlayers.h"
#include "support/Elision.h"
#include "support/ScreenshotFolder.h"
#include "ui/KeyboardHabits.h"
#include "ui/SchemePalette.h"
#include "vude/FocusFakes.h"
#include "vude/ZiboFocus.h"
#include "vude/views/VudePopover.h"
#include "vude/views/WidgetRules.h"
#include "vude/views/ZiboVudeStrip.h"
#include "vude/views/ZiboVudeWidgets.h"
#include "vude_views/PopoverOpenings.h"
#include "vude_views/VudeFixture.h"
#include "vude_views/WidgetsFixture.h"

namespace tavlo::vude::views {
namespace {

using capabilities::AgendaEntry;

class WidgetsTest : public ::testing::Test, public test::WidgetsFixture {
protected:
    // A shown strip whose widgets popover is the real view.
    std::unique_ptr<ZiboVudeStrip> shownStrip() {
        stripPopovers.makeWidgets = [this](std::function<void()> close) {
            return new ZiboVudeWidgets(
                {*preferences, clock, clock, model, media, calendar, [](QObject*, std::function<void()>) {}, focus,
                 weather, appearance, [](const QString&) {}},
                std::move(close));
        };
        auto strip = std::make_unique<ZiboVudeStrip>(stripServices(nullptr, &stripPopovers), stripOwner);
        strip->resize(strip->vudeSize().toSize());
        strip->QWidget::show();
        return strip;
    }
    template <typename T = QLabel>
    T* named(QWidget& widget, const QString& name) {
        return widget.findChild<T*>(name);
    }
    test::GivenPopoverContent stripPopovers;
    test::RecordingOwner stripOwner;
};

TEST(WidgetRules, TheGridHasOneColumnForOneWidgetAndHoldsAt450) {
    const std::pair<int, int> heights[] = {{0, 0}, {1, 154}, {2, 154}, {3, 320}, {4, 320}, {5, 450}};
    for (const auto& [visible, height] : heights) EXPECT_EQ(widgetRules::gridHeight(visible), height) << visible;
    EXPECT_EQ(widgetRules::columns(1), 1);
    EXPECT_EQ(widgetRules::columns(3), 2);
}

TEST(WidgetRules, TheBatteryReadsOnBatteryThenChargingThenPluggedIn) {
    EXPECT_EQ(widgetRules::batteryStatus({40, true, true}), QStringLiteral("Pille çalışıyor"));
    EXPECT_EQ(widgetRules::batteryStatus({40, false, true}), QStringLiteral("Şarj oluyor"));
    EXPECT_EQ(widgetRules::batteryStatus({100, false, false}), QStringLiteral("Prize bağlı"));
    EXPECT_EQ(widgetRules::playPauseSymbol(std::nullopt), QStringLiteral("play.fill"));
    island::MokuTrack track;
    EXPECT_EQ(widgetRules::playPauseSymbol(track), QStringLiteral("play.fill"));
    track.playing = true;
    EXPECT_EQ(widgetRules::playPauseSymbol(track), QStringLiteral("pause.fill"));
}

TEST_F(WidgetsTest, TheSwitchesChooseTheTilesInTheirFixedOrder) {
    struct Case {
        std::initializer_list<int> on;
        QStringList titles;
        int height;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, {"Müzik", "Takvim", "Odak", "Hava durumu", "Pil"}, 450},
        {{1, 2, 3}, {"Takvim", "Odak", "Hava durumu"}, 320},
        {{4}, {"Pil"}, 154},
    };
    for (const Case& c : cases) {
        onlyCards(c.on);
        auto view = make();
        EXPECT_EQ(view->tileTitles(), c.titles);
        EXPECT_EQ(view->gridHeight(), c.height);
    }
    // A switch turned on while shown redraws at once; one turned while closed, as the popover opens.
    onlyCards({});
    auto view = make();
    view->show();
    EXPECT_TRUE(view->tileTitles().isEmpty());
    ASSERT_NE(named<QWidget>(*view, "emptyWidgets"), nullptr);
    named<QPushButton>(*view, "chooseWidgets")->click();
    EXPECT_EQ(settingsOpened, 1);
    preferences->set(QString::fromLatin1(cardKeys[2]), true);
    EXPECT_EQ(view->tileTitles(), QStringList{"Odak"});
    view->hide();
    preferences->set(QString::fromLatin1(cardKeys[4]), true);
    EXPECT_EQ(view->tileTitles(), QStringList{"Odak"}) << "the closed popover's tiles were built again";
    view->show();
    EXPECT_EQ(view->tileTitles(), (QStringList{"Odak", "Pil"}));
}

TEST_F(WidgetsTest, FallbacksStandInForMissingData) {
    auto view = make();
    EXPECT_EQ(named(*view, "trackTitle")->text(), QStringLiteral("Şu an müzik çalmıyor"));
    EXPECT_NE(view->findChild<QToolButton*>(QStringLiteral("play.fill")), nullptr);
    QStringList texts;
    for (QLabel* label : view->findChildren<QLabel*>()) texts << label->text();
    for (QPushButton* button : view->findChildren<QPushButton*>()) texts << button->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Takvim erişimini aç")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Konum veya şehir seç")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Pil bilgisi alınamadı")));

    view->show();
    model.setBattery(capabilities::BatterySnapshot{100, false, false});
    EXPECT_EQ(named(*view, "batteryPercent")->text(), QStringLiteral("%100"));
    EXPECT_EQ(named(*view, "batteryStatus")->text(), QStringLiteral("Prize bağlı"));
}

// With a city set and no network the place is known and the weather did not come: the tile says so rather than ask
// for a place again.
TEST_F(WidgetsTest, WithACityAndNoNetworkTheWeatherTileSaysTheWeatherCouldNotBeFetched) {
    onlyCards({3});
    preferences->set(ZiboWeather::cityPreference.name, QStringLiteral("İstanbul"));
    auto view = make();
    view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return weather.status() == ZiboWeather::Status::failed; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return named(*view, "weatherFailed") != nullptr; }, 20000));
    EXPECT_EQ(named(*view, "weatherFailed")->text(), QStringLiteral("Hava durumu alınamadı."));
    for (QPushButton* button : view->findChildren<QPushButton*>())
        EXPECT_NE(button->text(), QStringLiteral("Konum veya şehir seç"));
}

TEST_F(WidgetsTest, TheCalendarShowsTheFirstTwoEntriesStillToCome) {
    auto view = make();
    view->show();
    const QDateTime now = clock.now();
    capabilities::AgendaState state;
    state.enabled = true;
    state.access = capabilities::CapabilityAccess::allowed;
    state.items = {
        {"a", "Bitmiş tüm gün", now.addDays(-1), now.addSecs(-3600), true},
        {"b", "Az önce bitti", now.addSecs(-1800), now.addSecs(-60), false},
        {"c", "Toplantı", now.addSecs(600), now.addSecs(3600), false},
        {"d", "Öğle", now.addSecs(7200), now.addSecs(9000), false},
        {"e", "Akşam", now.addSecs(20000), now.addSecs(21000), false},
    };
    calendar.publish(state);
    QStringList shown;
    for (QLabel* label : view->findChildren<QLabel*>(QStringLiteral("upcomingEntry"))) shown << label->text();
    EXPECT_EQ(shown, (QStringList{"Bitmiş tüm gün", "Toplantı"}));
}

// An event named as long as users name them ends in "…" within its tile.
TEST_F(WidgetsTest, ALongEventNameEndsInAnEllipsisWithinItsTile) {
    const QString title = QStringLiteral("Müşteri görüşmeleri ve sözleşmeler 2026 İĞDE Şirketi ile bütçe toplantısı");
    auto view = make();
    view->show();
    capabilities::AgendaState state;
    state.enabled = true;
    state.access = capabilities::CapabilityAccess::allowed;
    state.items = {{"a", title, clock.now().addSecs(600), clock.now().addSecs(3600), false}};
    calendar.publish(state);
    QApplication::processEvents();
    QLabel* entry = view->findChild<QLabel*>(QStringLiteral("upcomingEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(::tavlo::test::endsInEllipsisWithin(*entry, title));
    EXPECT_EQ(entry->accessibleName(), title) << "heard whole";
    ui::kit::test::screenshot(*view, QStringLiteral("vude-widgets-long-event"),
                              view->palette().color(QPalette::Window));
}

// The popover is closed most of the day while the battery, the calendar and the music change: its tiles are built
// again as it opens, not at each change, which would tell a screen reader of tiles nobody sees.
TEST_F(WidgetsTest, AClosedPopoversTilesAreBuiltAgainOnlyAsItOpens) {
    auto view = make();
    QLabel* track = named(*view, "trackTitle");
    ASSERT_NE(track, nullptr);
    const QPointer<QLabel> kept(track);
    model.setBattery(capabilities::BatterySnapshot{100, false, false});
    model.setBattery(capabilities::BatterySnapshot{90, true, false});
    QCoreApplication::processEvents();
    EXPECT_TRUE(kept) << "the closed popover's tiles were built again";
    view->show();
    EXPECT_EQ(named(*view, "batteryPercent")->text(), QStringLiteral("%90")) << "opened, it shows what changed";
}

// A change that comes while a press is held in the open popover waits for the release, so the pressed control is not
// replaced under it; when that press closes the popover, the tiles are built again only as it next opens.
TEST_F(WidgetsTest, AChangeDuringThePressThatClosesThePopoverWaitsForItsNextOpening) {
    auto view = make();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), 20000));
    const QPointer<QLabel> kept(named(*view, "trackTitle"));
    ASSERT_TRUE(kept);
    auto* close = named<QToolButton>(*view, "xmark");
    ASSERT_NE(close, nullptr);
    // Its owner hides the popover as the close button clicks.
    QObject::connect(close, &QToolButton::clicked, view.get(), &QWidget::hide);
    QTest::mousePress(close, Qt::LeftButton);
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    model.setBattery(capabilities::BatterySnapshot{90, true, false});
    QCoreApplication::processEvents();
    EXPECT_TRUE(kept) << "the tiles were built again under the held press";
    QTest::mouseRelease(close, Qt::LeftButton);
    ASSERT_EQ(closed, 1);
    ASSERT_FALSE(view->isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(kept) << "the closed popover's tiles were built again";
    view->show();
    EXPECT_FALSE(kept) << "opened, the popover kept the tiles made before the change";
    EXPECT_EQ(named(*view, "batteryPercent")->text(), QStringLiteral("%90"));
}

TEST_F(WidgetsTest, TheFocusTileTicksOnlyWhileShownAndStartsAndFinishesSessions) {
    onlyCards({2});
    auto view = make();
    named<QPushButton>(*view, "focusStart")->click();
    ASSERT_TRUE(focus.isActive());
    EXPECT_EQ(focus.totalSeconds(), 25 * 60);
    EXPECT_FALSE(view->ticking());
    view->show();
    EXPECT_TRUE(view->ticking());
    clock.advance(std::chrono::seconds(25 * 60 - 125));
    EXPECT_EQ(named(*view, "focusClock")->text(), QStringLiteral("02:05"));
    view->hide();
    EXPECT_FALSE(view->ticking());

    view->show();
    for (QPushButton* button : view->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Bitir")) button->click();
    EXPECT_FALSE(focus.isActive());
    EXPECT_GT(focus.todayMinutes(), 0);
    EXPECT_EQ(named(*view, "focusToday")->text(), QStringLiteral("Bugün %1 dk").arg(focus.todayMinutes()));
    EXPECT_FALSE(view->ticking());
}

// Starting or ending a session by the keyboard makes the tile anew: the button that takes the used one's place takes
// the focus, so the next Space ends or starts the session again rather than landing on the popover's close button.
TEST_F(WidgetsTest, TheFocusSessionButtonsHandTheKeyboardToTheirReplacement) {
    ui::installKeyboardHabits();
    onlyCards({2});
    auto view = make();
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const auto focusComesTo = [&](const char* name) {
        return QTest::qWaitFor(
            [&] {
                QWidget* focused = QApplication::focusWidget();
                return focused != nullptr && focused->objectName() == QLatin1String(name);
            },
            20000);
    };
    auto* start = named<QPushButton>(*view, "focusStart");
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Space);
    ASSERT_TRUE(focus.isActive());
    EXPECT_TRUE(focusComesTo("focusFinish")) << "25 dk başlat gives way to Bitir";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(focus.isActive());
    EXPECT_TRUE(focusComesTo("focusStart")) << "Bitir gives way to 25 dk başlat";
    EXPECT_EQ(closed, 0);
}

// During a session "Bitir" stands under the clock with its text where the clock's starts, and its focus ring goes
// round its text with room inside, not across the tile, in either scheme and at either scale.
TEST_F(WidgetsTest, TheFocusTilesBitirLinesUpWithItsClockAndItsRingStandsRoundItsText) {
    onlyCards({2});
    const auto unpaint = qScopeGuard([] { ui::paintApplication(std::nullopt); });
    // The first and last columns and rows (logical, at scale 2) where something stands out from the plate.
    const auto inkBox = [](const QImage& image, const QRect& logical) {
        const QColor plate = ui::kit::test::inkOf(image, logical).plate;
        QRectF box;
        for (int y = logical.top() * 2; y < (logical.bottom() + 1) * 2; ++y)
            for (int x = logical.left() * 2; x < (logical.right() + 1) * 2; ++x)
                if (ui::kit::test::contrastRatio(image.pixelColor(x, y), plate) > 2.0)
                    box |= QRectF(x / 2.0, y / 2.0, 0.5, 0.5);
        return box;
    };
    for (const vude::ColorScheme scheme : {vude::ColorScheme::light, vude::ColorScheme::dark}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        preferences->set(ZiboVudeAppearance::key.name, ui::kit::test::schemeName(scheme));
        ui::paintApplication(scheme);
        auto view = make();
        if (!focus.isActive()) named<QPushButton>(*view, "focusStart")->click();
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        QApplication::processEvents();
        QLabel* clockLabel = named(*view, "focusClock");
        auto* finish = named<QPushButton>(*view, "focusFinish");
        ASSERT_TRUE(clockLabel && finish);
        const auto area = [&](QWidget* widget) { return QRect(widget->mapTo(view.get(), QPoint()), widget->size()); };
        view->setFocus();
        const QColor window = view->palette().color(QPalette::Window);
        const QImage plain = ui::kit::test::render(*view, 2, window);
        const QRectF clockInk = inkBox(plain, area(clockLabel));
        const QRectF finishInk = inkBox(plain, area(finish));
        EXPECT_NEAR(finishInk.left(), clockInk.left(), 1.0) << "Bitir starts where the clock does";
        EXPECT_LT(finish->width(), finish->fontMetrics().horizontalAdvance(finish->text()) + 24)
            << "as wide as its text, not the tile";

        finish->setFocus(Qt::TabFocusReason);
        ui::kit::test::screenshot(
            *view, QStringLiteral("vude-widgets-focus-finish-") + ui::kit::test::schemeName(scheme), window);
        const QImage focused = ui::kit::test::render(*view, 2, window);
        const QRectF ring = inkBox(focused, area(finish).adjusted(-4, -4, 4, 4));
        // The ring stands round the text with room between them on every side.
        EXPECT_GE(finishInk.top() - ring.top(), 5.0);
        EXPECT_GE(ring.bottom() - finishInk.bottom(), 5.0);
        EXPECT_GE(finishInk.left() - ring.left(), 4.0);
        EXPECT_GE(ring.right() - finishInk.right(), 4.0);
    }
}

TEST_F(WidgetsTest, ShowingRefreshesOnlyTheWeatherAndCalendarSwitchedOn) {
    location.offered = true;
    onlyCards({0, 2, 4});
    auto quiet = make();
    quiet->show();
    EXPECT_EQ(location.requests, 0);
    EXPECT_EQ(calendar.refreshes, 0);
    onlyCards({1, 3});
    auto asking = make();
    asking->show();
    EXPECT_EQ(location.requests, 1);
    EXPECT_EQ(calendar.refreshes, 1);
}

TEST_F(WidgetsTest, ThePopoverIsPainted) {
    model.setBattery(capabilities::BatterySnapshot{85, false, true});
    auto view = make();
    view->setPalette(ui::fusionPalette(ColorScheme::light));
    view->adjustSize();
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image((QSizeF(view->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(ui::fusionPalette(ColorScheme::light).color(QPalette::Window));
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        image.save(
            QDir(tavlo::test::screenshotFolder()).filePath(ratio > 1 ? "vude-widgets@2x.png" : "vude-widgets.png"));
        // A tile's faint fill just inside its rounded edge: the ink at 0.045 over the window.
        const QWidget* tile = view->findChild<QWidget*>(QStringLiteral("widgetTile"));
        ASSERT_NE(tile, nullptr);
        const QPoint inside = tile->mapTo(view.get(), QPoint(tile->width() / 2, 3));
        const QColor pixel = image.pixelColor((QPointF(inside) * ratio).toPoint());
        const QColor window = ui::fusionPalette(ColorScheme::light).color(QPalette::Window);
        EXPECT_LT(pixel.lightness(), window.lightness()) << ratio;
        EXPECT_GT(pixel.lightness(), window.lightness() - 25) << ratio;
    }
    EXPECT_EQ(view->width(), 520);
}

// The first column of `band` (logical, in `image`) where something is drawn on `plate`, in the picture's pixels.
int firstInkedColumn(const QImage& image, const QRect& band, const QColor& plate) {
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRect((QPointF(band.topLeft()) * ratio).toPoint(), (QSizeF(band.size()) * ratio).toSize());
    for (int x = pixels.left(); x <= pixels.right(); ++x)
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            if (!ui::kit::test::near(image.pixelColor(x, y), plate, 40)) return x;
    return -1;
}

// The links of the tiles ("Takvim erişimini aç", "Konum veya şehir seç", "Bitir") begin where the text above them
// begins, at scale 1 and 2: the room they keep for their focus ring lies outside the column of the tile's text.
TEST_F(WidgetsTest, ALinksTextLinesUpWithTheTextAboveIt) {
    onlyCards({1, 2, 3});
    focus.start(25, QString());
    auto view = make();
    view->setPalette(ui::fusionPalette(ColorScheme::light));
    view->adjustSize();
    view->show();
    QApplication::processEvents();
    const QColor window = ui::fusionPalette(ColorScheme::light).color(QPalette::Window);
    QStringList found;
    for (QPushButton* link : view->findChildren<QPushButton*>()) {
        if (!link->isVisibleTo(view.get()) || !link->isFlat()) continue;
        // The text right above the link in its tile: the line before it, else the tile's title.
        QWidget* tile = link->parentWidget();
        while (tile->objectName() != QStringLiteral("widgetTile")) tile = tile->parentWidget();
        QLabel* above = nullptr;
        for (QLabel* label : tile->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || label->mapTo(tile, QPoint()).y() >= link->mapTo(tile, QPoint()).y())
                continue;
            if (!above || label->mapTo(tile, QPoint()).y() > above->mapTo(tile, QPoint()).y()) above = label;
        }
        ASSERT_NE(above, nullptr) << link->text().toStdString();
        found << link->text();
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage picture = ui::kit::test::render(*view, ratio, window);
            picture.save(QDir(tavlo::test::screenshotFolder())
                             .filePath(QStringLiteral("vude-widgets-links%1.png").arg(ratio > 1 ? "@2x" : "")));
            const QRect tileArea(tile->mapTo(view.get(), QPoint()), tile->size());
            const QColor plate = ui::kit::test::pixel(picture, tileArea.topLeft() + QPoint(tile->width() / 2, 3));
            const auto band = [&](QWidget* widget) {
                return QRect(tileArea.left() + 2, widget->mapTo(view.get(), QPoint()).y(), tile->width() - 4,
                             widget->height());
            };
            const int linkStart = firstInkedColumn(picture, band(link), plate);
            const int aboveStart = firstInkedColumn(picture, band(above), plate);
            EXPECT_LE(std::abs(linkStart - aboveStart), qRound(2 * ratio))
                << link->text().toStdString() << " at " << linkStart << " under " << above->text().toStdString()
                << " at " << aboveStart << ", scale " << ratio;
        }
    }
    EXPECT_EQ(found.size(), 3) << found.join(", ").toStdString();
}

// Every line of every tile, the grey ones under the titles too ("Çarşamba 16 Ara", "Bugün 0 dk", "Pil bilgisi
// alınamadı"), reads at least 4.5:1 on the tile it is written on, in both schemes.
TEST_F(WidgetsTest, EveryTextOfTheTilesReadsInBothSchemes) {
    onlyCards({0, 1, 2, 3, 4});
    const auto restoreApplication = qScopeGuard([] { ui::paintApplication(std::nullopt); });
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(ui::kit::test::schemeName(scheme).toStdString());
        ui::paintApplication(scheme);
        preferences->set(ZiboVudeAppearance::key.name, ui::kit::test::schemeName(scheme));
        auto view = make();
        view->adjustSize();
        view->show();
        QApplication::processEvents();
        const QColor window = ui::fusionPalette(scheme).color(QPalette::Window);
        const QString name = QStringLiteral("vude-widgets-") + ui::kit::test::schemeName(scheme);
        const ui::kit::test::SchemePicture picture{scheme, ui::kit::test::screenshot(*view, name, window),
                                                   ui::kit::test::render(*view, 2, window)};
        ASSERT_NE(view->findChild<QLabel*>(QStringLiteral("today")), nullptr);
        ui::kit::test::expectLegible(*view, picture);
    }
}

// Each opening builds the widgets view anew over the long-lived services: once closed, nothing of it stays behind,
// however often the popover opens.
TEST_F(WidgetsTest, OpeningThePopoverAgainAndAgainLeavesNothingBehind) {
    onlyCards({0, 1, 2, 3, 4});
    model.setBattery(capabilities::BatterySnapshot{85, false, true});
    const std::unique_ptr<ZiboVudeStrip> shown = shownStrip();
    ZiboVudeStrip& strip = *shown;
    const auto held = [&] {
        return test::widgetsAndObjects({&model, &media, &focus, &weather, &appearance, preferences.get()});
    };
    ASSERT_TRUE(test::openAndClose<ZiboVudeWidgets>(strip, ZiboVudeDestination::day()));
    const auto afterOne = held();
    for (int opening = 0; opening < 50; ++opening)
        ASSERT_TRUE(test::openAndClose<ZiboVudeWidgets>(strip, ZiboVudeDestination::day()));
    EXPECT_EQ(held(), afterOne);
}

// The popover shows the scheme chosen for the vude, whether or not the application is painted in it; once the
// desktop's own scheme is chosen again, it shows the application's colours, not those chosen before.
TEST_F(WidgetsTest, ThePopoverFollowsTheChosenSchemeAndLetsGoOfIt) {
    onlyCards({0, 1, 2, 3, 4});
    const std::unique_ptr<ZiboVudeStrip> shown = shownStrip();
    ZiboVudeStrip& strip = *shown;
    const auto restoreApplication = qScopeGuard([] { ui::paintApplication(std::nullopt); });
    // The window colour of the shown popover and of its view.
    const auto opened = [&strip]() -> std::pair<QColor, QColor> {
        strip.setDestination(ZiboVudeDestination::day());
        VudePopover* popover = strip.popover();
        const std::pair<QColor, QColor> seen = popover && popover->content()
                                                   ? std::pair(popover->palette().color(QPalette::Window),
                                                               popover->content()->palette().color(QPalette::Window))
                                                   : std::pair(QColor(), QColor());
        strip.setDestination(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seen;
    };
    const QColor dark = ui::fusionPalette(ColorScheme::dark).color(QPalette::Window);
    const QColor light = ui::fusionPalette(ColorScheme::light).color(QPalette::Window);
    preferences->set(ZiboVudeAppearance::key.name, QStringLiteral("dark"));
    for (const ColorScheme painted : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(painted == ColorScheme::dark ? "the application painted dark" : "the application painted light");
        ui::paintApplication(painted);
        EXPECT_EQ(opened(), std::pair(dark, dark));
    }
    preferences->set(ZiboVudeAppearance::key.name, QStringLiteral("system"));
    ui::paintApplication(ColorScheme::light);
    EXPECT_EQ(opened(), std::pair(light, light));
}

// The strip keeps one widgets view from opening to opening. Opened again after another scheme was chosen, its
// header and its tiles are written in that scheme's text colour, not in the colours the view was first made in.
TEST_F(WidgetsTest, TheKeptViewWritesInTheSchemeChosenSinceItsLastOpening) {
    onlyCards({1});
    const std::unique_ptr<ZiboVudeStrip> shown = shownStrip();
    ZiboVudeStrip& strip = *shown;
    const auto restoreApplication = qScopeGuard([] { ui::paintApplication(std::nullopt); });
    ui::paintApplication(ColorScheme::light);
    // The text colours of the shown view's title and of its calendar's date, and the view itself.
    const auto opened = [&]() -> std::tuple<QRgb, QRgb, QPointer<QWidget>> {
        strip.setDestination(ZiboVudeDestination::day());
        auto* view = strip.popover() ? strip.popover()->findChild<ZiboVudeWidgets*>() : nullptr;
        QLabel* title = nullptr;
        if (view != nullptr)
            for (auto* label : view->findChildren<QLabel*>())
                if (label->text() == QStringLiteral("Widget’lar")) title = label;
        QLabel* date = view ? named(*view, QStringLiteral("today")) : nullptr;
        const std::tuple<QRgb, QRgb, QPointer<QWidget>> seen =
            title && date ? std::tuple(title->palette().color(QPalette::WindowText).rgb(),
                                       date->palette().color(QPalette::WindowText).rgb(), QPointer<QWidget>(view))
                          : std::tuple(QRgb(0), QRgb(0), QPointer<QWidget>(view));
        strip.setDestination(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return seen;
    };
    const QRgb darkText = ui::fusionPalette(ColorScheme::dark).color(QPalette::WindowText).rgb();
    const QRgb lightText = ui::fusionPalette(ColorScheme::light).color(QPalette::WindowText).rgb();
    ASSERT_NE(darkText, lightText);
    preferences->set(ZiboVudeAppearance::key.name, QStringLiteral("dark"));
    const auto [darkTitle, darkDate, first] = opened();
    EXPECT_EQ(darkTitle, darkText);
    EXPECT_EQ(darkDate, darkText);
    preferences->set(ZiboVudeAppearance::key.name, QStringLiteral("light"));
    const auto [lightTitle, lightDate, second] = opened();
    EXPECT_EQ(lightTitle, lightText);
    EXPECT_EQ(lightDate, lightText);
    // Still alive, so not a new view at the same address.
    EXPECT_FALSE(first.isNull()) << "the view was made anew";
    EXPECT_EQ(second.data(), first.data());
}

}  // namespace
}  // namespace tavlo::vude::views

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QTest>

#include "platform/memory/MemoryLocationSource.h"
#include "support/LoopbackHttpServer.h"
#include "surfaces/BusyIndicator.h"
#include "surfaces/FocusFixture.h"
#include "surfaces/IslandFocusWidget.h"
#include "surfaces/IslandWeatherWidget.h"
#include "surfaces/ProgressRing.h"
#include "surfaces/WeatherLocationAnswer.h"
#include "surfaces/WidgetRules.h"
#include "ui/Colors.h"
#include "ui/ElidedLabel.h"
#include "vude/ZiboFocus.h"
#include "vude/ZiboWeather.h"

namespace tavlo::surfaces {
namespace {

using namespace std::chrono_literals;
using Status = vude::ZiboWeather::Status;
using tavlo::test::Response;

template <typename View>
View& showView(std::unique_ptr<View>& view, QSize size) {
    view->resize(size);
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->show();
    QCoreApplication::processEvents();
    return *view;
}

QStringList labelTexts(const QWidget& view) {
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>())
        if (label->isVisible()) texts << label->text();
    return texts;
}

class FocusWidgetTest : public ::testing::Test, public test::FocusFixture {
protected:
    IslandFocusWidget& shown() {
        widget = std::make_unique<IslandFocusWidget>(FocusWidgetServices{environment, controls, *focus});
        return showView(widget, QSize(180, 150));
    }
    QString clockText() const {
        QStringList texts = labelTexts(*widget);
        return texts.last();
    }

    std::unique_ptr<IslandFocusWidget> widget;
};

TEST_F(FocusWidgetTest, TodaysMinutesCountWholeMinutesOnly) {
    EXPECT_EQ(widgets::todayFocus(0), QStringLiteral("Bugün henüz odak yok"));
    focus->start(5, QString());
    clock.advance(59s);
    focus->finish(false);
    IslandFocusWidget& view = shown();
    EXPECT_FALSE(view.running());
    EXPECT_TRUE(labelTexts(view).contains(QStringLiteral("Bugün henüz odak yok"))) << "59 seconds round down";
    test::saveAtBothScales(view, QStringLiteral("focus-widget-idle"), test::islandBackground);

    focus->start(5, QString());
    clock.advance(1s);
    focus->finish(false);
    view.update();
    QCoreApplication::processEvents();
    EXPECT_TRUE(labelTexts(view).contains(QStringLiteral("Bugün 1 dk")));
}

TEST_F(FocusWidgetTest, QuickStartRunsTwentyFiveMinutesAndATapOpensTheCardOnlyWhileRunning) {
    IslandFocusWidget& view = shown();
    EXPECT_EQ(view.quickStart()->text(), QStringLiteral("25 dk"));
    EXPECT_GE(view.quickStart()->width(), view.width() - 2 * 12 - 2) << "stretched across the card";
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(90, 30));
    EXPECT_TRUE(log.isEmpty()) << "a tap on an idle card does nothing";
    view.chooseButton()->click();
    EXPECT_EQ(log, QStringList{"focusPanel 1"});
    log.clear();

    view.quickStart()->click();
    EXPECT_TRUE(focus->isActive());
    EXPECT_EQ(focus->totalSeconds(), 25 * 60);
    EXPECT_EQ(focus->goal(), QString());
    EXPECT_EQ(log, QStringList{"close"});
    ASSERT_TRUE(view.running());
    EXPECT_TRUE(view.ticking());
    log.clear();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(90, 30));
    EXPECT_EQ(log, QStringList{"focusPanel 1"});
    view.hide();
    EXPECT_FALSE(view.ticking()) << "no timer while hidden";
}

TEST_F(FocusWidgetTest, TheRingShowsTheShareLeftAndTheClockEachSecond) {
    focus->start(60, QString());
    IslandFocusWidget& view = shown();
    ASSERT_TRUE(view.ring());
    EXPECT_EQ(view.ring()->size(), QSize(64, 64));
    EXPECT_EQ(clockText(), QStringLiteral("1:00:00"));
    EXPECT_DOUBLE_EQ(view.ring()->progress(), 1) << "full at the start";
    test::saveAtBothScales(view, QStringLiteral("focus-widget-running"), test::islandBackground);

    clock.advance(3600s - 59s);
    view.repaint();
    EXPECT_EQ(clockText(), QStringLiteral("00:59"));
    EXPECT_NEAR(view.ring()->progress(), 59.0 / 3600, 1e-9);
}

// A session restored without its stored length has a total of 0 while time remains.
TEST_F(FocusWidgetTest, TheRingStaysFullWithoutAStoredTotal) {
    preferences->set(QStringLiteral("ziboFocusEnd"), clock.now().toMSecsSinceEpoch() / 1000.0 + 600);
    focus = makeFocus();
    ASSERT_EQ(focus->totalSeconds(), 0);
    IslandFocusWidget& view = shown();
    ASSERT_TRUE(view.ring());
    EXPECT_DOUBLE_EQ(view.ring()->progress(), 1);
}

QJsonObject forecast(double temperature, int code, double high, double low) {
    return {{"current", QJsonObject{{"temperature_2m", temperature}, {"weather_code", code}, {"is_day", 1}}},
            {"daily", QJsonObject{{"temperature_2m_max", QJsonArray{high}}, {"temperature_2m_min", QJsonArray{low}}}}};
}

const QString kNoPosition = QStringLiteral(
    "Konum bulunamadı: masaüstü birkaç saniye içinde konum bildirmedi. Şehrini Ayarlar’daki Şehir alanına "
    "yazabilirsin.");

class WeatherWidgetTest : public ::testing::Test, public test::SurfaceFixture {
protected:
    void refresh() {
        weather.refreshIfNeeded();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !weather.fetching(); }, 10'000));
    }
    IslandWeatherWidget& shown() {
        widget = std::make_unique<IslandWeatherWidget>(environment, weather);
        return showView(widget, QSize(180, 150));
    }
    QString named(const char* name) const {
        auto* label = widget->findChild<QLabel*>(QLatin1String(name));
        if (auto* elided = qobject_cast<ui::ElidedLabel*>(label)) return elided->fullText();
        return label ? label->text() : QStringLiteral("<none>");
    }

    tavlo::test::LoopbackHttpServer server;
    QNetworkAccessManager network;
    platform::MemoryLocationSource location;
    vude::ZiboWeather weather{{*preferences, clock, clock, network, location, server.origin(), server.origin(),
                               [] { return QStringLiteral("tr"); }, [] { return false; }}};
    std::unique_ptr<IslandWeatherWidget> widget;
};

TEST_F(WeatherWidgetTest, EachStatusWithoutConditionsHasItsView) {
    const struct {
        Status status;
        QString text;
        bool location;
    } cases[] = {
        {Status::needsLocation, "Hava durumunu göstermek için konumunu kullanabilirim.", true},
        {Status::denied, "Konum izni kapalı. Şehrini Ayarlar → Widget’lar → Şehir alanına yazabilirsin.", false},
        {Status::noPosition,
         "Konum bulunamadı: masaüstü birkaç saniye içinde konum bildirmedi. Şehrini Ayarlar’daki Şehir alanına "
         "yazabilirsin.",
         true},
        {Status::cityNotFound, "Ayarlardaki şehri bulamadım.", false},
        {Status::failed, "Hava durumu alınamadı.", false},
        {Status::idle, "", false},
        {Status::loading, "", false},
        {Status::ready, "", false},
    };
    for (const auto& c : cases) {
        const auto view = widgets::weatherStatus(c.status);
        EXPECT_EQ(view.text, c.text) << int(c.status);
        EXPECT_EQ(view.offersLocation, c.location) << int(c.status);
    }
    IslandWeatherWidget& view = shown();
    EXPECT_EQ(named("weatherPlace"), QStringLiteral("Hava")) << "an empty place";
    EXPECT_TRUE(view.findChild<BusyIndicator*>()) << "idle shows the indicator";
}

TEST_F(WeatherWidgetTest, ConditionsShowTheirSymbolDegreesAndRangeAndStayWhileALaterFetchFails) {
    preferences->set(vude::ZiboWeather::cityPreference.name, QStringLiteral("Erzurum"));
    server.route(
        "GET", QStringLiteral("/v1/search"),
        Response::json(
            200, QJsonObject{{"results", QJsonArray{QJsonObject{{"latitude", 39.9},
                                                                {"longitude", 41.27},
                                                                {"name", "Erzurum Büyükşehir Belediyesi Merkezi"}}}}}));
    server.route("GET", QStringLiteral("/v1/forecast"), Response::json(200, forecast(-7.2, 61, 12, 4)));
    refresh();
    IslandWeatherWidget& view = shown();
    EXPECT_EQ(named("temperature"), QStringLiteral("-7°"));
    EXPECT_EQ(named("weatherRange"), QStringLiteral("En yüksek 12° · En düşük 4°"));
    EXPECT_TRUE(labelTexts(view).contains(QStringLiteral("Yağmurlu")));
    auto* place = view.findChild<ui::ElidedLabel*>(QStringLiteral("weatherPlace"));
    ASSERT_TRUE(place);
    EXPECT_TRUE(place->text().endsWith(QStringLiteral("…"))) << "a long place is cut on its one line";
    test::saveAtBothScales(view, QStringLiteral("weather-widget"), test::islandBackground);
    auto* symbol = view.findChild<QWidget*>(QStringLiteral("weatherSymbol"));
    ASSERT_TRUE(symbol);
    const QImage image = test::render(*symbol, 2);
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test::near(image.pixelColor(x, y), weatherSymbolColour("cloud.rain.fill"), 20)) ++blue;
    EXPECT_GT(blue, 20) << "the rain cloud is drawn in its own colour";

    preferences->set(vude::ZiboWeather::cityPreference.name, QStringLiteral("Rize"));
    server.route("GET", QStringLiteral("/v1/search"), Response::json(500, QJsonObject{}));
    refresh();
    EXPECT_NE(weather.status(), Status::ready);
    EXPECT_EQ(named("temperature"), QStringLiteral("-7°")) << "earlier conditions stay";
}

// "Konumu kullan" elsewhere than on the widget hears how the attempt ended, in the widget's own words.
TEST_F(WeatherWidgetTest, UsingTheLocationAnswersWhyNoWeatherCame) {
    QStringList answers;
    const auto answer = [&](const QString& failure) { answers << failure; };
    location.offered = false;
    useLocationAndAnswer(weather, answer);
    EXPECT_EQ(answers, QStringList{"Konum izni kapalı. Şehrini Ayarlar → Widget’lar → Şehir alanına yazabilirsin."});

    location.offered = true;
    useLocationAndAnswer(weather, answer);
    ASSERT_EQ(location.requests, 1);
    EXPECT_EQ(answers.size(), 1) << "asked while the position is awaited";
    location.answerFailed(false);
    EXPECT_EQ(answers.value(1), kNoPosition);
}

// A source that never answers is answered for a few seconds after the click, naming the position, also while the
// widget keeps showing conditions fetched earlier.
TEST_F(WeatherWidgetTest, UsingTheLocationAnswersWithinSecondsWhenNoPositionComes) {
    QStringList answers;
    const auto answer = [&](const QString& failure) { answers << failure; };
    useLocationAndAnswer(weather, answer);
    ASSERT_EQ(location.requests, 1);
    clock.advance(4999ms);
    EXPECT_TRUE(answers.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(answers, QStringList{kNoPosition});

    server.route("GET", QStringLiteral("/v1/forecast"), Response::json(200, forecast(18, 0, 20, 10)));
    useLocationAndAnswer(weather, answer);
    ASSERT_EQ(location.requests, 2);
    location.answerLocated(41.01, 28.97);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 10'000));
    EXPECT_EQ(answers.value(1), QString()) << "fresh weather is no failure";

    useLocationAndAnswer(weather, answer);
    ASSERT_EQ(location.requests, 3);
    clock.advance(5s);
    EXPECT_EQ(weather.status(), Status::ready) << "the earlier conditions stay";
    EXPECT_EQ(answers.value(2), kNoPosition);
}

// The island's widget names the missing position where the weather would be, and offers to try again.
TEST_F(WeatherWidgetTest, AMissingPositionIsNamedWithTheButtonToTryAgain) {
    weather.refreshIfNeeded();
    clock.advance(5s);
    ASSERT_EQ(weather.status(), Status::noPosition);
    IslandWeatherWidget& view = shown();
    EXPECT_EQ(named("weatherStatus"), kNoPosition);
    ASSERT_TRUE(view.locationButton());
    EXPECT_EQ(view.locationButton()->text(), QStringLiteral("Konumu kullan"));
    test::saveAtBothScales(view, QStringLiteral("weather-widget-no-position"), test::islandBackground);
    QTest::mouseClick(view.locationButton(), Qt::LeftButton);
    EXPECT_EQ(location.requests, 2);
}

TEST_F(WeatherWidgetTest, ARefusedPositionTellsWhereToTypeACity) {
    location.offered = false;
    refresh();
    ASSERT_EQ(weather.status(), Status::denied);
    IslandWeatherWidget& view = shown();
    EXPECT_EQ(named("weatherStatus"),
              QStringLiteral("Konum izni kapalı. Şehrini Ayarlar → Widget’lar → Şehir alanına yazabilirsin."));
    EXPECT_FALSE(view.locationButton());
}

}  // namespace
}  // namespace tavlo::surfaces

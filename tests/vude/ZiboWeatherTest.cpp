#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/linux/QtLocationSource.h"
#include "platform/memory/MemoryLocationSource.h"
#include "support/LoopbackHttpServer.h"
#include "vude/ZiboWeather.h"

namespace tavlo::vude {
namespace {

using namespace std::chrono_literals;
using Status = ZiboWeather::Status;
using tavlo::test::Response;

QJsonObject place(double latitude, double longitude, const QString& name) {
    QJsonObject result{{QStringLiteral("latitude"), latitude}, {QStringLiteral("longitude"), longitude}};
    if (!name.isEmpty()) result.insert(QStringLiteral("name"), name);
    return QJsonObject{{QStringLiteral("results"), QJsonArray{result}}};
}

QJsonObject forecast(double temperature, int code, std::optional<int> isDay = 1,
                     std::optional<std::pair<double, double>> highLow = std::pair{25.4, 14.6}) {
    QJsonObject current{{QStringLiteral("temperature_2m"), temperature}, {QStringLiteral("weather_code"), code}};
    if (isDay) current.insert(QStringLiteral("is_day"), *isDay);
    QJsonObject root{{QStringLiteral("current"), current}};
    if (highLow) {
        root.insert(QStringLiteral("daily"),
                    QJsonObject{{QStringLiteral("temperature_2m_max"), QJsonArray{highLow->first}},
                                {QStringLiteral("temperature_2m_min"), QJsonArray{highLow->second}}});
    }
    return root;
}

struct WeatherFixture : ::testing::Test {
    WeatherFixture() {
        server.route("GET", QStringLiteral("/v1/search"), Response::json(200, place(41.01234, 28.97599, "İstanbul")));
        server.route("GET", QStringLiteral("/v1/forecast"), Response::json(200, forecast(21.5, 1, 0)));
    }

    std::unique_ptr<ZiboWeather> make() {
        return std::make_unique<ZiboWeather>(
            ZiboWeather::Services{*preferences, clock, clock, network, location, server.origin(), server.origin(),
                                  [this] { return language; }, [this] { return fahrenheit; }});
    }
    // One refresh, and the chain it started run to its end.
    void refresh() {
        weather->refreshIfNeeded();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !weather->fetching(); }, 10'000));
    }
    int searches() const { return server.requests("GET", QStringLiteral("/v1/search")).size(); }
    int forecasts() const { return server.requests("GET", QStringLiteral("/v1/forecast")).size(); }
    void setCity(const QString& city) { preferences->set(ZiboWeather::cityPreference.name, city); }

    tavlo::test::LoopbackHttpServer server;
    core::FakeClock clock;
    std::unique_ptr<core::Preferences> preferences = core::Preferences::inMemory();
    QNetworkAccessManager network;
    platform::MemoryLocationSource location;
    QString language = QStringLiteral("tr");
    bool fahrenheit = false;
    std::unique_ptr<ZiboWeather> weather = make();
};

TEST_F(WeatherFixture, ATypedCityIsGeocodedThenForecastWithTheFixedQueryItems) {
    setCity(QStringLiteral("  İstanbul\n"));
    refresh();
    const auto search = server.requests("GET", QStringLiteral("/v1/search"));
    ASSERT_EQ(search.size(), 1);
    EXPECT_EQ(search[0].query.queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{{"name", "İstanbul"}, {"count", "1"}, {"language", "tr"}}));
    const auto fetched = server.requests("GET", QStringLiteral("/v1/forecast"));
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_EQ(fetched[0].query.queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{{"latitude", "41.012"},
                                              {"longitude", "28.976"},
                                              {"current", "temperature_2m,weather_code,is_day"},
                                              {"daily", "temperature_2m_max,temperature_2m_min"},
                                              {"timezone", "auto"},
                                              {"forecast_days", "1"},
                                              {"temperature_unit", "celsius"}}));
    EXPECT_EQ(weather->status(), Status::ready);
    EXPECT_EQ(weather->now(), (ZiboWeather::Now{22, 25, 15, 1, false}));
    EXPECT_EQ(weather->place(), QStringLiteral("İstanbul"));
    EXPECT_EQ(ZiboWeather::symbol(weather->now()->code, weather->now()->isDay), QStringLiteral("cloud.moon.fill"));

    // The bare name is the same city: nothing more goes out.
    setCity(QStringLiteral("İstanbul"));
    refresh();
    EXPECT_EQ(searches(), 1);
}

TEST_F(WeatherFixture, TemperaturesRoundHalvesAwayFromZeroAndMissingFieldsFallBack) {
    const struct {
        QJsonObject reply;
        std::optional<ZiboWeather::Now> now;
    } cases[] = {
        {forecast(-0.5, 0, std::nullopt, std::pair{3.49, -2.5}), ZiboWeather::Now{-1, 3, -3, 0, true}},
        {forecast(7.2, 3, 1, std::nullopt), ZiboWeather::Now{7, 7, 7, 3, true}},
        {QJsonObject{{"current", QJsonObject{{"temperature_2m", 5}, {"weather_code", 1.5}}}}, std::nullopt},
        {QJsonObject{{"current", QJsonObject{{"temperature_2m", 1e12}, {"weather_code", 1}}}}, std::nullopt},
        {QJsonObject{{"current", QJsonObject{{"weather_code", 2}}}}, std::nullopt},
    };
    for (const auto& c : cases) {
        weather = make();
        server.route("GET", QStringLiteral("/v1/forecast"), Response::json(200, c.reply));
        setCity(QStringLiteral("İstanbul"));
        refresh();
        EXPECT_EQ(weather->now(), c.now) << QJsonDocument(c.reply).toJson().toStdString();
        EXPECT_EQ(weather->status(), c.now ? Status::ready : Status::failed);
    }
}

TEST_F(WeatherFixture, AFreshReadingHoldsBackForHalfAnHourAndTheOldOneStaysWhileANewOneLoads) {
    setCity(QStringLiteral("İstanbul"));
    refresh();
    clock.advance(10min);
    refresh();
    EXPECT_EQ(forecasts(), 1);

    clock.advance(21min);
    server.route("GET", QStringLiteral("/v1/forecast"), Response{200, {}, "{}", 200ms});
    weather->refreshIfNeeded();
    EXPECT_TRUE(weather->fetching());
    EXPECT_EQ(weather->status(), Status::ready);
    EXPECT_TRUE(weather->now().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !weather->fetching(); }, 10'000));
    // A failed forecast keeps the earlier reading on screen.
    EXPECT_EQ(weather->status(), Status::ready);
    EXPECT_EQ(weather->now(), (ZiboWeather::Now{22, 25, 15, 1, false}));
}

TEST_F(WeatherFixture, GeocodingWithoutAResultIsCityNotFoundAndATransferFailureIsFailed) {
    const struct {
        Response reply;
        Status status;
    } cases[] = {
        {Response::json(200, QJsonObject{{"results", QJsonArray{}}}), Status::cityNotFound},
        {Response::json(200, QJsonObject{}), Status::cityNotFound},
        {Response::json(200, QJsonObject{{"results", QJsonArray{QJsonObject{{"latitude", 1}}}}}), Status::cityNotFound},
        {Response{503, {}, "busy"}, Status::failed},
        {Response{200, {}, {}, 0ms, false, true}, Status::failed},
    };
    int city = 0;
    for (const auto& c : cases) {
        server.route("GET", QStringLiteral("/v1/search"), c.reply);
        setCity(QStringLiteral("Yer%1").arg(++city));
        refresh();
        EXPECT_EQ(weather->status(), c.status) << city;
        EXPECT_EQ(forecasts(), 0);
    }
}

// A server that answers a byte at a time never lets the transfer timeout end
// the request: the request's own deadline does, and the next refresh may go.
TEST_F(WeatherFixture, ARequestThatTricklesOnIsEndedAtItsDeadline) {
    Response trickle = Response::json(200, forecast(21.5, 1, 0));
    trickle.dripEvery = 20ms;
    trickle.body.prepend(QByteArray(100'000, ' '));
    server.route("GET", QStringLiteral("/v1/forecast"), trickle);
    setCity(QStringLiteral("İstanbul"));
    weather->refreshIfNeeded();
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(weather->status(), Status::loading);

    clock.advance(89s);
    EXPECT_TRUE(weather->fetching());
    clock.advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !weather->fetching(); }, 10'000));
    EXPECT_EQ(weather->status(), Status::failed);
    EXPECT_EQ(weather->now(), std::nullopt);
}

// A real answer is under 2 KB: a well-formed one padded past 1 MB is refused,
// not read whole into memory.
TEST_F(WeatherFixture, AnAnswerOverOneMegabyteIsRefused) {
    setCity(QStringLiteral("İstanbul"));
    QJsonObject padded = forecast(21.5, 1, 0);
    padded.insert(QStringLiteral("padding"), QString(1024 * 1024, u'x'));
    server.route("GET", QStringLiteral("/v1/forecast"), Response::json(200, padded));
    refresh();
    EXPECT_EQ(weather->status(), Status::failed);
    EXPECT_EQ(forecasts(), 1);

    server.route("GET", QStringLiteral("/v1/forecast"), Response::json(200, forecast(21.5, 1, 0)));
    setCity(QStringLiteral("Ankara"));
    refresh();
    EXPECT_EQ(weather->status(), Status::ready) << "an answer of a real size is read";
}

TEST_F(WeatherFixture, AFailedChainBacksOffFrom30SecondsDoublingAndAChangedCityGoesAtOnce) {
    server.route("GET", QStringLiteral("/v1/search"), Response::json(200, QJsonObject{}));
    setCity(QStringLiteral("Xyzzy"));
    // The island asks twice a second for ten minutes.
    for (int tick = 0; tick < 1200; ++tick) {
        refresh();
        clock.advance(500ms);
    }
    // At 0, 30, 90, 210 and 450 s instead of every half second.
    EXPECT_EQ(searches(), 5);
    EXPECT_EQ(weather->status(), Status::cityNotFound);

    server.route("GET", QStringLiteral("/v1/search"), Response::json(200, place(39.93, 32.85, "Ankara")));
    setCity(QStringLiteral("Ankara"));
    refresh();
    EXPECT_EQ(searches(), 6);
    EXPECT_EQ(weather->status(), Status::ready);

    // The back-off tops out at 30 minutes.
    server.route("GET", QStringLiteral("/v1/forecast"), Response{500, {}, "down"});
    clock.advance(31min);
    for (int tick = 0; tick < 8 * 3600; ++tick) {
        refresh();
        clock.advance(1s);
    }
    // 30 s, 1, 2, 4, 8, 16 and then every 30 min over 8 hours.
    EXPECT_LE(forecasts(), 1 + 6 + 16 + 1);
    EXPECT_GE(forecasts(), 1 + 6 + 14);
}

TEST_F(WeatherFixture, UseLocationGoesAtOnceAfterAFailure) {
    server.route("GET", QStringLiteral("/v1/forecast"), Response{500, {}, "down"});
    weather->refreshIfNeeded();  // no city: the position
    ASSERT_EQ(location.requests, 1);
    location.answerLocated(41.01234, 28.97599);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !weather->fetching(); }, 10'000));
    EXPECT_EQ(weather->status(), Status::failed);
    weather->refreshIfNeeded();
    EXPECT_EQ(location.requests, 1);  // backing off
    weather->useLocation();
    EXPECT_EQ(location.requests, 2);
}

TEST_F(WeatherFixture, ThePositionIsFetchedWithThreeDecimalsAndNoPlaceName) {
    weather->refreshIfNeeded();
    EXPECT_EQ(weather->status(), Status::loading);
    location.answerLocated(41.01234, 28.97599);
    ASSERT_TRUE(QTest::qWaitFor([&] { return weather->status() == Status::ready; }, 10'000));
    const auto fetched = server.requests("GET", QStringLiteral("/v1/forecast"));
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_EQ(fetched[0].query.queryItemValue("latitude"), QStringLiteral("41.012"));
    EXPECT_EQ(fetched[0].query.queryItemValue("longitude"), QStringLiteral("28.976"));
    EXPECT_EQ(weather->place(), QString());
}

TEST_F(WeatherFixture, ARefusedOrMissingPositionIsDeniedUntilUseLocation) {
    weather->refreshIfNeeded();
    location.answerFailed(true);
    EXPECT_EQ(weather->status(), Status::denied);
    for (int tick = 0; tick < 10; ++tick) {
        clock.advance(1h);
        weather->refreshIfNeeded();
    }
    EXPECT_EQ(location.requests, 1);
    EXPECT_EQ(weather->status(), Status::denied);

    weather->useLocation();
    EXPECT_EQ(location.requests, 2);
    location.answerFailed(false);  // a timeout is no refusal: the position is missing
    EXPECT_EQ(weather->status(), Status::noPosition);
    EXPECT_EQ(weather->outcome(), Status::noPosition);

    platform::MemoryLocationSource none;
    none.offered = false;
    ZiboWeather withoutSource({*preferences, clock, clock, network, none, server.origin(), server.origin(),
                               [] { return QStringLiteral("tr"); }, [] { return false; }});
    withoutSource.refreshIfNeeded();
    EXPECT_EQ(withoutSource.status(), Status::denied);
    EXPECT_EQ(none.requests, 0);
}

// A source that never answers (GeoClue with nothing to place the machine by) ends the chain a few seconds after the
// request, naming the missing position; a position that comes later starts no forecast, and the deadline of an
// answered request does nothing.
TEST_F(WeatherFixture, APositionThatNeverComesEndsTheChainWithinSeconds) {
    QSignalSpy ended(weather.get(), &ZiboWeather::chainEnded);
    weather->refreshIfNeeded();
    ASSERT_EQ(location.requests, 1);
    clock.advance(4999ms);
    EXPECT_TRUE(weather->fetching());
    EXPECT_EQ(weather->status(), Status::loading);
    clock.advance(1ms);
    EXPECT_FALSE(weather->fetching());
    EXPECT_EQ(weather->status(), Status::noPosition);
    EXPECT_EQ(weather->outcome(), Status::noPosition);
    EXPECT_EQ(ended.size(), 1);
    location.answerLocated(41.01234, 28.97599);
    QCoreApplication::processEvents();
    EXPECT_EQ(forecasts(), 0);
    EXPECT_EQ(weather->status(), Status::noPosition);

    weather->useLocation();
    ASSERT_EQ(location.requests, 2);
    location.answerLocated(41.01234, 28.97599);
    ASSERT_TRUE(QTest::qWaitFor([&] { return weather->status() == Status::ready; }, 10'000));
    clock.advance(5s);
    EXPECT_EQ(weather->status(), Status::ready);
    EXPECT_EQ(weather->outcome(), Status::ready);
    EXPECT_EQ(ended.size(), 2);

    // Earlier conditions stay shown, while the chain's end still names the missing position.
    weather->useLocation();
    ASSERT_EQ(location.requests, 3);
    clock.advance(5s);
    EXPECT_FALSE(weather->fetching());
    EXPECT_EQ(weather->status(), Status::ready);
    EXPECT_EQ(weather->outcome(), Status::noPosition);
    EXPECT_TRUE(weather->now().has_value());
    EXPECT_EQ(ended.size(), 3);
}

TEST_F(WeatherFixture, EnglishAndTheUsMeasurementSystemReachTheQueries) {
    language = QStringLiteral("en");
    fahrenheit = true;
    setCity(QStringLiteral("Boston"));
    refresh();
    EXPECT_EQ(server.requests("GET", QStringLiteral("/v1/search"))[0].query.queryItemValue("language"),
              QStringLiteral("en"));
    EXPECT_EQ(server.requests("GET", QStringLiteral("/v1/forecast"))[0].query.queryItemValue("temperature_unit"),
              QStringLiteral("fahrenheit"));
}

TEST(ZiboWeatherCodes, SymbolsAndDescriptions) {
    const struct {
        int code;
        bool isDay;
        const char* symbol;
        const char* description;
    } cases[] = {
        {0, true, "sun.max.fill", "Açık"},           {0, false, "moon.stars.fill", "Açık"},
        {1, false, "cloud.moon.fill", "Az bulutlu"}, {2, true, "cloud.sun.fill", "Parçalı bulutlu"},
        {3, false, "cloud.fill", "Kapalı"},          {4, true, "cloud.fill", "Bulutlu"},
        {48, true, "cloud.fog.fill", "Sisli"},       {57, true, "cloud.drizzle.fill", "Çiseliyor"},
        {68, true, "cloud.fill", "Bulutlu"},         {81, true, "cloud.rain.fill", "Yağmurlu"},
        {86, true, "cloud.snow.fill", "Karlı"},      {99, true, "cloud.bolt.rain.fill", "Fırtınalı"},
        {-1, true, "cloud.fill", "Bulutlu"},         {100, true, "cloud.fill", "Bulutlu"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZiboWeather::symbol(c.code, c.isDay), QLatin1String(c.symbol)) << c.code;
        EXPECT_EQ(ZiboWeather::description(c.code), QString::fromUtf8(c.description)) << c.code;
    }
}

// Two sentences of a receiver at 41.01234 N, 28.97599 E, each with its checksum.
QByteArray nmeaLog() {
    QByteArray log;
    for (const QByteArray& sentence :
         {QByteArrayLiteral("GPGGA,120000.00,4100.7404,N,02858.5594,E,1,08,0.9,40.0,M,0.0,M,,"),
          QByteArrayLiteral("GPRMC,120000.00,A,4100.7404,N,02858.5594,E,0.0,0.0,071224,,,A"),
          QByteArrayLiteral("GPGGA,120001.00,4100.7404,N,02858.5594,E,1,08,0.9,40.0,M,0.0,M,,"),
          QByteArrayLiteral("GPRMC,120001.00,A,4100.7404,N,02858.5594,E,0.0,0.0,071224,,,A")}) {
        char sum = 0;
        for (char c : sentence) sum ^= c;
        log += '$' + sentence + '*' + QByteArray::number(uchar(sum), 16).toUpper().rightJustified(2, '0') + "\r\n";
    }
    return log;
}

TEST(QtLocationSource, ThePositionOfAnNmeaLogReachesTheForecastWithThreeDecimals) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("istanbul.nmea")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(nmeaLog());
    file.close();
    platform::QtLocationSource nmea(QStringLiteral("nmea"), {{QStringLiteral("nmea.source"), file.fileName()}});
    ASSERT_TRUE(nmea.available());

    tavlo::test::LoopbackHttpServer server;
    server.route("GET", QStringLiteral("/v1/forecast"), Response::json(200, forecast(12, 0)));
    core::FakeClock clock;
    auto preferences = core::Preferences::inMemory();
    QNetworkAccessManager network;
    ZiboWeather weather({*preferences, clock, clock, network, nmea, server.origin(), server.origin(),
                         [] { return QStringLiteral("tr"); }, [] { return false; }});
    weather.refreshIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return weather.status() == Status::ready; }, 20'000)) << int(weather.status());
    const auto fetched = server.requests("GET", QStringLiteral("/v1/forecast"));
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_EQ(fetched[0].query.queryItemValue("latitude"), QStringLiteral("41.012"));
    EXPECT_EQ(fetched[0].query.queryItemValue("longitude"), QStringLiteral("28.976"));
}

}  // namespace
}  // namespace tavlo::vude

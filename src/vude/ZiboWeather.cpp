#include "vude/ZiboWeather.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <cmath>
#include <limits>
#include <utility>

#include "core/Clock.h"
#include "core/Localization.h"
#include "core/Logging.h"
#include "core/Preferences.h"
#include "platform/BoundedReply.h"
#include "platform/LocationSource.h"

namespace tavlo::vude {
namespace {

using namespace std::chrono_literals;

constexpr qint64 kFreshMilliseconds = 1800 * 1000;
constexpr int kTransferMilliseconds = 60'000;
// The transfer timeout waits only for silence: a server that sends a byte now
// and then would keep a request, and with it every refresh, going for ever.
constexpr std::chrono::milliseconds kRequestDeadline = 90s;
// A real answer is under 2 KB; a bound far above it keeps a broken or hostile
// server from filling memory.
constexpr qint64 kMaxReplyBytes = 1024 * 1024;
// After a chain that brought no reading the next one waits, from 30 s doubling to 30 min:
// an unknown city must not turn the island's half-second calls into requests.
constexpr std::chrono::milliseconds kFirstBackOff = 30s;
constexpr std::chrono::milliseconds kLongestBackOff = 30min;
// A desktop that has a position source but no position (no network, no Wi-Fi to place it by) never answers; the user
// who asked hears within a few seconds that the position is missing, not after the source gives up.
constexpr std::chrono::milliseconds kPositionDeadline = 5s;

QUrl endpoint(QUrl origin, const QString& path, const QList<QPair<QString, QString>>& items) {
    origin.setPath(path);
    QUrlQuery query;
    query.setQueryItems(items);
    origin.setQuery(query);
    return origin;
}

std::optional<int> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double rounded = std::round(value.toDouble());
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(rounded);
}

std::optional<int> exactInteger(const QJsonValue& value) {
    const std::optional<int> number = wholeNumber(value);
    if (!number || double(*number) != value.toDouble()) return std::nullopt;
    return number;
}

std::optional<ZiboWeather::Now> parseForecast(const QJsonObject& root) {
    const QJsonObject current = root.value(QStringLiteral("current")).toObject();
    const std::optional<int> temperature = wholeNumber(current.value(QStringLiteral("temperature_2m")));
    const std::optional<int> code = exactInteger(current.value(QStringLiteral("weather_code")));
    if (!temperature || !code) return std::nullopt;
    const QJsonObject daily = root.value(QStringLiteral("daily")).toObject();
    const auto firstOf = [&](const QString& key) -> std::optional<int> {
        const QJsonArray values = daily.value(key).toArray();
        if (values.isEmpty()) return *temperature;
        return wholeNumber(values.first());
    };
    const std::optional<int> high = firstOf(QStringLiteral("temperature_2m_max"));
    const std::optional<int> low = firstOf(QStringLiteral("temperature_2m_min"));
    if (!high || !low) return std::nullopt;
    const std::optional<int> isDay = exactInteger(current.value(QStringLiteral("is_day")));
    return ZiboWeather::Now{*temperature, *high, *low, *code, !isDay || *isDay == 1};
}

// A body arrived with a success status; anything else is a failed transfer.
std::optional<QJsonObject> answeredObject(QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (platform::replyWasTooLarge(reply))
        qCWarning(lcApp) << "A weather reply over" << kMaxReplyBytes << "bytes was refused";
    const QByteArray body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299 || body.isEmpty()) return std::nullopt;
    return QJsonDocument::fromJson(body).object();
}

struct WeatherLook {
    const char* daySymbol;
    const char* nightSymbol;
    const char* turkish;
    const char* english;
};

// The WMO weather codes as the views show them.
WeatherLook weatherLookOf(int code) {
    const auto within = [code](int first, int last) { return code >= first && code <= last; };
    if (code == 0) return {"sun.max.fill", "moon.stars.fill", "Açık", "Clear"};
    if (code == 1) return {"cloud.sun.fill", "cloud.moon.fill", "Az bulutlu", "Mainly clear"};
    if (code == 2) return {"cloud.sun.fill", "cloud.moon.fill", "Parçalı bulutlu", "Partly cloudy"};
    if (code == 3) return {"cloud.fill", "cloud.fill", "Kapalı", "Overcast"};
    if (code == 45 || code == 48) return {"cloud.fog.fill", "cloud.fog.fill", "Sisli", "Fog"};
    if (within(51, 57)) return {"cloud.drizzle.fill", "cloud.drizzle.fill", "Çiseliyor", "Drizzle"};
    if (within(61, 67) || within(80, 82)) return {"cloud.rain.fill", "cloud.rain.fill", "Yağmurlu", "Rain"};
    if (within(71, 77) || code == 85 || code == 86) return {"cloud.snow.fill", "cloud.snow.fill", "Karlı", "Snow"};
    if (within(95, 99)) return {"cloud.bolt.rain.fill", "cloud.bolt.rain.fill", "Fırtınalı", "Thunderstorm"};
    return {"cloud.fill", "cloud.fill", "Bulutlu", "Cloudy"};
}

}  // namespace

ZiboWeather::ZiboWeather(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), backOff_(kFirstBackOff) {
    connect(&services_.location, &platform::LocationSource::located, this, &ZiboWeather::located);
    connect(&services_.location, &platform::LocationSource::failed, this, &ZiboWeather::locationFailed);
}

QString ZiboWeather::city() const {
    return cityPreference.read(services_.preferences).trimmed();
}

std::chrono::milliseconds ZiboWeather::uptime() const {
    return services_.clock.uptime();
}

void ZiboWeather::refreshIfNeeded() {
    if (fetching_) return;
    const QString current = city();
    const bool sameCity = lastCity_ && *lastCity_ == current;
    if (sameCity && status_ == Status::ready && lastFetch_ &&
        lastFetch_->msecsTo(services_.clock.now()) < kFreshMilliseconds)
        return;
    if (!sameCity) {
        retryAt_.reset();
        backOff_ = kFirstBackOff;
    } else if (retryAt_ && uptime() < *retryAt_) {
        return;
    }
    lastCity_ = current;
    if (!current.isEmpty()) {
        geocode(current);
        return;
    }
    if (locationDenied_ || !services_.location.available()) {
        locationDenied_ = true;
        outcome_ = Status::denied;
        setStatus(Status::denied);
        return;
    }
    beginLoading();
    askPosition();
}

void ZiboWeather::askPosition() {
    awaitingPosition_ = true;
    const int request = ++positionRequest_;
    services_.scheduler.singleShot(kPositionDeadline, this, [this, request] {
        if (request != positionRequest_ || !awaitingPosition_) return;
        awaitingPosition_ = false;
        failChain(Status::noPosition, true);
    });
    services_.location.requestOnce();
}

void ZiboWeather::useLocation() {
    lastCity_.reset();
    locationDenied_ = false;
    refreshIfNeeded();
}

void ZiboWeather::beginLoading() {
    fetching_ = true;
    outcome_ = Status::loading;
    if (!now_) setStatus(Status::loading);
}

QNetworkReply* ZiboWeather::get(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferMilliseconds);
    QNetworkReply* reply = services_.network.get(request);
    platform::boundReplySize(reply, kMaxReplyBytes);
    services_.scheduler.singleShot(kRequestDeadline, reply, [reply] { reply->abort(); });
    return reply;
}

void ZiboWeather::geocode(const QString& city) {
    const QUrl url = endpoint(services_.geocodingOrigin, QStringLiteral("/v1/search"),
                              {{QStringLiteral("name"), city},
                               {QStringLiteral("count"), QStringLiteral("1")},
                               {QStringLiteral("language"), services_.language()}});
    if (!url.isValid()) return;
    beginLoading();
    QNetworkReply* reply = get(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, city] {
        reply->deleteLater();
        const std::optional<QJsonObject> answer = answeredObject(reply);
        if (!answer) {
            failChain(Status::failed);
            return;
        }
        const QJsonObject first = answer->value(QStringLiteral("results")).toArray().first().toObject();
        const QJsonValue latitude = first.value(QStringLiteral("latitude"));
        const QJsonValue longitude = first.value(QStringLiteral("longitude"));
        if (!latitude.isDouble() || !longitude.isDouble()) {
            failChain(Status::cityNotFound);
            return;
        }
        const QJsonValue name = first.value(QStringLiteral("name"));
        fetch(latitude.toDouble(), longitude.toDouble(), name.isString() ? name.toString() : city);
    });
}

void ZiboWeather::fetch(double latitude, double longitude, const QString& place) {
    const QUrl url = endpoint(services_.forecastOrigin, QStringLiteral("/v1/forecast"),
                              {{QStringLiteral("latitude"), QString::asprintf("%.3f", latitude)},
                               {QStringLiteral("longitude"), QString::asprintf("%.3f", longitude)},
                               {QStringLiteral("current"), QStringLiteral("temperature_2m,weather_code,is_day")},
                               {QStringLiteral("daily"), QStringLiteral("temperature_2m_max,temperature_2m_min")},
                               {QStringLiteral("timezone"), QStringLiteral("auto")},
                               {QStringLiteral("forecast_days"), QStringLiteral("1")},
                               {QStringLiteral("temperature_unit"),
                                services_.fahrenheit() ? QStringLiteral("fahrenheit") : QStringLiteral("celsius")}});
    if (!url.isValid()) return;
    fetching_ = true;
    QNetworkReply* reply = get(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, place] {
        reply->deleteLater();
        const std::optional<QJsonObject> answer = answeredObject(reply);
        const std::optional<Now> reading = answer ? parseForecast(*answer) : std::nullopt;
        if (!reading) {
            failChain(Status::failed, true);
            return;
        }
        fetching_ = false;
        outcome_ = Status::ready;
        retryAt_.reset();
        backOff_ = kFirstBackOff;
        if (now_ != reading) {
            now_ = reading;
            emit nowChanged();
        }
        if (place_ != place) {
            place_ = place;
            emit placeChanged();
        }
        lastFetch_ = services_.clock.now();
        setStatus(Status::ready);
        emit chainEnded();
    });
}

void ZiboWeather::located(double latitude, double longitude) {
    if (!fetching_ || !std::exchange(awaitingPosition_, false)) return;
    // Qt 6.4 has no reverse geocoder: the place of a position stays unnamed.
    fetch(latitude, longitude, QString());
}

void ZiboWeather::locationFailed(bool accessDenied) {
    if (!fetching_ || !std::exchange(awaitingPosition_, false)) return;
    if (accessDenied) {
        fetching_ = false;
        locationDenied_ = true;
        outcome_ = Status::denied;
        setStatus(Status::denied);
        emit chainEnded();
        return;
    }
    failChain(Status::noPosition, true);
}

void ZiboWeather::failChain(Status cause, bool earlierStays) {
    fetching_ = false;
    outcome_ = cause;
    retryAt_ = uptime() + backOff_;
    backOff_ = std::min(backOff_ * 2, kLongestBackOff);
    setStatus(earlierStays && now_ ? Status::ready : cause);
    emit chainEnded();
}

void ZiboWeather::setStatus(Status status) {
    if (status_ == status) return;
    status_ = status;
    emit statusChanged();
}

QString ZiboWeather::symbol(int code, bool isDay) {
    const WeatherLook look = weatherLookOf(code);
    return QString::fromLatin1(isDay ? look.daySymbol : look.nightSymbol);
}

QString ZiboWeather::description(int code) {
    // Not through the shared table: it already reads "Açık" and "Kapalı" as the switch words On and Off.
    const WeatherLook look = weatherLookOf(code);
    return QString::fromUtf8(core::Localization::shared().language() == QLatin1String("en") ? look.english
                                                                                            : look.turkish);
}

}  // namespace tavlo::vude

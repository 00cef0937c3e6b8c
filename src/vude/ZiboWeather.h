#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include "core/PreferenceKey.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace tavlo::core {
class Clock;
class Preferences;
class Scheduler;
}  // namespace tavlo::core
namespace tavlo::platform {
class LocationSource;
}

namespace tavlo::vude {

// The current weather for the city the user typed ("mokuWeatherCity"), or,
// when none is set, for the machine's approximate position, from Open-Meteo's
// geocoding and forecast endpoints. Nobody polls it on a timer: callers ask
// `refreshIfNeeded()` as often as they like, and its rules decide when a
// request goes out. Main thread.
class ZiboWeather : public QObject {
    Q_OBJECT

public:
    enum class Status { idle, loading, ready, needsLocation, denied, noPosition, cityNotFound, failed };
    Q_ENUM(Status)

    struct Now {
        int temperature = 0;
        int high = 0;
        int low = 0;
        int code = 0;
        bool isDay = true;
        bool operator==(const Now&) const = default;
    };

    struct Services {
        core::Preferences& preferences;
        core::Clock& clock;
        // Ends a request that has not finished within its deadline.
        core::Scheduler& scheduler;
        QNetworkAccessManager& network;
        platform::LocationSource& location;
        // Origins of the geocoding and forecast hosts.
        QUrl geocodingOrigin;
        QUrl forecastOrigin;
        // "tr" or "en" for the geocoding's names.
        std::function<QString()> language;
        // True where temperatures read in Fahrenheit.
        std::function<bool()> fahrenheit;
    };

    static inline const core::PreferenceKey<QString> cityPreference{QStringLiteral("mokuWeatherCity"), QString()};

    // The shell builds it over the deployment's hosts, the shared preferences and the desktop's position source.
    static ZiboWeather& shared();
    explicit ZiboWeather(Services services, QObject* parent = nullptr);

    void refreshIfNeeded();
    // Weather for the position again, also after a refused one; a typed city still wins.
    void useLocation();

    std::optional<Now> now() const { return now_; }
    QString place() const { return place_; }
    Status status() const { return status_; }
    // How the last chain ended: ready with fresh weather, else why none came, also where the conditions of an
    // earlier chain stay shown; loading while one is in flight.
    Status outcome() const { return outcome_; }
    // A chain (position, geocoding, forecast) is in flight.
    bool fetching() const { return fetching_; }

    // The symbol name for a WMO weather code.
    static QString symbol(int code, bool isDay);
    // The code's Turkish description, through the localisation table.
    static QString description(int code);

signals:
    void nowChanged();
    void placeChanged();
    void statusChanged();
    // A chain has ended, with its outcome().
    void chainEnded();

private:
    QString city() const;
    void geocode(const QString& city);
    void fetch(double latitude, double longitude, const QString& place);
    void located(double latitude, double longitude);
    void locationFailed(bool accessDenied);
    void askPosition();
    // Ends a chain that brought no fresh reading for `cause`; the next try waits. Where `earlierStays`, conditions
    // an earlier chain brought stay shown.
    void failChain(Status cause, bool earlierStays = false);
    void setStatus(Status status);
    void beginLoading();
    QNetworkReply* get(const QUrl& url);
    std::chrono::milliseconds uptime() const;

    Services services_;
    std::optional<Now> now_;
    QString place_;
    Status status_ = Status::idle;
    std::optional<QDateTime> lastFetch_;
    std::optional<QString> lastCity_;
    Status outcome_ = Status::idle;
    bool fetching_ = false;
    // Counts the position requests, so the deadline of an answered one does nothing.
    int positionRequest_ = 0;
    bool awaitingPosition_ = false;
    bool locationDenied_ = false;
    std::optional<std::chrono::milliseconds> retryAt_;
    std::chrono::milliseconds backOff_;
};

}  // namespace tavlo::vude

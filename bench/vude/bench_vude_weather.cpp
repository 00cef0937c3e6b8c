// A weather refresh asked with a fresh reading for the same city, as the island asks twice a
// second (goal: under 5 µs, and no request).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>

#include "../TimeGoals.h"
#include "core/Clock.h"
#include "core/Preferences.h"
#include "platform/memory/MemoryLocationSource.h"
#include "vude/ZiboWeather.h"

namespace {

const bool kGoalFreshRefresh =
    tavlo::bench::timeGoal("BM_FreshRefresh", tavlo::bench::IterationClock::wall, 5, benchmark::kMicrosecond,
                           "a weather refresh with a fresh reading");

using namespace tavlo;

// Answers every request with one JSON body that serves as both a place and a forecast.
class OneAnswerServer : public QTcpServer {
public:
    OneAnswerServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n")) return;
                    ++requests;
                    const QByteArray body =
                        QJsonDocument(
                            QJsonObject{
                                {"results", QJsonArray{QJsonObject{
                                                {"latitude", 41.0}, {"longitude", 29.0}, {"name", "İstanbul"}}}},
                                {"current", QJsonObject{{"temperature_2m", 18.4}, {"weather_code", 2}, {"is_day", 1}}}})
                            .toJson(QJsonDocument::Compact);
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                });
            }
        });
    }
    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(serverPort())); }
    int requests = 0;
};

void BM_FreshRefresh(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "bench_vude_weather";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);

    OneAnswerServer server;
    core::FakeClock clock;
    auto preferences = core::Preferences::inMemory();
    preferences->set(vude::ZiboWeather::cityPreference.name, QStringLiteral("İstanbul"));
    QNetworkAccessManager network;
    platform::MemoryLocationSource location;
    vude::ZiboWeather weather({*preferences, clock, clock, network, location, server.origin(), server.origin(),
                               [] { return QStringLiteral("tr"); }, [] { return false; }});
    weather.refreshIfNeeded();
    while (weather.fetching()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (weather.status() != vude::ZiboWeather::Status::ready) state.SkipWithError("no reading");
    const int requests = server.requests;

    for (auto _ : state) weather.refreshIfNeeded();

    if (server.requests != requests || weather.fetching()) state.SkipWithError("a fresh reading asked again");
}
BENCHMARK(BM_FreshRefresh);

}  // namespace

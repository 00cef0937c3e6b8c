#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <optional>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/ProgramHome.h"
#include "support/UnservedDisplay.h"

namespace tavlo::app {
namespace {

using namespace std::chrono_literals;

// The test's own X server as Xwayland started on demand serves it: a display on a TCP port whose connections are taken
// at once but greeted only from `greetsAfter` on (never, without it), when they go through to the test's server.
class LateXServer {
public:
    explicit LateXServer(std::optional<std::chrono::milliseconds> greetsAfter)
        : greeting_(greetsAfter ? QDeadlineTimer(*greetsAfter) : QDeadlineTimer(QDeadlineTimer::Forever)) {
        // X servers listen on TCP port 6000 plus the display's number.
        for (number_ = 200; number_ < 400; ++number_)
            if (server_.listen(QHostAddress::LocalHost, quint16(6000 + number_))) break;
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) {
                client->setParent(&server_);
                if (greeting_.isForever()) continue;
                QTimer::singleShot(int(greeting_.remainingTime()), client, [client] { relay(client); });
            }
        });
    }

    bool listening() const { return server_.isListening(); }
    QString display() const { return QStringLiteral("127.0.0.1:%1").arg(number_); }

private:
    // Joins the client to the test's X server, byte for byte both ways.
    static void relay(QTcpSocket* client) {
        auto* server = new QLocalSocket(client);
        const auto pass = [](QIODevice* from, QIODevice* to) { to->write(from->readAll()); };
        QObject::connect(server, &QLocalSocket::connected, client, [=] { pass(client, server); });
        QObject::connect(client, &QTcpSocket::readyRead, server, [=] {
            if (server->state() == QLocalSocket::ConnectedState) pass(client, server);
        });
        QObject::connect(server, &QLocalSocket::readyRead, client, [=] { pass(server, client); });
        QObject::connect(server, &QLocalSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        QObject::connect(client, &QTcpSocket::disconnected, server, &QLocalSocket::disconnectFromServer);
        // Connected at once, it says so before returning.
        const QString display = qEnvironmentVariable("DISPLAY");
        server->connectToServer(QStringLiteral("/tmp/.X11-unix/X") + display.mid(display.indexOf(':') + 1));
    }

    QDeadlineTimer greeting_;
    QTcpServer server_;
    int number_ = 0;
};

// In a Wayland session whose compositor starts Xwayland for the first X client, the program waits for the X server
// as long as a login's autostart may need (here 12 s, more than a server that runs takes by far); where no server
// will come (no compositor listens, nothing listens on the X display) it still refuses at once.
TEST(LateXwaylandStart, TheProgramWaitsForXwaylandOnlyWhereACompositorWillStartIt) {
    struct Case {
        const char* what;
        bool compositorListens;
        // When the X server greets; none: never.
        std::optional<std::chrono::milliseconds> xGreetsAfter;
        // DISPLAY names a display with nothing listening, rather than that server.
        bool unserved;
        bool starts;
    };
    const Case cases[] = {
        {"Xwayland greets after 12 s", true, 12s, false, true},
        {"nothing listens on the X display", true, std::nullopt, true, false},
        {"no compositor listens and the X server never greets", false, std::nullopt, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        test::ProgramHome home;
        {
            core::Preferences preferences(home.preferencesPath());
            ASSERT_TRUE(preferences.set(onboarding::MokuOnboardingGate::completed.name, true));
        }
        QLocalServer compositor;
        if (each.compositorListens) {
            ASSERT_TRUE(compositor.listen(home.runtimeFolder() + "/wayland-late"));
        }
        LateXServer late(each.xGreetsAfter);
        ASSERT_TRUE(late.listening());
        home.environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        home.environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        home.environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-late"));
        home.environment.insert(QStringLiteral("DISPLAY"), each.unserved ? test::unservedDisplay() : late.display());
        home.environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("tr"));
        // The relay passes bytes, not the file descriptors Qt's shared-memory pictures go to the server with.
        home.environment.insert(QStringLiteral("QT_XCB_NO_MITSHM"), QStringLiteral("1"));
        QProcess tavlo;
        home.start(tavlo);
        QByteArray log;
        // The relay runs in this event loop.
        const bool ended = QTest::qWaitFor(
            [&] {
                log += tavlo.readAllStandardError();
                return log.contains(test::kReadyLine) || tavlo.state() == QProcess::NotRunning;
            },
            each.starts ? 60'000 : test::kProgramStartMs);
        ASSERT_TRUE(ended) << "neither started nor refused: " << log.toStdString();
        if (each.starts) {
            EXPECT_TRUE(log.contains(test::kReadyLine)) << log.toStdString();
            tavlo.terminate();
            EXPECT_TRUE(QTest::qWaitFor([&] { return tavlo.state() == QProcess::NotRunning; }, test::kProgramStartMs))
                << (log + tavlo.readAllStandardError()).right(3000).toStdString();
        } else {
            EXPECT_EQ(tavlo.exitCode(), 1) << log.toStdString();
            EXPECT_TRUE(QString::fromUtf8(log).contains(QStringLiteral("bağlanamadı"))) << log.toStdString();
        }
    }
}

}  // namespace
}  // namespace tavlo::app

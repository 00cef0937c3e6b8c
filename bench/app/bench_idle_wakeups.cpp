// How often an idle tavlo wakes up, and the processor time it takes, in its
// ready state on an X display with a session bus and a music player that
// plays: the growth of the context switches of all its threads
// (/proc/PID/task/*/status) and of its user and system time (/proc/PID/stat)
// over 20 s, once tavlo has settled for 5 s; once with the screen as it is,
// once blanked by the X screen saver, when nobody sees the character's face
// move (goal: at most 3 wake-ups a second and under 0.1% of a core). The goal
// on screen is no wake-up beyond the island's half-second update and the face.
// Without a display and a session bus the program runs itself again under
// tests/support/with-accessibility, which provides them.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "TavloProcess.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kSettle = 5s;
constexpr auto kMeasured = 20s;
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.benchplayer");
const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

bool displayAndBusReachable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") && QDBusConnection::sessionBus().isConnected();
}

bool hasOwner(const QString& name) {
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"))
        << name);
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

// An MPRIS player that plays a track, played by dbusmock.
bool startPlayer(QProcess& player) {
    player.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"), kPlayer, kPlayerPath,
                  kPlayerInterface});
    QElapsedTimer waited;
    waited.start();
    while (!hasOwner(kPlayer)) {
        if (waited.elapsed() > 20000) return false;
        QThread::msleep(20);
    }
    const QVariantMap metadata{{QStringLiteral("xesam:title"), QStringLiteral("Gülümse")},
                               {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Sezen Aksu")}},
                               {QStringLiteral("mpris:length"), qlonglong(215'000'000)}};
    const QVariantMap properties{{QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
                                 {QStringLiteral("Metadata"), metadata},
                                 {QStringLiteral("Position"), qlonglong(12'500'000)}};
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(kPlayer, kPlayerPath, QStringLiteral("org.freedesktop.DBus.Mock"),
                                       QStringLiteral("AddProperties"))
        << kPlayerInterface << properties);
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Blanks the screen as a screen saver would, or brings it back.
bool saveScreen(bool on) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool connected = !xcb_connection_has_error(connection);
    if (connected) {
        xcb_force_screen_saver(connection, on ? XCB_SCREEN_SAVER_ACTIVE : XCB_SCREEN_SAVER_RESET);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
    return connected;
}

void BM_IdleReadyTavlo(benchmark::State& state) {
    const bool blanked = state.range(0) == 1;
    state.SetLabel(blanked ? "screen blanked" : "on screen");
    QProcess player;
    if (!startPlayer(player)) {
        state.SkipWithError("the music player did not start");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir root;
        QProcess tavlo;
        if (!tavlo::bench::startReady(tavlo, root, tavlo::bench::readyHome(root, QStringLiteral("xcb")),
                                      QStringLiteral(TAVLO_PROGRAM))) {
            state.SkipWithError("tavlo did not report its ready experience");
            break;
        }
        if (blanked && !saveScreen(true)) {
            state.SkipWithError("the screen could not be blanked");
            break;
        }
        QThread::sleep(kSettle.count());
        tavlo::bench::measureUse(state, tavlo.processId(), kMeasured);
        if (blanked) saveScreen(false);
        tavlo.terminate();
        tavlo.waitForFinished(10000);
    }
    player.terminate();
    player.waitForFinished(5000);
}
BENCHMARK(BM_IdleReadyTavlo)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(displayAndBusReachable, TAVLO_ACCESSIBILITY_WRAPPER, "TAVLO_IDLE_WRAPPED", argc,
                                        argv);
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}

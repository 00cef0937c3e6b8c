// How often an idle tavlo wakes up, and the processor time it takes, in its
// ready state on an X display with a session bus and a music player that
// plays: the growth of the context switches of all its threads
// (/proc/PID/task/*/status, thread by thread, a thread born meanwhile counted
// whole) and of the whole process's time on a processor (/proc/PID/stat,
// threads that ended meanwhile included) over 20 s, once tavlo has settled
// for 5 s, with a tray host (trayer) holding tavlo's status icon as on a
// desktop. Once with the screen as it is (goal: at most 3 wake-ups a second
// and at most 0.2% of a core: the island's half-second update and little
// else), with the smallest Qt program showing a tray icon measured after it
// on the same screen (peer_*), and three times when nobody sees the character's face move (goal:
// at most 0.05 wake-ups a second and under 0.1% of a core): the screen
// blanked by the X screen saver, every window covered by another, and the
// session locked (logind's LockedHint, played by dbusmock on a private
// system bus).
// The screen saver is turned off before every case but the blanked one, and
// a case whose screen saver state is not the one it measures fails.
// Without a display and the buses the program runs itself again under
// tests/support/with-system-bus and with-accessibility, which provide them.
#include <benchmark/benchmark.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <optional>
#include <string>

#include "../GoalReport.h"
#include "../RegisteredBenchmarks.h"
#include "../RunUnderWrapper.h"
#include "TavloProcess.h"
#include "support/BuildPaths.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kSettle = 5s;
constexpr auto kMeasured = 20s;
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.benchplayer");
const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

const QString kSessionId = QStringLiteral("c1");

enum class Audience { onScreen, blanked, covered, locked };

// A private system bus, where dbusmock may own logind's name.
bool displayAndBusesReachable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") && QDBusConnection::sessionBus().isConnected() &&
           !qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS") && QDBusConnection::systemBus().isConnected();
}

bool hasOwner(const QString& name, QDBusConnection bus = QDBusConnection::sessionBus()) {
    const QDBusMessage reply = bus.call(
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

// logind with our session in it, played by dbusmock.
bool startLogind(QProcess& logind) {
    logind.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"), QStringLiteral("-t"),
                  QStringLiteral("logind")});
    const QString name = QStringLiteral("org.freedesktop.login1");
    QElapsedTimer waited;
    waited.start();
    while (!hasOwner(name, QDBusConnection::systemBus())) {
        if (waited.elapsed() > 20000) return false;
        QThread::msleep(20);
    }
    const QDBusMessage reply = QDBusConnection::systemBus().call(
        QDBusMessage::createMethodCall(name, QStringLiteral("/org/freedesktop/login1"),
                                       QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddSession"))
        << kSessionId << QStringLiteral("seat0") << uint(getuid()) << QStringLiteral("user") << true);
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Sets our session's LockedHint, as a screen locker tells logind.
bool lockSession(bool locked) {
    const QDBusMessage reply = QDBusConnection::systemBus().call(
        QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/") + kSessionId,
            QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetLockedHint"))
        << locked);
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Whether a tray host owns the screen's system tray selection, so that a
// program started now embeds its icon at once.
bool trayHostReady() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        const char name[] = "_NET_SYSTEM_TRAY_S0";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_NONE;
            free(owner);
        }
        free(atom);
    }
    xcb_disconnect(connection);
    return owned;
}

// A window over the whole screen, above every other: nothing of tavlo's shows.
class Cover {
public:
    Cover() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const uint32_t values[] = {screen->black_pixel, 1};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, screen->width_in_pixels,
                          screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection_, window_);
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~Cover() { xcb_disconnect(connection_); }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;

    bool shown() const { return window_ != XCB_NONE && !xcb_connection_has_error(connection_); }

private:
    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_NONE;
};

// Whether the X screen saver has blanked the screen, from the MIT-SCREEN-SAVER
// extension; nullopt when it cannot be read.
std::optional<bool> screenSaverOn(xcb_connection_t* connection) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_screensaver_query_info_reply_t* info =
        xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, root), nullptr);
    if (!info) return std::nullopt;
    const bool on = info->state == XCB_SCREENSAVER_STATE_ON || info->state == XCB_SCREENSAVER_STATE_CYCLE;
    free(info);
    return on;
}

// Blanks the screen as a screen saver would, or brings it back (`force`), or
// only looks; true when the screen saver is `on` (or off) afterwards.
bool screenSaverIs(bool on, bool force) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool inState = false;
    if (!xcb_connection_has_error(connection)) {
        if (force) xcb_force_screen_saver(connection, on ? XCB_SCREEN_SAVER_ACTIVE : XCB_SCREEN_SAVER_RESET);
        inState = screenSaverOn(connection) == on;
    }
    xcb_disconnect(connection);
    return inState;
}

bool saveScreen(bool on) {
    return screenSaverIs(on, true);
}

// The goals a case is read against.
void reportIdleGoals(const benchmark::State& state, Audience audience, const char* label) {
    const double cpu = state.counters.at("cpu_percent");
    const std::string what = std::string("idle ready tavlo, ") + label;
    const double wakeups = state.counters.at("wakeups_per_s");
    if (audience == Audience::onScreen) {
        tavlo::bench::reportGoal((what + ", wake-ups a second").c_str(), wakeups, tavlo::bench::Bound::atMost, 3, "/s");
        tavlo::bench::reportGoal((what + ", share of a core").c_str(), cpu, tavlo::bench::Bound::atMost, 0.2, "%");
        return;
    }
    tavlo::bench::reportGoal((what + ", wake-ups a second").c_str(), wakeups, tavlo::bench::Bound::atMost, 0.05, "/s");
    tavlo::bench::reportGoal((what + ", share of a core").c_str(), cpu, tavlo::bench::Bound::under, 0.1, "%");
}

// The peer on the same screen and tray, once tavlo is gone: the smallest Qt
// Widgets program with a tray icon, the least that Qt itself wakes for.
void measurePeer(benchmark::State& state, const QProcessEnvironment& environment) {
    QProcess peer;
    peer.setProcessEnvironment(environment);
    peer.start(QString::fromUtf8(tavlo::build_paths::kSmallestTrayProgram), {});
    if (!peer.waitForStarted(10000)) {
        state.SkipWithError("the smallest tray program did not start");
        return;
    }
    QThread::sleep(kSettle.count());
    tavlo::bench::measureUse(state, peer.processId(), kMeasured, "peer_");
    peer.terminate();
    if (!peer.waitForFinished(10000)) peer.kill();
    peer.waitForFinished(10000);
}

void BM_IdleReadyTavlo(benchmark::State& state) {
    const auto audience = Audience(state.range(0));
    static const char* const labels[] = {"on screen", "screen blanked", "strip covered", "session locked"};
    state.SetLabel(labels[state.range(0)]);
    QProcess player;
    if (!startPlayer(player)) {
        state.SkipWithError("the music player did not start");
        return;
    }
    QProcess logind;
    if (!startLogind(logind)) {
        state.SkipWithError("logind's stand-in did not start");
        return;
    }
    // As tests/support/TrayHost.h starts it.
    QProcess tray;
    tray.start(QStringLiteral("trayer"), {"--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                                          "24", "--SetDockType", "true", "--transparent", "false"});
    QElapsedTimer trayWaited;
    trayWaited.start();
    // The tray host's own start is waited for here, not tavlo's.
    while (tray.waitForStarted(5000) && !trayHostReady() && trayWaited.elapsed() < 20000) QThread::msleep(20);
    if (!trayHostReady()) {
        state.SkipWithError("the tray host did not start");
        return;
    }
    for (auto _ : state) {
        // A screen saver left on, by an earlier case or by the display's own timeout, would hide the face.
        if (audience != Audience::blanked && !saveScreen(false)) {
            state.SkipWithError("the screen saver could not be turned off");
            break;
        }
        QTemporaryDir root;
        const QTemporaryDir runtime(tavlo::test::socketFolderTemplate());
        QProcess tavlo;
        // A case that ends early leaves no tavlo running behind it.
        const auto stop = [&] {
            if (tavlo.state() == QProcess::NotRunning) return;
            tavlo.terminate();
            if (!tavlo.waitForFinished(10000)) tavlo.kill();
            tavlo.waitForFinished(10000);
        };
        const auto stopTavlo = qScopeGuard(stop);
        QProcessEnvironment environment = tavlo::bench::readyHome(root, runtime, QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_SESSION_ID"), kSessionId);
        if (!tavlo::bench::startReady(tavlo, root, environment, QString::fromUtf8(tavlo::build_paths::kTavloProgram))) {
            state.SkipWithError(tavlo::bench::whyNotReady(tavlo, root).c_str());
            break;
        }
        std::optional<Cover> cover;
        if (audience == Audience::covered && !cover.emplace().shown()) {
            state.SkipWithError("the cover window could not be shown");
            break;
        }
        if (audience == Audience::blanked && !saveScreen(true)) {
            state.SkipWithError("the screen could not be blanked");
            break;
        }
        if (audience == Audience::locked && !lockSession(true)) {
            state.SkipWithError("the session could not be locked");
            break;
        }
        QThread::sleep(kSettle.count());
        tavlo::bench::measureUse(state, tavlo.processId(), kMeasured);
        // The display's own timeout may have blanked the screen meanwhile, or something brought it back.
        const bool saverKept = screenSaverIs(audience == Audience::blanked, false);
        if (audience == Audience::blanked) saveScreen(false);
        if (audience == Audience::locked) lockSession(false);
        if (!saverKept) {
            state.SkipWithError("the screen saver changed during the measurement");
            break;
        }
        reportIdleGoals(state, audience, labels[state.range(0)]);
        if (audience == Audience::onScreen) {
            stop();
            measurePeer(state, environment);
        }
    }
    tray.terminate();
    tray.waitForFinished(5000);
    logind.terminate();
    logind.waitForFinished(5000);
    player.terminate();
    player.waitForFinished(5000);
}
BENCHMARK(BM_IdleReadyTavlo)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrappersUnless(
        displayAndBusesReachable, {tavlo::build_paths::kSystemBusWrapper, tavlo::build_paths::kAccessibilityWrapper},
        "TAVLO_IDLE_WRAPPED", argc, argv);
    QCoreApplication application(argc, argv);
    return tavlo::bench::runRegisteredBenchmarks(argc, argv);
}

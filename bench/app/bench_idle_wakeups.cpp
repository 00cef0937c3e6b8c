// How often an idle tavlo wakes up, and the processor time it takes, in its
// ready state on an X display with a session bus and a music player that
// plays: the growth of the context switches of all its threads
// (/proc/PID/task/*/status) and of its user and system time (/proc/PID/stat)
// over 20 s, once tavlo has settled for 5 s. The goal is no wake-up beyond
// the island's half-second update.
// Without a display and a session bus the program runs itself again under
// tests/support/with-accessibility, which provides them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

#include "../RunUnderWrapper.h"
#include "ReadyHome.h"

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

struct Usage {
    qint64 switches = 0;    // voluntary and involuntary, all threads
    qint64 clockTicks = 0;  // user and system time
    int threads = 0;
};

Usage usageOf(qint64 pid) {
    Usage usage;
    const QString root = QStringLiteral("/proc/%1").arg(pid);
    for (const QString& task : QDir(root + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(root + QStringLiteral("/task/") + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly)) continue;
        ++usage.threads;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:")) {
                usage.switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
    }
    QFile stat(root + QStringLiteral("/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th of the line.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        usage.clockTicks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
    }
    return usage;
}

void BM_IdleReadyTavlo(benchmark::State& state) {
    QProcess player;
    if (!startPlayer(player)) {
        state.SkipWithError("the music player did not start");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir root;
        QProcess tavlo;
        tavlo.setProcessEnvironment(tavlo::bench::readyHome(root, QStringLiteral("xcb")));
        const QString log = root.filePath(QStringLiteral("tavlo.log"));
        tavlo.setStandardErrorFile(log);
        tavlo.setStandardOutputFile(QProcess::nullDevice());
        tavlo.start(QStringLiteral(TAVLO_PROGRAM), {});
        QElapsedTimer waited;
        waited.start();
        const auto ready = [&] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("Ready experience ran");
        };
        while (!ready() && waited.elapsed() < 20000) QThread::msleep(50);
        if (!ready()) {
            state.SkipWithError("tavlo did not report its ready experience");
            break;
        }
        QThread::sleep(kSettle.count());
        const Usage before = usageOf(tavlo.processId());
        QThread::sleep(kMeasured.count());
        const Usage after = usageOf(tavlo.processId());
        const double seconds = std::chrono::duration<double>(kMeasured).count();
        state.SetIterationTime(seconds);
        state.counters["wakeups_per_s"] = double(after.switches - before.switches) / seconds;
        state.counters["cpu_percent"] =
            100.0 * double(after.clockTicks - before.clockTicks) / double(sysconf(_SC_CLK_TCK)) / seconds;
        state.counters["threads"] = after.threads;
        tavlo.terminate();
        tavlo.waitForFinished(10000);
    }
    player.terminate();
    player.waitForFinished(5000);
}
BENCHMARK(BM_IdleReadyTavlo)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    tavlo::bench::runUnderWrapperUnless(displayAndBusReachable, TAVLO_ACCESSIBILITY_WRAPPER, "TAVLO_IDLE_WRAPPED", argc,
                                        argv);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

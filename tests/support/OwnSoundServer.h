#pragma once

#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace tavlo::test {

// A sound server of the test's own, set up as with-pulseaudio sets up its one
// ("nullsink" the default output, "nullmic" the default input that hears it),
// which the test may end and start again as a desktop's server is restarted.
// It is the server with-pulseaudio chose (TAVLO_TEST_SOUND_SERVER): PulseAudio,
// or PipeWire with WirePlumber and pipewire-pulse. While it lives this process,
// and every program it starts, reach it through PULSE_SERVER.
class OwnSoundServer {
public:
    OwnSoundServer() : previous_(qgetenv("PULSE_SERVER")) {
        qputenv("PULSE_SERVER", "unix:" + socket().toLocal8Bit());
        started_ = start();
    }
    ~OwnSoundServer() {
        stop();
        if (previous_.isEmpty()) {
            qunsetenv("PULSE_SERVER");
        } else {
            qputenv("PULSE_SERVER", previous_);
        }
    }
    OwnSoundServer(const OwnSoundServer&) = delete;
    OwnSoundServer& operator=(const OwnSoundServer&) = delete;

    // The first start answered.
    bool started() const { return started_; }

    static bool onPipeWire() { return qgetenv("TAVLO_TEST_SOUND_SERVER") == "pipewire"; }

    // Starts the server and returns once it answers with its sink and microphone the defaults.
    bool start() {
        if (!(onPipeWire() ? startPipeWire() : startPulseAudio())) return false;
        if (!pactl({"set-default-sink", "nullsink"}) || !pactl({"set-default-source", "nullmic"})) return false;
        // As in with-pulseaudio: an idle null sink renders in 2-second blocks; a listener and one suspend and
        // resume keep it ticking in small steps. The microphone listens to the monitor too, so two listeners
        // mean the keeper is in.
        keeper_ = std::make_unique<QProcess>();
        keeper_->setStandardOutputFile(QProcess::nullDevice());
        keeper_->start("parec", {"--latency-msec=10", "-d", "nullsink.monitor"});
        if (!keeper_->waitForStarted()) return false;
        if (!QTest::qWaitFor([] { return lines({"list", "short", "source-outputs"}) >= 2; }, 20000)) return false;
        return pactl({"suspend-sink", "nullsink", "1"}) && pactl({"suspend-sink", "nullsink", "0"});
    }

    // Ends the server, as its user's `pulseaudio -k` or `systemctl --user stop pipewire-pulse` does, and waits
    // until it is gone: the server clients speak to first, what it stands on after.
    void stop() {
        for (auto component = components_.rbegin(); component != components_.rend(); ++component) {
            (*component)->terminate();
            if (!(*component)->waitForFinished(20000)) (*component)->kill();
            (*component)->waitForFinished();
        }
        components_.clear();
        if (keeper_) {
            keeper_->kill();
            keeper_->waitForFinished();
            keeper_.reset();
        }
    }

    // Runs pactl; a failure says what pactl answered.
    static bool pactl(const QStringList& arguments) {
        QProcess pactl;
        pactl.start("pactl", arguments);
        const bool done =
            pactl.waitForFinished() && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
        if (!done) qWarning().noquote() << "pactl" << arguments.join(' ') << "failed:" << pactl.readAllStandardError();
        return done;
    }

private:
    static constexpr auto kSink = "sink_name=nullsink rate=48000 sink_properties=device.description=NullSink";
    static constexpr auto kMicrophone =
        "master=nullsink.monitor source_name=nullmic channels=1 master_channel_map=front-left "
        "channel_map=mono "
        "source_properties=device.description=NullMic";

    // pipewire-pulse keeps its socket in "pulse" under its runtime folder.
    QString socket() const { return folder_.filePath(onPipeWire() ? "pulse/native" : "native"); }

    // `readOutput`: what the component prints is read here rather than dropped.
    QProcess& startComponent(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                             bool readOutput = false) {
        auto& component = components_.emplace_back(std::make_unique<QProcess>());
        component->setProcessEnvironment(environment);
        component->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!readOutput) component->setStandardOutputFile(QProcess::nullDevice());
        component->start(program, arguments);
        return *component;
    }

    // Nothing tells when the socket takes calls but a call that gets through.
    bool answers(const QProcess& server) const {
        return QTest::qWaitFor([&] { return server.state() == QProcess::Running && !listing({"info"}).isEmpty(); },
                               20000);
    }

    bool startPulseAudio() {
        QProcess& server = startComponent(
            "pulseaudio",
            {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--system=no", "--log-level=error",
             "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket(), "-L",
             QStringLiteral("module-null-sink ") + kSink, "-L", QStringLiteral("module-remap-source ") + kMicrophone});
        return server.waitForStarted() && answers(server);
    }

    // PipeWire, its session manager and its PulseAudio server, all in the folder, with a session bus of their
    // own that starts nothing (WirePlumber leaves without one); the sink and microphone as a user loads them.
    bool startPipeWire() {
        QFile configuration(folder_.filePath("bus.conf"));
        if (!configuration.open(QIODevice::WriteOnly)) return false;
        configuration.write("<busconfig><type>session</type><listen>unix:dir=" + folder_.path().toLocal8Bit() +
                            "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                            "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        configuration.close();
        QProcess& bus = startComponent("dbus-daemon",
                                       {"--config-file=" + configuration.fileName(), "--nofork", "--print-address=1"},
                                       QProcessEnvironment::systemEnvironment(), true);
        if (!bus.waitForStarted() || !QTest::qWaitFor([&] { return bus.canReadLine(); }, 20000)) return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(bus.readLine()).trimmed());
        environment.insert("XDG_RUNTIME_DIR", folder_.path());
        environment.insert("PIPEWIRE_RUNTIME_DIR", folder_.path());
        environment.insert("XDG_STATE_HOME", folder_.filePath("state"));
        environment.insert("PIPEWIRE_DEBUG", "1");
        environment.insert("WIREPLUMBER_DEBUG", "1");
        QProcess& pipewire = startComponent("pipewire", {}, environment);
        if (!QTest::qWaitFor([&] { return QFile::exists(folder_.filePath("pipewire-0")); }, 20000)) return false;
        startComponent("wireplumber", {}, environment);
        QProcess& server = startComponent("pipewire-pulse", {}, environment);
        if (pipewire.state() != QProcess::Running || !answers(server)) return false;
        if (!pactl({"load-module", "module-null-sink", kSink}) ||
            !pactl({"load-module", "module-remap-source", kMicrophone}))
            return false;
        // The server answers before the session manager has made the new nodes into a sink and a source.
        return QTest::qWaitFor(
            [] {
                return named({"list", "short", "sinks"}, "nullsink") && named({"list", "short", "sources"}, "nullmic");
            },
            20000);
    }

    static QByteArray listing(const QStringList& arguments) {
        QProcess pactl;
        pactl.start("pactl", arguments);
        return pactl.waitForFinished() ? pactl.readAllStandardOutput() : QByteArray();
    }
    static int lines(const QStringList& arguments) { return int(listing(arguments).count('\n')); }
    static bool named(const QStringList& arguments, const QByteArray& name) {
        return listing(arguments).contains('\t' + name + '\t');
    }

    QTemporaryDir folder_{"/tmp/tavlo-sound.XXXXXX"};
    QByteArray previous_;
    std::vector<std::unique_ptr<QProcess>> components_;
    std::unique_ptr<QProcess> keeper_;
    bool started_ = false;
};

}  // namespace tavlo::test

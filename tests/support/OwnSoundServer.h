#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tavlo::test {

// A PulseAudio server of the test's own, set up as with-pulseaudio sets up
// its one ("nullsink" the default output, "nullmic" the default input that
// hears it), which the test may end and start again as a desktop's server is
// restarted. While it lives this process, and every program it starts, reach
// it through PULSE_SERVER.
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

    // Starts the server and returns once it answers with its sink and microphone the defaults.
    bool start() {
        server_ = std::make_unique<QProcess>();
        server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_->start(
            "pulseaudio",
            {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--system=no", "--log-level=error",
             "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket(), "-L",
             "module-null-sink sink_name=nullsink rate=48000 sink_properties=device.description=NullSink", "-L",
             "module-remap-source master=nullsink.monitor source_name=nullmic channels=1 channel_map=mono "
             "source_properties=device.description=NullMic"});
        if (!server_->waitForStarted()) return false;
        // Nothing tells when the socket takes calls but a call that gets through.
        if (!QTest::qWaitFor([this] { return server_->state() == QProcess::Running && pactl({"info"}); }, 20000))
            return false;
        if (!pactl({"set-default-sink", "nullsink"}) || !pactl({"set-default-source", "nullmic"})) return false;
        // As in with-pulseaudio: an idle null sink renders in 2-second blocks; a listener and one suspend and
        // resume keep it ticking in small steps. The microphone listens to the monitor too, so two listeners
        // mean the keeper is in.
        keeper_ = std::make_unique<QProcess>();
        keeper_->setStandardOutputFile(QProcess::nullDevice());
        keeper_->start("parec", {"--latency-msec=10", "-d", "nullsink.monitor"});
        if (!keeper_->waitForStarted()) return false;
        if (!QTest::qWaitFor([this] { return sourceOutputs() >= 2; }, 20000)) return false;
        return pactl({"suspend-sink", "nullsink", "1"}) && pactl({"suspend-sink", "nullsink", "0"});
    }

    // Ends the server, as its user's `pulseaudio -k` does, and waits until it is gone.
    void stop() {
        if (server_) {
            server_->terminate();
            if (!server_->waitForFinished(20000)) server_->kill();
            server_->waitForFinished();
            server_.reset();
        }
        if (keeper_) {
            keeper_->kill();
            keeper_->waitForFinished();
            keeper_.reset();
        }
    }

    static bool pactl(const QStringList& arguments) {
        QProcess pactl;
        pactl.start("pactl", arguments);
        return pactl.waitForFinished() && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
    }

private:
    QString socket() const { return folder_.filePath("native"); }

    static int sourceOutputs() {
        QProcess pactl;
        pactl.start("pactl", {"list", "short", "source-outputs"});
        if (!pactl.waitForFinished()) return 0;
        return int(pactl.readAllStandardOutput().count('\n'));
    }

    QTemporaryDir folder_{"/tmp/tavlo-sound.XXXXXX"};
    QByteArray previous_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> keeper_;
    bool started_ = false;
};

}  // namespace tavlo::test

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <array>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/BuildPaths.h"

namespace tavlo::app {
namespace {

// A sanitizer build on a loaded machine takes more than 10 s to start.
constexpr int kTimeoutMs = 30000;
const QByteArray kReady = QByteArrayLiteral("Ready experience ran");

// A home of its own with onboarding finished, so tavlo starts in its ready form.
class ReadyHome {
public:
    ReadyHome() {
        const QString home = root.path();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("TAVLO_DATA_DIR"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.domren.tavlo.app.info=true"));
        QDir().mkpath(home + QStringLiteral("/data"));
        QDir().mkpath(home + QStringLiteral("/run"));
        QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        core::Preferences preferences(home + QStringLiteral("/.config/tavlo/preferences.json"));
        preferences.set(onboarding::MokuOnboardingGate::completed.name, true);
    }

    void start(QProcess& tavlo) const {
        tavlo.setProcessEnvironment(environment);
        tavlo.setReadChannel(QProcess::StandardError);
        tavlo.start(QString::fromUtf8(tavlo::build_paths::kTavloProgram), {});
    }

    // Starts tavlo with these folders read-only. Root writes past permission
    // bits, so for root they are bound read-only in a mount namespace of the
    // start's own; for anyone else their write permission is taken away.
    void startWithReadOnly(QProcess& tavlo, const QStringList& folders) const {
        tavlo.setProcessEnvironment(environment);
        tavlo.setReadChannel(QProcess::StandardError);
        if (::geteuid() != 0) {
            for (const QString& folder : folders) QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            tavlo.start(QString::fromUtf8(tavlo::build_paths::kTavloProgram), {});
            return;
        }
        const QString bindReadOnly = QStringLiteral(
            "program=$1; shift; for folder; do mount --bind \"$folder\" \"$folder\" && "
            "mount -o remount,bind,ro \"$folder\" || exit 97; done; exec \"$program\"");
        tavlo.start(QStringLiteral("unshare"),
                    QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                QStringLiteral("sh"), QStringLiteral("-c"), bindReadOnly, QStringLiteral("sh"),
                                QString::fromUtf8(tavlo::build_paths::kTavloProgram)} +
                        folders);
    }

    QString runtimeFolder() const { return root.path() + QStringLiteral("/run"); }
    QString dataFolder() const { return root.path() + QStringLiteral("/data"); }

    QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

// Reads the program's log until it holds `count` ready lines.
bool waitForReadyLines(QProcess& tavlo, QByteArray& log, int count) {
    while (log.count(kReady) < count) {
        if (!tavlo.waitForReadyRead(kTimeoutMs)) return false;
        log += tavlo.readAllStandardError();
    }
    return true;
}

TEST(SecondStart, ForwardsAReopenToTheRunningTavloAndExits) {
    ReadyHome home;
    QProcess first;
    home.start(first);
    QByteArray log;
    ASSERT_TRUE(waitForReadyLines(first, log, 1)) << log.toStdString();

    QProcess second;
    home.start(second);
    ASSERT_TRUE(second.waitForFinished(kTimeoutMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardError().contains(kReady));

    // The running one applies the reopen rule: the ready experience runs again.
    EXPECT_TRUE(waitForReadyLines(first, log, 2)) << log.toStdString();

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(kTimeoutMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);

    // With the first one gone, a new start runs on its own again.
    QProcess third;
    home.start(third);
    QByteArray thirdLog;
    EXPECT_TRUE(waitForReadyLines(third, thirdLog, 1)) << thirdLog.toStdString();
    third.terminate();
    third.waitForFinished(kTimeoutMs);
}

// Two starts that race, each with its standard error gathered as it comes.
struct RacingStarts {
    std::array<QProcess, 2> tavlo;
    std::array<QByteArray, 2> log;

    RacingStarts() {
        for (int index = 0; index < 2; ++index) {
            QObject::connect(&tavlo[index], &QProcess::readyReadStandardError,
                             [this, index] { log[index] += tavlo[index].readAllStandardError(); });
        }
    }
    ~RacingStarts() {
        for (QProcess& start : tavlo) {
            start.terminate();
            if (!start.waitForFinished(kTimeoutMs)) start.kill();
        }
    }
    std::string logs() const { return (log[0] + "\n----\n" + log[1]).toStdString(); }
};

// Without a writable runtime folder the lock moves to the data folder, so of
// two starts at the same moment one runs and the other hands over to it.
TEST(SecondStart, TwoStartsWithAReadOnlyRuntimeFolderLeaveOneTavloRunning) {
    ReadyHome home;
    RacingStarts starts;
    for (QProcess& start : starts.tavlo) home.startWithReadOnly(start, {home.runtimeFolder()});

    const auto handedOver = [&](int index) {
        return starts.tavlo[index].state() == QProcess::NotRunning && starts.tavlo[index].exitCode() == 0 &&
               starts.tavlo[index].exitStatus() == QProcess::NormalExit && !starts.log[index].contains(kReady);
    };
    // The one that runs takes the reopen request: its ready experience runs again.
    const auto running = [&](int index) { return starts.log[index].count(kReady) >= 2; };
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (handedOver(0) && running(1)) || (handedOver(1) && running(0)); }, 2 * kTimeoutMs))
        << starts.logs();
}

// With the data folder not writable no start can know that it is the only one: it
// says why and does not run.
TEST(SecondStart, AStartThatCanTakeNoLockSaysWhyAndDoesNotRun) {
    ReadyHome home;
    RacingStarts starts;
    home.startWithReadOnly(starts.tavlo[0], {home.runtimeFolder(), home.dataFolder()});
    const QByteArray refusal = "tavlo cannot make sure it is the only copy on its data folder";
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts.log[0].contains(refusal); }, kTimeoutMs)) << starts.logs();
    EXPECT_TRUE(starts.log[0].contains("Read-only file system") || starts.log[0].contains("Permission denied"))
        << starts.logs();
    EXPECT_FALSE(starts.log[0].contains("Another start of tavlo holds")) << starts.logs();
    EXPECT_FALSE(starts.log[0].contains(kReady)) << starts.logs();
}

}  // namespace
}  // namespace tavlo::app

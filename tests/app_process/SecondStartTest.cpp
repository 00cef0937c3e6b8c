#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <unistd.h>

#include <array>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/BuildPaths.h"
#include "support/ProgramHome.h"
#include "support/RefusedFacility.h"

namespace tavlo::app {
namespace {

const QByteArray& kReady = test::kReadyLine;

// A home of its own with onboarding finished, so tavlo starts in its ready form.
class ReadyHome : public test::ProgramHome {
public:
    ReadyHome() { core::Preferences(preferencesPath()).set(onboarding::MokuOnboardingGate::completed.name, true); }

    // Starts tavlo with these folders read-only. Root writes past permission
    // bits, so for root they are bound read-only in a mount namespace of the
    // start's own; for anyone else their write permission is taken away.
    void startWithReadOnly(QProcess& tavlo, const QStringList& folders) const {
        tavlo.setProcessEnvironment(environment);
        tavlo.setReadChannel(QProcess::StandardError);
        const QString program = QString::fromUtf8(tavlo::build_paths::kTavloProgram);
        if (::geteuid() != 0) {
            for (const QString& folder : folders) QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            tavlo.start(program, {});
            return;
        }
        tavlo.start(QStringLiteral("unshare"), withReadOnly(program, folders));
    }

    // Why these folders cannot be made read-only for a start here (a container
    // may refuse root a mount namespace); empty where they can.
    static QString readOnlyRefusal(const QStringList& folders) {
        if (::geteuid() != 0) return {};
        return test::refusedFacility(QStringLiteral("a mount namespace (unshare --mount)"), QStringLiteral("unshare"),
                                     withReadOnly(QStringLiteral("/usr/bin/true"), folders));
    }

    // Starts tavlo as another machine that shares this home sees it (an NFS
    // home, a container with a machine identity of its own): another host name
    // and machine id, in namespaces of the start's own (a user namespace too
    // where this is not root). False when the other machine's identity cannot
    // be written.
    bool startOnAnotherMachine(QProcess& tavlo) const {
        if (!writeOtherMachineId()) return false;
        tavlo.setProcessEnvironment(environment);
        tavlo.setReadChannel(QProcess::StandardError);
        tavlo.start(QStringLiteral("unshare"), asAnotherMachine(QString::fromUtf8(tavlo::build_paths::kTavloProgram)));
        return true;
    }

    // Why no start here can be another machine (a chroot or a container may
    // refuse the namespaces); empty where one can.
    QString anotherMachineRefusal() const {
        if (!writeOtherMachineId()) return QStringLiteral("the other machine's identity could not be written");
        return test::refusedFacility(QStringLiteral("namespaces to play another machine in (unshare ") +
                                         otherMachineNamespaces().join(u' ') + QStringLiteral(")"),
                                     QStringLiteral("unshare"), asAnotherMachine(QStringLiteral("/usr/bin/true")));
    }

private:
    // The arguments of unshare that run `program` with `folders` bound read-only.
    static QStringList withReadOnly(const QString& program, const QStringList& folders) {
        const QString bindReadOnly = QStringLiteral(
            "program=$1; shift; for folder; do mount --bind \"$folder\" \"$folder\" && "
            "mount -o remount,bind,ro \"$folder\" || exit 97; done; exec \"$program\"");
        return QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"),
                           QStringLiteral("private"), QStringLiteral("sh"),
                           QStringLiteral("-c"),      bindReadOnly,
                           QStringLiteral("sh"),      program} +
               folders;
    }

    QString otherMachineId() const { return path() + QStringLiteral("/other-machine-id"); }

    bool writeOtherMachineId() const {
        QFile file(otherMachineId());
        return file.open(QIODevice::WriteOnly) && file.write("0123456789abcdef0123456789abcdef\n") >= 0 && file.flush();
    }

    static QStringList otherMachineNamespaces() {
        const QStringList namespaces{QStringLiteral("--uts"), QStringLiteral("--mount")};
        if (::geteuid() == 0) return namespaces;
        return QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user")} + namespaces;
    }

    // The arguments of unshare that run `program` with another host name and machine id.
    QStringList asAnotherMachine(const QString& program) const {
        // Both places a machine id is read from.
        const QString becomeOther = QStringLiteral(
            "hostname elsewhere || exit 97; for id in /etc/machine-id /var/lib/dbus/machine-id; do "
            "[ ! -e \"$id\" ] || mount --bind \"$1\" \"$id\" || exit 97; done; exec \"$2\"");
        return otherMachineNamespaces() + QStringList{QStringLiteral("--propagation"),
                                                      QStringLiteral("private"),
                                                      QStringLiteral("sh"),
                                                      QStringLiteral("-c"),
                                                      becomeOther,
                                                      QStringLiteral("sh"),
                                                      otherMachineId(),
                                                      program};
    }
};

// Reads the program's log until it holds `count` ready lines.
bool waitForReadyLines(QProcess& tavlo, QByteArray& log, int count) {
    return test::waitForLogLines(tavlo, log, kReady, count, test::kProgramStartMs);
}

// Starts tavlo in `home`, expects it to run its ready experience, and stops it.
void expectANewStartRuns(const ReadyHome& home) {
    QProcess next;
    home.start(next);
    QByteArray log;
    EXPECT_TRUE(waitForReadyLines(next, log, 1)) << log.toStdString();
    next.terminate();
    next.waitForFinished(test::kProgramStartMs);
}

TEST(SecondStart, ForwardsAReopenToTheRunningTavloAndExits) {
    ReadyHome home;
    QProcess first;
    home.start(first);
    QByteArray log;
    ASSERT_TRUE(waitForReadyLines(first, log, 1)) << log.toStdString();

    QProcess second;
    home.start(second);
    ASSERT_TRUE(second.waitForFinished(test::kProgramStartMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardError().contains(kReady));

    // The running one applies the reopen rule: the ready experience runs again.
    EXPECT_TRUE(waitForReadyLines(first, log, 2)) << log.toStdString();

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(test::kProgramStartMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);

    // With the first one gone, a new start runs on its own again.
    expectANewStartRuns(home);
}

// A tavlo killed outright leaves its lock files behind, but nothing holds them:
// the next start runs, also where the killed one ran on another machine.
TEST(SecondStart, ATavloKilledOutrightNeverBlocksTheNextStart) {
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "killed on another machine" : "killed on this machine");
        ReadyHome home;
        QProcess killed;
        if (elsewhere) {
            if (const QString refused = home.anotherMachineRefusal(); !refused.isEmpty())
                GTEST_SKIP() << refused.toStdString();
            ASSERT_TRUE(home.startOnAnotherMachine(killed));
        } else {
            home.start(killed);
        }
        QByteArray log;
        ASSERT_TRUE(waitForReadyLines(killed, log, 1)) << log.toStdString();
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished(test::kProgramStartMs));

        expectANewStartRuns(home);
    }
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
            if (!start.waitForFinished(test::kProgramStartMs)) start.kill();
        }
    }
    std::string logs() const { return (log[0] + "\n----\n" + log[1]).toStdString(); }
};

// Without a writable runtime folder the lock moves to the data folder, so of
// two starts at the same moment one runs and the other hands over to it.
TEST(SecondStart, TwoStartsWithAReadOnlyRuntimeFolderLeaveOneTavloRunning) {
    ReadyHome home;
    if (const QString refused = ReadyHome::readOnlyRefusal({home.runtimeFolder()}); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    RacingStarts starts;
    for (QProcess& start : starts.tavlo) home.startWithReadOnly(start, {home.runtimeFolder()});

    const auto handedOver = [&](int index) {
        return starts.tavlo[index].state() == QProcess::NotRunning && starts.tavlo[index].exitCode() == 0 &&
               starts.tavlo[index].exitStatus() == QProcess::NormalExit && !starts.log[index].contains(kReady);
    };
    // The one that runs takes the reopen request: its ready experience runs again.
    const auto running = [&](int index) { return starts.log[index].count(kReady) >= 2; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return (handedOver(0) && running(1)) || (handedOver(1) && running(0)); },
                                2 * test::kProgramStartMs))
        << starts.logs();
}

// With the data folder not writable no start can know that it is the only one: it
// says why and does not run.
TEST(SecondStart, AStartThatCanTakeNoLockSaysWhyAndDoesNotRun) {
    ReadyHome home;
    const QStringList readOnly{home.runtimeFolder(), home.dataFolder()};
    if (const QString refused = ReadyHome::readOnlyRefusal(readOnly); !refused.isEmpty())
        GTEST_SKIP() << refused.toStdString();
    RacingStarts starts;
    home.startWithReadOnly(starts.tavlo[0], readOnly);
    const QByteArray refusal = "tavlo cannot make sure it is the only copy on its data folder";
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts.log[0].contains(refusal); }, test::kProgramStartMs))
        << starts.logs();
    EXPECT_TRUE(starts.log[0].contains("Read-only file system") || starts.log[0].contains("Permission denied"))
        << starts.logs();
    EXPECT_FALSE(starts.log[0].contains("Another start of tavlo holds")) << starts.logs();
    EXPECT_FALSE(starts.log[0].contains(kReady)) << starts.logs();
}

}  // namespace
}  // namespace tavlo::app

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"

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
        preferences.set(onboarding::MokuOnboardingGate::defaultsKey, true);
    }

    void start(QProcess& tavlo) const {
        tavlo.setProcessEnvironment(environment);
        tavlo.setReadChannel(QProcess::StandardError);
        tavlo.start(QStringLiteral(TAVLO_PROGRAM), {});
    }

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

}  // namespace
}  // namespace tavlo::app

#pragma once

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/Preferences.h"
#include "onboarding/MokuOnboardingGate.h"
#include "support/BuildPaths.h"

namespace tavlo::app {

// A sanitizer build on a loaded machine takes more than 10 s to start.
inline constexpr int kTimeoutMs = 30000;
inline const QByteArray kReady = QByteArrayLiteral("Ready experience ran");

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
inline bool waitForReadyLines(QProcess& tavlo, QByteArray& log, int count) {
    while (log.count(kReady) < count) {
        if (!tavlo.waitForReadyRead(kTimeoutMs)) return false;
        log += tavlo.readAllStandardError();
    }
    return true;
}

}  // namespace tavlo::app

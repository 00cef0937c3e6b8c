#include "support/ProgramHome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace tavlo::test {

ProgramHome::ProgramHome() {
    const QString home = path();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("TAVLO_DATA_DIR"), dataFolder());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("com.domren.tavlo.app.info=true"));
    QDir().mkpath(dataFolder());
    QDir().mkpath(runtimeFolder());
    QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QJsonObject ProgramHome::storedPreferences() const {
    QFile file(preferencesPath());
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

bool waitForLogLines(QProcess& tavlo, QByteArray& log, const QByteArray& line, int count, int silenceMs) {
    // What came while the caller's event loop ran is read first: it is told only once.
    log += tavlo.readAllStandardError();
    while (log.count(line) < count) {
        if (!tavlo.waitForReadyRead(silenceMs)) return false;
        log += tavlo.readAllStandardError();
    }
    return true;
}

bool waitForShownWindow(QProcess& tavlo, const QString& title) {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(tavlo.processId()), QStringLiteral("--name"), title});
    const bool found =
        QTest::qWaitFor([&] { return search.state() == QProcess::NotRunning || tavlo.state() == QProcess::NotRunning; },
                        test::kProgramStartMs);
    if (search.state() != QProcess::NotRunning) {
        search.kill();
        search.waitForFinished();
        return false;
    }
    return found && search.exitCode() == 0 && !search.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace tavlo::test

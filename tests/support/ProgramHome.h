#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include "support/BuildPaths.h"

namespace tavlo::test {

// A home of its own for the real tavlo program started as a child: its data,
// configuration, cache, state and runtime folders in a temporary folder, and
// its informational log on standard error, which start() reads.
class ProgramHome {
public:
    ProgramHome();

    // Inline: the program's path is defined by each test program that starts it, not by the support library.
    void start(QProcess& tavlo, const QStringList& arguments = {}) const {
        tavlo.setProcessEnvironment(environment);
        tavlo.setReadChannel(QProcess::StandardError);
        tavlo.start(QString::fromUtf8(tavlo::build_paths::kTavloProgram), arguments);
    }

    QString path() const { return root_.path(); }
    QString runtimeFolder() const { return path() + QStringLiteral("/run"); }
    QString dataFolder() const { return path() + QStringLiteral("/data"); }
    QString preferencesPath() const { return path() + QStringLiteral("/.config/tavlo/preferences.json"); }
    // The members of the preferences file as the program wrote them, read without the program's own reader: a
    // reader clears stale temporaries, and the running program may be writing one.
    QJsonObject storedPreferences() const;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    QTemporaryDir root_;
};

// How long a start may take: a sanitizer build on a loaded machine takes more than 10 s.
inline constexpr int kProgramStartMs = 30000;

// The line the program logs each time its ready experience ran.
inline const QByteArray kReadyLine = QByteArrayLiteral("Ready experience ran");

// Reads the program's standard error into `log` until it holds `line` `count`
// times; false when the program ends or stays silent for `silenceMs` first.
bool waitForLogLines(QProcess& tavlo, QByteArray& log, const QByteArray& line, int count, int silenceMs);

// Waits for a window of the program that the window manager shows on the test's X display, whose title holds `title`;
// false when the program ends first or none comes within a start's time.
bool waitForShownWindow(QProcess& tavlo, const QString& title);

}  // namespace tavlo::test

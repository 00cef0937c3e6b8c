#include "support/ScreenReader.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace tavlo::test {
namespace {

constexpr int kReaderWaitMs = 20000;

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    // Orca may still be speaking as it is asked to end; it is not asked twice.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

}  // namespace

ScreenReader::ScreenReader() {
    QProcess others;
    others.start(QStringLiteral("pgrep"),
                 {QStringLiteral("-u"), QString::number(getuid()), QStringLiteral("-x"), QStringLiteral("orca")});
    others.waitForFinished(kReaderWaitMs);
    if (others.exitCode() == 0) {
        refusal_ = QStringLiteral("another Orca of this user runs on the machine (%1), and Orca runs once per user")
                       .arg(QString::fromLocal8Bit(others.readAllStandardOutput()).simplified());
        return;
    }
    const QDir folder(folder_.path());
    const QString log = folder.filePath(QStringLiteral("spoken.log"));
    folder.mkpath(QStringLiteral("speech/modules"));
    // The generic module runs the command for each text, quoted as it quotes it; no sound is made, so the audio
    // output is libao's null driver.
    const bool written =
        writeFile(folder.filePath(QStringLiteral("speech/speechd.conf")),
                  "AddModule \"spokenlog\" \"sd_generic\" \"spokenlog.conf\"\nDefaultModule spokenlog\n"
                  "DefaultLanguage \"tr\"\nAudioOutputMethod \"libao\"\n") &&
        writeFile(QDir::home().filePath(QStringLiteral(".libao")), "default_driver=null\n") &&
        writeFile(folder.filePath(QStringLiteral("speech/modules/spokenlog.conf")),
                  "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> " + log.toUtf8() +
                      "\"\n"
                      "GenericLanguage \"tr\" \"tr\" \"utf-8\"\nGenericLanguage \"en\" \"en\" \"utf-8\"\n"
                      "AddVoice \"tr\" \"MALE1\" \"tr\"\nAddVoice \"en\" \"MALE1\" \"en\"\n");
    if (!written) return;
    // The socket lies in the desktop session's short runtime folder: a socket's path has room for 107 bytes.
    const QString socket = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR", folder_.path()))
                               .filePath(QStringLiteral("speechd-%1.sock").arg(QCoreApplication::applicationPid()));
    speech_.setStandardOutputFile(folder.filePath(QStringLiteral("speech-dispatcher.out")));
    speech_.setStandardErrorFile(folder.filePath(QStringLiteral("speech-dispatcher.err")));
    speech_.start(QStringLiteral("speech-dispatcher"),
                  {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                   QStringLiteral("--config-dir"), folder.filePath(QStringLiteral("speech")),
                   QStringLiteral("--communication-method"), QStringLiteral("unix_socket"),
                   QStringLiteral("--socket-path"), socket, QStringLiteral("--log-dir"), folder_.path()});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SPEECHD_ADDRESS"), QStringLiteral("unix_socket:") + socket);
    orca_.setProcessEnvironment(environment);
    orca_.setStandardOutputFile(folder.filePath(QStringLiteral("orca.out")));
    orca_.setStandardErrorFile(folder.filePath(QStringLiteral("orca.err")));
    orca_.start(QStringLiteral("orca"),
                {QStringLiteral("--debug-file=") + folder.filePath(QStringLiteral("orca.debug"))});
    mark();
    speaking_ = heard(QStringLiteral("Screen reader on"));
}

ScreenReader::~ScreenReader() {
    stop(orca_);
    stop(speech_);
}

QStringList ScreenReader::spoken() const {
    QFile log(QDir(folder_.path()).filePath(QStringLiteral("spoken.log")));
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void ScreenReader::mark() {
    mark_ = spoken().size();
}

QStringList ScreenReader::spokenSinceMark() const {
    return spoken().mid(mark_);
}

bool ScreenReader::heard(const QString& text) const {
    return QTest::qWaitFor(
        [&] {
            for (const QString& line : spokenSinceMark())
                if (line.contains(text, Qt::CaseInsensitive)) return true;
            return false;
        },
        kReaderWaitMs);
}

}  // namespace tavlo::test

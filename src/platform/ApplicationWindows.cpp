#include "platform/ApplicationWindows.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tavlo::platform {
namespace {

// The arguments the process was started with, after its program.
QStringList processArguments(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> parts = file.readAll().split('\0');
    if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
    QStringList arguments;
    for (qsizetype i = 1; i < parts.size(); ++i) arguments.append(QString::fromLocal8Bit(parts[i]));
    return arguments;
}

}  // namespace

WindowOwner windowOwner(const QString& instance, const QString& windowClass, qint64 pid) {
    WindowOwner owner{instance, windowClass, {}, {}};
    if (pid > 0) {
        owner.executablePath = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
        owner.arguments = processArguments(pid);
    }
    return owner;
}

ApplicationIdentity applicationIdentity(const DesktopEntry& entry, const QString& desktopFilePath,
                                        const QStringList& command) {
    ApplicationIdentity identity;
    identity.desktopId = QFileInfo(desktopFilePath).fileName();
    if (identity.desktopId.endsWith(QStringLiteral(".desktop"))) identity.desktopId.chop(8);
    identity.startupWmClass = entry.string(QStringLiteral("StartupWMClass")).value_or(QString());
    if (!command.isEmpty()) {
        identity.programName = QFileInfo(command.front()).fileName();
        const QString found =
            command.front().contains(u'/') ? command.front() : QStandardPaths::findExecutable(command.front());
        if (!found.isEmpty()) identity.programPath = QFileInfo(found).canonicalFilePath();
        identity.programArguments = command.mid(1);
    }
    return identity;
}

namespace {

// Programs that run another program named in their arguments: every script
// or Windows program they run may carry their name as its window class, so
// that name tells nothing about which one a window belongs to.
bool isGenericRunner(const QString& programName) {
    static const QRegularExpression runner(QRegularExpression::anchoredPattern(QStringLiteral(
        "(python|pypy|perl|ruby|lua|php|tclsh|wish|node|nodejs|java|mono|dotnet|gjs|electron|wine|qemu)[0-9.]*"
        "|wine(64|-stable|-preloader)?|sh|bash|dash|zsh|env|exec|flatpak|snap")));
    return runner.match(programName.toLower()).hasMatch();
}

}  // namespace

bool windowBelongsTo(const WindowOwner& owner, const ApplicationIdentity& identity) {
    if (!identity.startupWmClass.isEmpty()) {
        return owner.windowClass == identity.startupWmClass || owner.instance == identity.startupWmClass;
    }
    const QString programName = isGenericRunner(identity.programName) ? QString() : identity.programName;
    for (const QString& name : {identity.desktopId, programName}) {
        if (name.isEmpty()) continue;
        if (owner.windowClass.compare(name, Qt::CaseInsensitive) == 0) return true;
        if (owner.instance.compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return !identity.programPath.isEmpty() && owner.executablePath == identity.programPath &&
           owner.arguments.mid(0, identity.programArguments.size()) == identity.programArguments;
}

}  // namespace tavlo::platform

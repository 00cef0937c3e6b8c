#include "platform/linux/XdgAutostartLoginItem.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/AtomicFile.h"
#include "platform/ApplicationFolders.h"
#include "platform/DesktopEntry.h"

namespace tavlo::platform {
namespace {

// As the desktop looks a TryExec program up: a path as it is, a bare name in PATH.
bool runnable(const QString& program) {
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    return !path.isEmpty() && QFileInfo(path).isExecutable() && QFileInfo(path).isFile();
}

}  // namespace

XdgAutostartLoginItem::XdgAutostartLoginItem(QString entryPath, QString programPath, QString name, QString iconName)
    : m_entryPath(std::move(entryPath)),
      m_programPath(std::move(programPath)),
      m_name(std::move(name)),
      m_iconName(std::move(iconName)) {}

QString XdgAutostartLoginItem::entryPathFor(const QString& entryName) {
    return xdgConfigHome() + QStringLiteral("/autostart/") + entryName + QStringLiteral(".desktop");
}

LoginItem::Status XdgAutostartLoginItem::status() const {
    const auto entry = DesktopEntry::load(m_entryPath);
    if (!entry) return Status::NotRegistered;
    // Desktops switch an entry off with these two keys instead of deleting it.
    if (entry->boolean(QStringLiteral("Hidden")).value_or(false)) return Status::NotRegistered;
    if (!entry->boolean(QStringLiteral("X-GNOME-Autostart-enabled")).value_or(true)) return Status::NotRegistered;
    // The desktop skips an entry whose TryExec program is not there, or fails to start its Exec program: the user
    // would get nothing at login.
    const std::optional<QString> tryExec = entry->string(QStringLiteral("TryExec"));
    const std::optional<QStringList> exec =
        expandExec(entry->string(QStringLiteral("Exec")).value_or(QString()), ExecContext{});
    const QString program = tryExec ? *tryExec : exec && !exec->isEmpty() ? exec->first() : QString();
    if (program.isEmpty() || !runnable(program)) return Status::NotFound;
    return Status::Enabled;
}

std::optional<QString> XdgAutostartLoginItem::registerItem() {
    const QString exec = escapeDesktopString(quoteExecArgument(m_programPath));
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=%1\n"
                             "Exec=%2\n"
                             "TryExec=%3\n"
                             "Icon=%4\n"
                             "X-GNOME-Autostart-enabled=true\n")
                             .arg(escapeDesktopString(m_name), exec, escapeDesktopString(m_programPath),
                                  escapeDesktopString(m_iconName));
    const core::FileResult result = core::writeFileAtomically(m_entryPath, text.toUtf8());
    if (!result) return result.error;
    return std::nullopt;
}

std::optional<QString> XdgAutostartLoginItem::unregisterItem() {
    QFile file(m_entryPath);
    if (!file.exists() || file.remove()) return std::nullopt;
    return file.errorString();
}

}  // namespace tavlo::platform

#include "platform/ApplicationEntries.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/ApplicationFolders.h"

namespace tavlo::platform {
namespace {

bool isInstalledProgram(const QString& program) {
    if (program.startsWith(u'/')) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool namesAnyOf(const QStringList& list, const QStringList& desktops) {
    for (const QString& desktop : desktops) {
        if (list.contains(desktop)) return true;
    }
    return false;
}

// The mimeapps.list files in the order of the freedesktop MIME
// applications rules, desktop-specific files before the generic one in each folder.
QStringList mimeappsFiles(const QStringList& desktops) {
    QStringList folders{xdgConfigHome()};
    folders << xdgConfigDirs();
    folders << xdgDataHome() + QStringLiteral("/applications");
    for (const QString& dataDir : xdgDataDirs()) folders << dataDir + QStringLiteral("/applications");

    QStringList files;
    for (const QString& folder : folders) {
        for (const QString& desktop : desktops)
            files << folder + u'/' + desktop.toLower() + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    }
    return files;
}

}  // namespace

QStringList currentDesktops() {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
}

bool isUserFacing(const DesktopEntry& entry, const QStringList& desktops) {
    if (entry.type() != u"Application") return false;
    if (entry.string(QStringLiteral("Name")).value_or(QString()).isEmpty()) return false;
    // An application started through D-Bus activation needs no command line,
    // but one that is written must be one that can start.
    const QString exec = entry.string(QStringLiteral("Exec")).value_or(QString());
    const bool busActivated = entry.boolean(QStringLiteral("DBusActivatable")).value_or(false);
    if (exec.isEmpty() && !busActivated) return false;
    if (!exec.isEmpty()) {
        const std::optional<QStringList> command = expandExec(exec, {});
        // A program that is not installed cannot start; GLib hides such an entry
        // even when the bus could start it, and so do the menus that read it.
        if (!command || command->isEmpty() || !isInstalledProgram(command->first())) return false;
    }
    if (entry.boolean(QStringLiteral("NoDisplay")).value_or(false)) return false;
    if (entry.boolean(QStringLiteral("Hidden")).value_or(false)) return false;
    // An empty TryExec names no program to look for, as GLib reads it.
    if (const auto tryExec = entry.string(QStringLiteral("TryExec"));
        tryExec && !tryExec->isEmpty() && !isInstalledProgram(*tryExec)) {
        return false;
    }
    if (const auto only = entry.stringList(QStringLiteral("OnlyShowIn")); only && !namesAnyOf(*only, desktops)) {
        return false;
    }
    if (const auto never = entry.stringList(QStringLiteral("NotShowIn")); never && namesAnyOf(*never, desktops)) {
        return false;
    }
    return true;
}

QStringList defaultApplicationIds(const QString& mimeType, const QStringList& desktops) {
    QStringList ids;
    for (const QString& file : mimeappsFiles(desktops)) {
        if (!QFileInfo(file).isFile()) continue;
        const auto list = DesktopEntry::load(file);
        if (!list || !list->hasGroup(QStringLiteral("Default Applications"))) continue;
        const auto raw = list->rawValue(mimeType, {}, QStringLiteral("Default Applications"));
        if (!raw) continue;
        for (const QString& id : splitDesktopList(*raw)) {
            if (!id.isEmpty() && !ids.contains(id)) ids.append(id);
        }
    }
    return ids;
}

}  // namespace tavlo::platform

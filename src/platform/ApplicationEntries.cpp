#include "platform/ApplicationEntries.h"

#include <QFileInfo>
#include <QMimeDatabase>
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

// The mimeapps.list files in the order of the freedesktop MIME applications
// rules, desktop-specific files before the generic one in each folder.
QStringList mimeappsFiles(const QStringList& desktops) {
    QStringList files;
    for (const QString& folder : associationFolders()) {
        for (const QString& desktop : desktops)
            files << folder + u'/' + desktop.toLower() + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    }
    return files;
}

QList<DesktopEntry> readAssociationLists(const QStringList& desktops) {
    QList<DesktopEntry> lists;
    for (const QString& file : mimeappsFiles(desktops)) {
        if (!QFileInfo(file).isFile()) continue;
        if (auto list = DesktopEntry::load(file)) lists.append(std::move(*list));
    }
    return lists;
}

// The ids one group of the lists names for the MIME type, in the lists' order, each once.
QStringList associatedIds(const QString& group, const QString& mimeType, const QList<DesktopEntry>& lists) {
    QStringList ids;
    for (const DesktopEntry& list : lists) {
        if (!list.hasGroup(group)) continue;
        const auto raw = list.rawValue(mimeType, {}, group);
        if (!raw) continue;
        for (const QString& id : splitDesktopList(*raw)) {
            if (!id.isEmpty() && !ids.contains(id)) ids.append(id);
        }
    }
    return ids;
}

const QString kDefaultsGroup = QStringLiteral("Default Applications");

}  // namespace

QStringList currentDesktops() {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
}

bool canStart(const DesktopEntry& entry) {
    if (entry.type() != u"Application") return false;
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
    if (entry.boolean(QStringLiteral("Hidden")).value_or(false)) return false;
    // An empty TryExec names no program to look for, as GLib reads it.
    if (const auto tryExec = entry.string(QStringLiteral("TryExec"));
        tryExec && !tryExec->isEmpty() && !isInstalledProgram(*tryExec)) {
        return false;
    }
    return true;
}

bool isUserFacing(const DesktopEntry& entry, const QStringList& desktops) {
    if (!canStart(entry)) return false;
    if (entry.string(QStringLiteral("Name")).value_or(QString()).isEmpty()) return false;
    if (entry.boolean(QStringLiteral("NoDisplay")).value_or(false)) return false;
    if (const auto only = entry.stringList(QStringLiteral("OnlyShowIn")); only && !namesAnyOf(*only, desktops)) {
        return false;
    }
    if (const auto never = entry.stringList(QStringLiteral("NotShowIn")); never && namesAnyOf(*never, desktops)) {
        return false;
    }
    return true;
}

QStringList defaultApplicationIds(const QString& mimeType, const QStringList& desktops) {
    return associatedIds(kDefaultsGroup, mimeType, readAssociationLists(desktops));
}

QStringList associationFolders() {
    QStringList folders{xdgConfigHome()};
    folders << xdgConfigDirs();
    folders << xdgDataHome() + QStringLiteral("/applications");
    for (const QString& dataDir : xdgDataDirs()) folders << dataDir + QStringLiteral("/applications");
    return folders;
}

ApplicationAssociations ApplicationAssociations::read(const ApplicationFolders& folders, const QStringList& desktops) {
    ApplicationAssociations read;
    read.lists = readAssociationLists(desktops);
    for (const ApplicationFile& file : folders.scan()) {
        auto entry = DesktopEntry::load(file.path);
        if (!entry) continue;
        read.declaring.append({file, entry->stringList(QStringLiteral("MimeType")).value_or(QStringList())});
        read.entries.insert(file.path, std::move(*entry));
    }
    return read;
}

QList<ApplicationFile> handlersOf(const QString& mimeType, const ApplicationFolders& folders,
                                  const ApplicationAssociations& associations) {
    QStringList types{mimeType};
    const QMimeType known = QMimeDatabase().mimeTypeForName(mimeType);
    if (known.isValid()) {
        for (const QString& broader : known.allAncestors())
            if (!types.contains(broader)) types.append(broader);
    }
    QStringList ids;
    const auto add = [&ids](const QStringList& found) {
        for (const QString& id : found)
            if (!ids.contains(id)) ids.append(id);
    };
    for (const QString& type : types) add(associatedIds(kDefaultsGroup, type, associations.lists));
    for (const QString& type : types) {
        const QStringList removed = associatedIds(QStringLiteral("Removed Associations"), type, associations.lists);
        add(associatedIds(QStringLiteral("Added Associations"), type, associations.lists));
        for (const auto& [file, declared] : associations.declaring)
            if (declared.contains(type) && !removed.contains(file.id)) add({file.id});
    }
    QList<ApplicationFile> handlers;
    for (const QString& id : ids) {
        const std::optional<QString> path = folders.findById(id);
        if (!path) continue;
        // An id may name a file the walk of the folders does not list (a hidden one, one in a linked folder).
        const auto kept = associations.entries.constFind(*path);
        const auto entry = kept != associations.entries.cend() ? std::optional(*kept) : DesktopEntry::load(*path);
        // Whether its program is installed is asked now: programs come and go without a change to the folders.
        if (entry && canStart(*entry)) handlers.append({id, *path});
    }
    return handlers;
}

}  // namespace tavlo::platform

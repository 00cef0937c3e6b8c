#include "platform/ApplicationEntryNames.h"

#include "platform/ApplicationEntries.h"

namespace tavlo::platform {

ApplicationEntryNames::ApplicationEntryNames(ApplicationFolders folders, QStringList languages)
    : folders_(std::move(folders)), languages_(std::move(languages)) {}

std::optional<QString> ApplicationEntryNames::nameOf(const WindowOwner& owner) {
    if (!loaded_) load();
    if (std::optional<QString> name = lookUp(owner)) return name;
    const QString key = owner.windowClass + u'\n' + owner.instance + u'\n' + owner.executablePath;
    if (unnamed_.contains(key)) return std::nullopt;
    unnamed_.insert(key);
    load();
    return lookUp(owner);
}

std::optional<QString> ApplicationEntryNames::lookUp(const WindowOwner& owner) const {
    for (const Entry& entry : entries_)
        if (windowBelongsTo(owner, entry.identity)) return entry.name;
    return std::nullopt;
}

void ApplicationEntryNames::load() {
    loaded_ = true;
    entries_.clear();
    const QStringList desktops = currentDesktops();
    for (const ApplicationFile& file : folders_.scan()) {
        const std::optional<DesktopEntry> entry = DesktopEntry::load(file.path);
        if (!entry || !isUserFacing(*entry, desktops)) continue;
        const QString name = entry->localeString(QStringLiteral("Name"), languages_).value_or(QString());
        if (name.isEmpty()) continue;
        const QStringList command =
            expandExec(entry->string(QStringLiteral("Exec")).value_or(QString()), {}).value_or(QStringList());
        entries_.append({applicationIdentity(*entry, file.path, command), name});
    }
}

}  // namespace tavlo::platform

#include "platform/TerminalApplications.h"

#include "platform/DesktopEntry.h"

namespace tavlo::platform {

QSet<QString> terminalWindowClasses(const ApplicationFolders& folders) {
    static const QString kSuffix = QStringLiteral(".desktop");
    QSet<QString> classes;
    for (const ApplicationFile& file : folders.scan()) {
        const std::optional<DesktopEntry> entry = DesktopEntry::load(file.path);
        if (!entry || !entry->stringList(QStringLiteral("Categories"))
                           .value_or(QStringList())
                           .contains(QStringLiteral("TerminalEmulator"))) {
            continue;
        }
        classes.insert(file.id.chopped(kSuffix.size()).toLower());
        if (const auto windowClass = entry->string(QStringLiteral("StartupWMClass"));
            windowClass && !windowClass->isEmpty()) {
            classes.insert(windowClass->toLower());
        }
    }
    return classes;
}

}  // namespace tavlo::platform

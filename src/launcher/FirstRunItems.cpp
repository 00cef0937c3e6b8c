#include "launcher/FirstRunItems.h"

#include "platform/ApplicationEntries.h"
#include "platform/DesktopEntry.h"

namespace tavlo::launcher {
namespace {

struct Installed {
    platform::ApplicationFile file;
    platform::DesktopEntry entry;
};

struct Role {
    QStringList mimeTypes;  // the user's default for the first of these wins
    QString category;       // else the first installed application of this category
};

const Installed* applicationFor(const Role& role, const QList<Installed>& installed, const QStringList& desktops) {
    for (const QString& mimeType : role.mimeTypes) {
        for (const QString& id : platform::defaultApplicationIds(mimeType, desktops)) {
            for (const Installed& application : installed) {
                if (application.file.id == id) return &application;
            }
        }
    }
    for (const Installed& application : installed) {
        if (application.entry.stringList(QStringLiteral("Categories"))
                .value_or(QStringList())
                .contains(role.category)) {
            return &application;
        }
    }
    return nullptr;
}

}  // namespace

QList<Item> firstRunItems(const platform::ApplicationFolders& folders, const QStringList& languages) {
    const QStringList desktops = platform::currentDesktops();
    QList<Installed> installed;
    for (const platform::ApplicationFile& file : folders.scan()) {
        auto entry = platform::DesktopEntry::load(file.path);
        if (entry && platform::isUserFacing(*entry, desktops)) installed.append({file, std::move(*entry)});
    }

    const Role roles[] = {
        {{QStringLiteral("x-scheme-handler/https"), QStringLiteral("x-scheme-handler/http"),
          QStringLiteral("text/html")},
         QStringLiteral("WebBrowser")},
        {{QStringLiteral("text/plain")}, QStringLiteral("TextEditor")},
        {{}, QStringLiteral("TerminalEmulator")},
    };
    QList<Item> items;
    for (const Role& role : roles) {
        const Installed* application = applicationFor(role, installed, desktops);
        if (!application) continue;
        const auto names = ApplicationNames::names(application->file.path, &application->entry, languages);
        items.append(Item(names.name, item_types::kApp, application->file.id));
    }
    return items;
}

}  // namespace tavlo::launcher
